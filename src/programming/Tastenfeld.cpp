/*
 * Maps each character of a code to the digit of its telephone key, one character at a time through
 * Ziffer.
 */
#include "programming/Tastenfeld.h"

namespace Tastenfeld {

char Ziffer(char zeichen)
{
    const unsigned char c = static_cast<unsigned char>(zeichen);
    if (c == 8 || c == 27 || c == 127 || (c >= '0' && c <= '9'))
        return zeichen;
    if (c == '+' || c == ',' || c == '-' || c == '.')
        return '1';
    // The letters of each key, from 2 to 9.
    static constexpr const char* Tasten[] = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ"};
    // Lower-case letters are raised first, so "q" matches "PQRS" at index 5 and gives '7'. Bytes
    // above 127 match no key and give '0'.
    const char gross = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : char(c);
    for (int t = 0; t < 8; ++t)
        for (const char* b = Tasten[t]; *b; ++b)
            if (*b == gross)
                return char('2' + t);
    return '0';
}

QByteArray Code_Umsetzen(const QByteArray& code)
{
    QByteArray z = code;
    for (char& c : z)
        c = Ziffer(c);
    return z;
}

} // namespace Tastenfeld
