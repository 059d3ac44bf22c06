/*
 * Searches the device register for adapter ports, picks one and prepares the serial port.
 * USB_Ports_Suchen walks the serial enumerator's values "0", "1", ... until one is missing, and
 * matches each against the adapter instances. USB_Port_Einrichten takes its result, or else falls
 * back to the stored PortNr. pollScharf then marks the lamp as set up and starts the poll, whose
 * tick opens a closed port.
 */
#include "link/adapter/PortErkennung.h"

#include "common/Einstellungen.h"
#include "link/adapter/AdapterLampe.h"
#include "link/adapter/MainTimers.h"
#include "link/adapter/PortRegister.h"
#include "link/port/PortZustand.h"
#include "link/port/SerialLink.h"

namespace {

// Default returned for a missing value; getting it back ends the walk below.
const QString Fehler = QStringLiteral("FEHLER");
const QString Einstellung = QStringLiteral("19200,N,8,1");

// The text as a whole number 0..255, or -1.
int portZahl(const QString& t)
{
    // More than three characters cannot be 0..255; an empty text or one like "1a" gives -1 as
    // well.
    if (t.isEmpty() || t.size() > 3)
        return -1;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    const int v = t.toInt();
    return v <= 255 ? v : -1;
}

} // namespace

PortErkennung::PortErkennung(PortRegister& reg, PortZustand& ports, Einstellungen& e, SerialLink& port,
                             AdapterLampe& lampe, MainTimers& timers, std::function<bool()> speichern)
    : m_reg(reg), m_ports(ports), m_e(e), m_port(port), m_lampe(lampe), m_timers(timers), m_speichern(std::move(speichern))
{
}

int PortErkennung::USB_Ports_Suchen()
{
    const QStringList instanzen = m_reg.Registry_Unterschluessel(AdapterSchluessel);
    m_ports.PortKandidaten_Anzahl = 0;
    bool gefunden = false;
    int letzter = -1;
    for (int n = 0;; ++n) {
        const QString w = m_reg.Registry_Wert_Lesen(SerenumSchluessel, QString::number(n), Fehler);
        if (w == Fehler)
            break;
        for (const QString& i : instanzen) {
            if (!w.endsWith(i))
                continue;
            const QString p = m_reg.Registry_Wert_Lesen(AdapterSchluessel + QLatin1Char('\\') + i + QStringLiteral("\\Device Parameters"),
                                                        QStringLiteral("PortName"), QStringLiteral("COM0"));
            gefunden = true;
            // Every match overwrites letzter, even with -1, so the result depends on the adapter
            // found last only. With COM3 and then COM20 found, the return is PortUnbrauchbar,
            // although COM3 is a candidate.
            letzter = portZahl(p.mid(3));
            if (m_ports.PortKandidaten_Anzahl < m_ports.PortKandidaten.size() && letzter >= 0)
                m_ports.PortKandidaten[m_ports.PortKandidaten_Anzahl++] = quint8(letzter);
        }
    }
    if (!gefunden)
        return KeinAdapter;
    return letzter >= 1 && letzter <= 16 ? letzter : PortUnbrauchbar;
}

void PortErkennung::USB_Port_Einrichten(bool speichern)
{
    m_lampe.einrichten(false);
    const int r = m_e.automatischerPort() ? USB_Ports_Suchen() : KeinAdapter;

    if (r == KeinAdapter || r == PortUnbrauchbar) {
        // The stored port. One that is open already is in use and counts as set up.
        if (!m_port.isOpen()) {
            m_port.setPortNumber(m_e.PortNr);
            m_port.setLineSettings(Einstellung);
            if (!m_port.open())
                return;
        }
        pollScharf();
        return;
    }

    // Example: an adapter on COM5 with PortNr 3 makes PortNr 5, saves it, and closes and renumbers
    // the port; 200 ms later the poll tick opens COM5. When r already equals PortNr, the port is
    // left as it is, open or closed.
    if (r != m_e.PortNr) {
        m_e.setPort(r);
        if (speichern)
            m_speichern();
        m_port.close();
        m_port.setPortNumber(m_e.PortNr);
        m_port.setLineSettings(Einstellung);
    }
    pollScharf(); // the poll's next tick opens the port
}

void PortErkennung::pollScharf()
{
    m_lampe.einrichten(true);
    m_timers.Poll_Starten(200);
}
