/*
 * Converts serial numbers and addresses written as four dot-separated hexadecimal bytes. It moves
 * them between grid text, four 3-byte record fields, byte arrays and 32-bit values. It also
 * filters keys down to hexadecimal digits.
 */
#include "locks/Seriennummer.h"

#include "common/CodePage.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"

#include <optional>

namespace Seriennummer {

namespace {

// This marks a group with no byte value in SN_Sperre_Pruefen.
constexpr uint8_t Fehlt = 255;

// A group as one byte: nothing when it is empty or no hexadecimal number below 256.
std::optional<uint8_t> byteAus(const QString& gruppe)
{
    const QString g = gruppe.trimmed();
    // "0F" gives 15, but "100" gives nothing because it is longer than two characters.
    if (g.isEmpty() || g.size() > 2)
        return std::nullopt;
    bool ok = false;
    const uint v = g.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return uint8_t(v);
}

} // namespace

// The text is split at its first three dots, and the rest goes whole into the fourth group:
// "1.2.3.4.5" gives "1", "2", "3", "4.5", and "A.B" gives "A", "B", "", "".
std::array<QString, 4> gruppen(const QString& text)
{
    std::array<QString, 4> g;
    qsizetype anfang = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype punkt = text.indexOf(QLatin1Char('.'), anfang);
        if (punkt < 0) {
            g[size_t(i)] = text.mid(anfang);
            return g;
        }
        g[size_t(i)] = text.mid(anfang, punkt - anfang);
        anfang = punkt + 1;
    }
    g[3] = text.mid(anfang);
    return g;
}

// Unlike gruppen, this splits at every dot and drops pieces past the fourth: "1.2.3.4.5" gives a
// fourth part of "4".
std::array<QString, 4> teile(const QString& text)
{
    std::array<QString, 4> t;
    const QStringList stuecke = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4 && i < stuecke.size(); ++i)
        t[size_t(i)] = stuecke[i];
    return t;
}

// The parts go into four 3-byte fields at offset, offset+3, +6 and +9, 12 bytes in all.
void felderSchreiben(QByteArray& satz, int offset, const std::array<QString, 4>& teile)
{
    for (size_t n = 0; n < 4; ++n)
        Field::setText(satz, offset + 3 * int(n), 3, teile[n]);
}

std::array<QByteArray, 4> gruppenAusSatz(const QByteArray& satz, int offset)
{
    std::array<QByteArray, 4> gruppen;
    for (int n = 0; n < 4; ++n) {
        // Each field is cut at its first NUL, then at its first dot: "A.\0" gives "A".
        QByteArray g = Field::raw(satz, offset + 3 * n, 3);
        for (const char ende : {'\0', '.'})
            if (const qsizetype i = g.indexOf(ende); i >= 0)
                g.truncate(i);
        gruppen[size_t(n)] = g;
    }
    return gruppen;
}

bool gruppeLeer(const QByteArray& satz, int offset, int gruppe)
{
    // gruppe counts from 1 to 4.
    return gruppenAusSatz(satz, offset)[size_t(gruppe - 1)].trimmed().isEmpty();
}

QString ausSatz(const QByteArray& satz, int offset)
{
    QStringList text;
    for (const QByteArray& g : gruppenAusSatz(satz, offset))
        text << CodePage::fromCp1252(g);
    return text.join(QLatin1Char('.'));
}

std::optional<std::array<uint8_t, 4>> bytes(const QString& text)
{
    const auto g = gruppen(text);
    std::array<uint8_t, 4> b{};
    bool gefuellt = false;
    for (size_t i = 0; i < 4; ++i) {
        // Blank groups stay 0: "A..3" gives 0A 00 03 00. Any bad group, or all groups blank, gives
        // nothing.
        if (g[i].trimmed().isEmpty())
            continue;
        const auto wert = byteAus(g[i]);
        if (!wert)
            return std::nullopt;
        b[i] = *wert;
        gefuellt = true;
    }
    if (!gefuellt)
        return std::nullopt;
    return b;
}

bool SN_Sperre_Pruefen(const QString& text)
{
    if (text.isEmpty())
        return false;
    const auto g = gruppen(text);
    std::array<uint8_t, 4> b{};
    for (size_t i = 0; i < 4; ++i)
        b[i] = byteAus(g[i]).value_or(Fehlt);
    // The fourth group may be missing, and then it goes into the range check as 255.
    if (b[0] == Fehlt || b[1] == Fehlt || b[2] == Fehlt)
        return false;
    return Hilfsroutinen::SN_Bereich_Pruefen(b[0], b[1], b[2], b[3], 0) == 1;
}

uint32_t wert(const QStringList& boxen)
{
    uint32_t v = 0;
    // The bytes are packed first box highest. {"12","34","","ZZ"} gives 0x12340000, with empty and
    // bad boxes counting as 0.
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | byteAus(boxen.value(i)).value_or(0);
    return v;
}

uint32_t verbunden(const QStringList& boxen)
{
    // The box texts are joined as one number of up to 8 digits, so short boxes shift:
    // {"1","2","3","4"} gives 0x1234, where wert gives 0x01020304.
    const QString text = boxen.join(QString());
    if (text.isEmpty() || text.size() > 8)
        return 0;
    bool ok = false;
    const uint v = text.toUInt(&ok, 16);
    return ok ? uint32_t(v) : 0;
}

std::optional<std::array<uint8_t, 4>> adresse(const QString& text)
{
    // All four parts must be valid bytes, or there is no address.
    const std::array<QString, 4> t = teile(text);
    std::array<uint8_t, 4> b{};
    for (int i = 0; i < 4; ++i) {
        const auto byte = byteAus(t[size_t(i)]);
        if (!byte)
            return std::nullopt;
        b[size_t(i)] = *byte;
    }
    return b;
}

int SN_ASCII_FILTER(int& code)
{
    // Lower-case a to f become upper case. Backspace, Esc and Del pass through, and every other
    // non-digit becomes 0.
    if (code >= 'a' && code <= 'f')
        code -= 'a' - 'A';
    const bool passt = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F') || code == 8 || code == 27 || code == 127;
    if (!passt)
        code = 0;
    return code;
}

QString hexText(const QString& text)
{
    QString t;
    for (const QChar c : text) {
        int code = c.unicode();
        SN_ASCII_FILTER(code);
        // Only the hexadecimal digits are kept, in upper case: "a-1g" gives "A1".
        if (code != 0 && code != 8 && code != 27 && code != 127)
            t.append(QChar(code));
    }
    return t;
}

} // namespace Seriennummer
