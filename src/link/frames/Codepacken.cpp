/*
 * Packs code texts into nibbles, two characters per byte with the high nibble first, for the lock
 * frames.
 */
#include "link/frames/Codepacken.h"

namespace {

quint8 halbbyte(const QByteArray& code, qsizetype i)
{
    // Past the code's end, and for '0' or any character other than 1..9 and A, the nibble is 0xE.
    if (i >= code.size())
        return 0xE;
    const char c = code[i];
    if (c >= '1' && c <= '9')
        return quint8(c - '0');
    if (c == 'A')
        return 0xA;
    return 0xE;
}

} // namespace

QByteArray Nullen_Ersetzen(const QByteArray& code)
{
    QByteArray c = code;
    c.replace('0', 'A');
    return c;
}

std::array<quint8, 5> PIN_Packen(const QByteArray& code)
{
    std::array<quint8, 5> b{};
    for (qsizetype i = 0; i < 5; ++i)
        b[size_t(i)] = quint8(halbbyte(code, 2 * i) << 4 | halbbyte(code, 2 * i + 1));
    return b;
}

std::optional<std::array<quint8, 3>> AdmCode_Packen(const QByteArray& code)
{
    if (code.size() != 6)
        return std::nullopt;
    for (char c : code)
        if (c < '0' || c > '9')
            return std::nullopt;
    // The six validated digits fill only the first three of the five packed bytes; bytes 3 and 4
    // are 0xEE filler and are dropped.
    const auto b = PIN_Packen(Nullen_Ersetzen(code));
    return std::array<quint8, 3>{b[0], b[1], b[2]};
}
