/*
 * Converts between Unicode and the two single-byte code pages using one table per code page, which
 * iconv fills once on first use. Decoding looks each byte up in a 256-entry array; encoding looks
 * each character up in the reverse map and writes '?' for one the code page lacks, so both keep
 * the text's length. The conversions between the two code pages go through Unicode.
 */
#include "common/CodePage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <unordered_map>

namespace {

// One code page, held as its 256 characters and the reverse map, built once through iconv.
struct Table {
    std::array<char16_t, 256> toUnicode{};
    std::unordered_map<char16_t, unsigned char> fromUnicode;

    explicit Table(const char* iconvName)
    {
        iconv_t cd = iconv_open("UTF-16LE", iconvName);
        for (int b = 0; b < 256; ++b) {
            char16_t u = char16_t(b); // undefined positions keep their own value (as C1 controls)
            if (cd != iconv_t(-1)) {
                char in = char(b);
                char out[8] = {};
                char* pin = &in;
                char* pout = out;
                size_t inLeft = 1, outLeft = sizeof out;
                // Resets the converter's shift state, so that no byte's result depends on the byte
                // before it.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                // Only a byte that yields exactly one UTF-16 unit (two little-endian output bytes)
                // is taken; an error or a longer result leaves the byte's own value, as does a
                // failed iconv_open for every byte.
                if (iconv(cd, &pin, &inLeft, &pout, &outLeft) != size_t(-1) && outLeft == sizeof out - 2)
                    u = char16_t(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
            }
            toUnicode[b] = u;
        }
        if (cd != iconv_t(-1))
            iconv_close(cd);
        // Walking downward makes the lowest byte win when two bytes decode to the same character.
        for (int b = 255; b >= 0; --b)
            fromUnicode[toUnicode[b]] = static_cast<unsigned char>(b);
    }

    QString decode(const QByteArray& bytes) const
    {
        QString s;
        s.resize(bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            s[i] = QChar(toUnicode[static_cast<unsigned char>(bytes[i])]);
        return s;
    }

    QByteArray encode(const QString& text) const
    {
        QByteArray b;
        b.resize(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            auto it = fromUnicode.find(text[i].unicode());
            b[i] = it == fromUnicode.end() ? '?' : char(it->second);
        }
        return b;
    }
};

const Table& cp1252()
{
    static const Table t("CP1252");
    return t;
}

const Table& cp850()
{
    static const Table t("CP850");
    return t;
}

} // namespace

namespace CodePage {

QString fromCp1252(const QByteArray& bytes) { return cp1252().decode(bytes); }
QByteArray toCp1252(const QString& text) { return cp1252().encode(text); }
bool inCp1252(QChar c) { return cp1252().fromUnicode.count(c.unicode()) != 0; }
QString fromCp850(const QByteArray& bytes) { return cp850().decode(bytes); }
QByteArray toCp850(const QString& text) { return cp850().encode(text); }
QByteArray cp1252ToCp850(const QByteArray& bytes) { return toCp850(fromCp1252(bytes)); }
QByteArray cp850ToCp1252(const QByteArray& bytes) { return toCp1252(fromCp850(bytes)); }
QChar cp1252Char(unsigned char byte) { return QChar(cp1252().toUnicode[byte]); }

} // namespace CodePage
