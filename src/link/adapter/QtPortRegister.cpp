/*
 * Answers the port detection's register queries from a device list, which by default comes from
 * QSerialPortInfo. Every query sorts that list by name, so the serial enumerator's numbers and the
 * adapter subkeys follow one order. For the system source, geraete enumerates again only when the
 * /sys/class/tty entries change, and keeps its result in mutable members.
 */
#include "link/adapter/QtPortRegister.h"

#include "link/adapter/PortErkennung.h"
#include "link/port/PortPfad.h"

#include <QSerialPortInfo>

#include <algorithm>

#include <dirent.h>
#include <tuple>

namespace {

constexpr quint16 Prolific = 0x067b;
constexpr quint16 Pl2303 = 0x2303;

bool istAdapter(const QtPortRegister::Geraet& g)
{
    return g.hersteller == Prolific && g.produkt == Pl2303;
}

QList<QtPortRegister::Geraet> systemGeraete()
{
    QList<QtPortRegister::Geraet> l;
    for (const QSerialPortInfo& i : QSerialPortInfo::availablePorts()) {
        QtPortRegister::Geraet g{i.systemLocation(), i.portName(), std::nullopt, std::nullopt};
        if (i.hasVendorIdentifier())
            g.hersteller = i.vendorIdentifier();
        if (i.hasProductIdentifier())
            g.produkt = i.productIdentifier();
        l.append(g);
    }
    return l;
}

// The names in /sys/class/tty, sorted (read without QDir, which builds a QFileInfo per entry).
QByteArrayList ttyEintraege()
{
    QByteArrayList namen;
    // A directory that cannot be opened yields an empty list, and geraete never treats an empty
    // list as unchanged.
    if (DIR* d = ::opendir("/sys/class/tty")) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.')
                namen.append(QByteArray(e->d_name));
        ::closedir(d);
    }
    std::sort(namen.begin(), namen.end());
    return namen;
}

QString hex4(quint16 v)
{
    // Four upper-case hex digits with leading zeros, e.g. 0xab gives "00AB".
    return QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QtPortRegister::QtPortRegister(Quelle quelle) : m_system(!quelle)
{
    // An empty source means the system's ports, and only then is the tty listing used to skip
    // enumerations.
    m_quelle = m_system ? Quelle(systemGeraete) : std::move(quelle);
}

QList<QtPortRegister::Geraet> QtPortRegister::liste() const
{
    // By the name without its trailing digits, then by their number.
    auto schluessel = [](const QString& name) {
        qsizetype i = name.size();
        while (i > 0 && name[i - 1].isDigit())
            --i;
        // Example: ttyUSB2 gives ("ttyUSB", 2) and sorts before ttyUSB10 with ("ttyUSB", 10). A
        // name without trailing digits gets the number 0, and the full name as third element
        // settles any remaining tie.
        return std::make_tuple(name.left(i), name.mid(i).toULongLong(), name);
    };
    QList<Geraet> l = m_quelle();
    std::stable_sort(l.begin(), l.end(), [&](const Geraet& a, const Geraet& b) { return schluessel(a.name) < schluessel(b.name); });
    return l;
}

QStringList QtPortRegister::Registry_Unterschluessel(const QString& schluessel) const
{
    QStringList namen;
    if (schluessel.compare(PortErkennung::AdapterSchluessel, Qt::CaseInsensitive) != 0)
        return namen;
    for (const Geraet& g : liste())
        if (istAdapter(g))
            namen.append(g.name);
    return namen;
}

QString QtPortRegister::Registry_Wert_Lesen(const QString& schluessel, const QString& name, const QString& vorgabe) const
{
    const QList<Geraet> l = liste();
    if (schluessel.compare(PortErkennung::SerenumSchluessel, Qt::CaseInsensitive) == 0) {
        // The USB serial ports, numbered from 0 in the order of the list.
        bool zahl = false;
        const int n = name.toInt(&zahl);
        // Only the plain decimal form counts: "01" parses as 1 but differs from
        // QString::number(1), so it returns vorgabe.
        if (!zahl || n < 0 || name != QString::number(n))
            return vorgabe;
        int i = 0;
        for (const Geraet& g : l) {
            // Devices lacking either identifier take no number, so n = 1 names the second device
            // that has both.
            if (!g.hersteller || !g.produkt)
                continue;
            if (i++ == n)
                return QStringLiteral("USB\\VID_%1&PID_%2\\%3").arg(hex4(*g.hersteller), hex4(*g.produkt), g.name);
        }
        return vorgabe;
    }
    if (name.compare(QLatin1String("PortName"), Qt::CaseInsensitive) != 0)
        return vorgabe;
    for (const Geraet& g : l) {
        if (!istAdapter(g))
            continue;
        const QString parameter = PortErkennung::AdapterSchluessel + QLatin1Char('\\') + g.name + QStringLiteral("\\Device Parameters");
        if (schluessel.compare(parameter, Qt::CaseInsensitive) != 0)
            continue;
        // A number of 0 or below gives vorgabe, as a missing value would.
        const int com = PortPfad::nummer(g.pfad);
        return com > 0 ? QStringLiteral("COM%1").arg(com) : vorgabe;
    }
    return vorgabe;
}

QStringList QtPortRegister::geraete() const
{
    if (m_system) {
        const QByteArrayList stand = ttyEintraege();
        // An unchanged, non-empty listing returns the cached paths without a new enumeration.
        if (!stand.isEmpty() && stand == m_stand)
            return m_geraete;
        m_stand = stand;
    }
    m_geraete.clear();
    for (const Geraet& g : liste())
        m_geraete.append(g.pfad);
    return m_geraete;
}
