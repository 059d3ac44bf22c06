#include "programming/Schlossadresse.h"

#include "common/Leerzeichen.h"
#include "locks/Seriennummer.h"

namespace Schlossadresse {

std::optional<Bytes> lesen(const QString& text)
{
    const std::array<QString, 4> teile = Seriennummer::teile(text);
    Bytes b{};
    for (size_t i = 0; i < teile.size(); ++i) {
        const QString t = Leerzeichen::beide(teile[i]);
        if (t.isEmpty() || t.size() > 2)
            return std::nullopt;
        uint v = 0;
        for (QChar c : t) {
            const int ziffer = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
            if (ziffer < 0)
                return std::nullopt;
            v = v * 16 + uint(ziffer);
        }
        b[i] = quint8(v);
    }
    return b;
}

QString Hex_SN(const Bytes& b)
{
    return QStringLiteral("%1").arg(wert(b), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace Schlossadresse
