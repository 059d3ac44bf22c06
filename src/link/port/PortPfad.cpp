/*
 * Maps COM numbers to device paths and back: a ZEV_COM<n> environment value wins over
 * /dev/ttyUSB<n-1>, and paths are compared after following links, keeping the path as given when
 * it cannot be resolved.
 */
#include "link/port/PortPfad.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace PortPfad {

namespace {
QString echt(const QString& pfad)
{
    const QString c = QFileInfo(pfad).canonicalFilePath();
    return c.isEmpty() ? pfad : c;
}

QString umgebung(int portNr)
{
    return qEnvironmentVariable(QStringLiteral("ZEV_COM%1").arg(portNr).toLatin1().constData());
}
} // namespace

QString geraet(int portNr)
{
    const QString env = umgebung(portNr);
    if (!env.isEmpty())
        return env;
    return QStringLiteral("/dev/ttyUSB%1").arg(portNr - 1);
}

bool gleich(const QString& a, const QString& b)
{
    return a == b || echt(a) == echt(b);
}

int nummer(const QString& pfad)
{
    for (int n = 1; n <= 16; ++n) {
        const QString env = umgebung(n);
        if (!env.isEmpty() && gleich(env, pfad))
            return n;
    }
    static const QRegularExpression usb(QStringLiteral("^/dev/ttyUSB(\\d{1,3})$"));
    const QRegularExpressionMatch m = usb.match(echt(pfad));
    if (!m.hasMatch())
        return 0;
    const int n = m.captured(1).toInt() + 1;
    // For example, /dev/ttyUSB2 gives 3, but when ZEV_COM3 names some other device that number
    // belongs to it, and 0 is returned.
    return umgebung(n).isEmpty() ? n : 0; // a COM number given to another device is not this one's
}

} // namespace PortPfad
