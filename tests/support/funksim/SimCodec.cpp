/*
 * Implements the simulator's wire helpers: byte lists, the doubling checksum, stuffing of 0x02
 * bytes, and answers to the PC with optional faults. It also scrambles keys, deciphers AES-128
 * blocks through OpenSSL and packs admin codes into half-bytes. The functions share no state;
 * antwort applies pruefsumme and then stopfen.
 */
#include "support/funksim/SimCodec.h"

#include <openssl/evp.h>

namespace SimCodec {

QByteArray bytes(std::initializer_list<int> werte)
{
    QByteArray b;
    for (int v : werte)
        b.append(char(v));
    return b;
}

quint8 pruefsumme(const QByteArray& bytes, int von, int bis)
{
    int s = 0;
    // The range is clipped to the array, and von > bis gives 0. For bytes 0x80, 0x90: s = 128;
    // then 256 - 255 = 1, plus 144 gives 145.
    for (int i = von; i <= bis && i < bytes.size(); ++i) {
        s *= 2;
        if (s > 255)
            s -= 255;
        s += quint8(bytes[i]);
        if (s > 255)
            s -= 255;
    }
    return quint8(s);
}

QByteArray stopfen(const QByteArray& frame, int ab)
{
    QByteArray out;
    out.reserve(frame.size() * 2);
    for (int i = 0; i < frame.size(); ++i) {
        out.append(frame[i]);
        // Bytes below `ab` are copied without a stuffing zero.
        if (i >= ab && quint8(frame[i]) == 0x02)
            out.append('\0');
    }
    return out;
}

QByteArray antwort(const QByteArray& inhalt, Draht art)
{
    QByteArray f;
    f.append('\x02');
    f.append(char(inhalt.size()));
    f.append(inhalt);
    quint8 summe = pruefsumme(f, 0, int(inhalt.size())); // over 0..LEN
    if (art == Draht::PruefsummeFalsch)
        summe = quint8(summe + 1);
    f.append(char(summe));
    QByteArray draht = stopfen(f, 1);
    if (art == Draht::StopfungKaputt) {
        // After STX, LEN (and its stuffing zero, if LEN is 0x02) and the code byte. Every later
        // 0x02 of the frame is followed by its zero, so the rest cannot start a frame of its own.
        const int nachCode = quint8(draht[1]) == 0x02 ? 4 : 3;
        // Example: wire STX, 0x05, 0x02, 0x00: nachCode is 3, and the code byte at 2 is 0x02, so
        // the pair goes in at 4, after the code's stuffing zero.
        draht.insert(nachCode + (quint8(draht[nachCode - 1]) == 0x02 ? 1 : 0), QByteArray("\x02\x01", 2));
    }
    return draht;
}

QByteArray schluesselVerwuerfeln(const QByteArray& schluessel, const QByteArray& seriell)
{
    // Inputs that are too short give 16 zero bytes.
    if (schluessel.size() < 16 || seriell.size() < 4)
        return QByteArray(16, '\0');
    static const int tabelle[16] = {0x5A, 0x3C, 0xA7, 0x19, 0xE2, 0x4D, 0x86, 0x71,
                                    0xB3, 0x0F, 0xD8, 0x62, 0x2E, 0x95, 0xC4, 0x7B};
    QByteArray aus(16, '\0');
    for (int i = 0; i < 16; ++i) {
        const int k = quint8(schluessel.at(i)) ^ tabelle[i] ^ quint8(seriell.at(i % 4));
        // 7 and 16 share no factor, so every output position is written exactly once; i = 3 lands
        // at 5.
        aus[(i * 7) % 16] = char(k);
    }
    return aus;
}

QByteArray entschluesseln(const QByteArray& block, const QByteArray& schluessel)
{
    if (block.size() != 16 || schluessel.size() != 16)
        return {};
    QByteArray klar(16, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    // Padding is off because exactly one block goes in. Any OpenSSL failure or short output yields
    // an empty result.
    const bool gut = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr,
                                               reinterpret_cast<const unsigned char*>(schluessel.constData()), nullptr) == 1
        && EVP_CIPHER_CTX_set_padding(ctx, 0) == 1
        && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(klar.data()), &n,
                             reinterpret_cast<const unsigned char*>(block.constData()), 16) == 1
        && n == 16;
    EVP_CIPHER_CTX_free(ctx);
    return gut ? klar : QByteArray();
}

std::array<quint8, 3> admincodePacken(const QString& code)
{
    // "120" packs as 0x12, 0xAE, 0xEE: the 0 becomes 10, and the missing digits become 0x0E.
    auto halb = [&](int i) -> quint8 {
        if (i >= code.size() || !code[i].isDigit())
            return 0x0E;
        const int d = code[i].digitValue();
        return quint8(d == 0 ? 10 : d);
    };
    std::array<quint8, 3> b{};
    for (int i = 0; i < 3; ++i)
        b[i] = quint8(halb(2 * i) << 4 | halb(2 * i + 1));
    return b;
}

QString admincodeEntpacken(quint8 a, quint8 b, quint8 c)
{
    QString s;
    for (quint8 v : {a, b, c}) {
        // 0xAE unpacks to "0?": 10 reads as 0, and 0x0E is no digit.
        for (int h : {v >> 4, v & 0x0F}) {
            if (h == 10)
                s += QLatin1Char('0');
            else if (h >= 1 && h <= 9)
                s += QChar(u'0' + h);
            else
                s += QLatin1Char('?');
        }
    }
    return s;
}

} // namespace SimCodec
