#include "programming/Schlossadresse.h"

#include "locks/Seriennummer.h"

namespace Schlossadresse {

std::optional<Bytes> lesen(const QString& text)
{
    // Blanks around a part and hexadecimal digits in it, nothing else: a tab or a sign names no
    // lock.
    for (const QString& teil : Seriennummer::teile(text))
        for (const QChar c : teil)
            if (c != QLatin1Char(' ') && !QStringLiteral("0123456789ABCDEFabcdef").contains(c))
                return std::nullopt;
    return Seriennummer::adresse(text);
}

QString Hex_SN(const Bytes& b)
{
    return QStringLiteral("%1").arg(wert(b), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace Schlossadresse
