#include "link/adapter/Portwahl.h"

#include "common/Einstellungen.h"
#include "link/adapter/AdapterLampe.h"
#include "link/adapter/MainTimers.h"
#include "link/adapter/PortErkennung.h"
#include "link/port/SerialLink.h"

namespace {
const QString Einstellung = QStringLiteral("19200,N,8,1");
} // namespace

Portwahl::Portwahl(Einstellungen& e, SerialLink& port, PortErkennung& erkennung, AdapterLampe& lampe,
                             MainTimers& timers)
    : m_e(e), m_port(port), m_erkennung(erkennung), m_lampe(lampe), m_timers(timers)
{
}

void Portwahl::Port_Vorbereiten()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.setLineSettings(Einstellung);
    // A stored number the port refuses (0, 17 and above) leaves it closed rather than opening
    // the port it was set to before.
    if (m_port.setPortNumber(m_e.PortNr))
        m_port.open();
}

void Portwahl::Ports_Suchen()
{
    m_erkennung.USB_Ports_Suchen();
}

Portwahl::Stand Portwahl::stand() const
{
    return {m_e.PortName, m_e.AutoPortFlag, m_e.PortNr, m_lampe.stand(), m_timers.pollStand()};
}

void Portwahl::zuruecknehmen(const Stand& vorher)
{
    m_e.PortName = vorher.PortName;
    m_e.AutoPortFlag = vorher.AutoPortFlag;
    m_e.PortNr = vorher.PortNr;
    m_timers.pollWiederherstellen(vorher.poll);
    m_lampe.wiederherstellen(vorher.lampe);
    // The program goes on with the port of its settings, opened as the window's load opens it (a
    // station scan of the window may have left the port on another station's); the lamp then
    // tells how that went.
    if (!m_port.isOpen() || m_port.portNumber() != m_e.PortNr)
        Port_Vorbereiten();
}

bool Portwahl::Port_Uebernehmen(bool automatisch, int listenIndex)
{
    const Stand vorher = stand();
    m_e.PortName = "USB-Port" + QByteArray::number(listenIndex + 1);
    if (automatisch) {
        m_e.setAutoPortFlag("SET");
        m_erkennung.USB_Port_Einrichten(false);
    } else {
        m_e.PortNr = listenIndex + 1;
        if (m_port.isOpen())
            m_port.close();
    }

    // An open port keeps its number (it is in use); a closed one is set to PortNr and opened.
    const bool gesetzt = m_port.setPortNumber(m_e.PortNr);
    m_port.setLineSettings(Einstellung);
    if (!m_port.isOpen()) {
        if (!gesetzt || !m_port.open()) {
            zuruecknehmen(vorher);
            return false;
        }
        m_lampe.einrichten(true);
        m_timers.Poll_Starten(200);
    }
    m_e.setAutoPortFlag(automatisch ? "SET" : "RESET");
    return true;
}

bool Portwahl::portBelegt() const
{
    return m_port.belegt();
}
