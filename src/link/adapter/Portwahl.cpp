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

bool Portwahl::Port_Uebernehmen(bool automatisch, int listenIndex)
{
    m_e.PortName = "USB-Port" + QByteArray::number(listenIndex + 1);
    if (automatisch) {
        m_e.setAutoPortFlag("SET");
        m_erkennung.USB_Port_Einrichten();
    } else {
        m_e.PortNr = listenIndex + 1;
        if (m_port.isOpen())
            m_port.close();
    }

    // An open port keeps its number (it is in use); a closed one is set to PortNr and opened.
    const bool gesetzt = m_port.setPortNumber(m_e.PortNr);
    m_port.setLineSettings(Einstellung);
    if (!m_port.isOpen()) {
        if (!gesetzt || !m_port.open())
            return false;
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
