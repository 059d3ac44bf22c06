/*
 * Wires the adapter link together: the serial port's bytes go to the frame receiver, and a port
 * failure or a removed adapter device leads to portNeuEinrichten. An arriving device leads to a
 * new port setup. F2_Laden starts the poll and the watcher only on the first load. A new setup
 * stops the poll and drops a half-received frame of a lost port. It then runs the detection, and
 * only then tells the jobs and frees the radio.
 */
#include "link/adapter/Adapteranschluss.h"

#include "common/Einstellungen.h"
#include "link/adapter/AdapterLampe.h"
#include "link/port/PortPfad.h"
#include "link/port/PortZustand.h"
#include "link/port/SerialLink.h"

Adapteranschluss::Adapteranschluss(Rahmenzustand& rahmen, PortZustand& ports, Einstellungen& e, SerialLink& port,
                         PortRegister& reg, AdapterLampe& lampe, std::function<bool()> speichern, QObject* parent)
    : QObject(parent),
      m_ports(ports),
      m_e(e),
      m_port(port),
      m_lampe(lampe),
      m_sender(rahmen, port),
      m_empfaenger(rahmen),
      m_timers(port, e, lampe, m_sender),
      m_erkennung(reg, ports, e, port, lampe, m_timers, std::move(speichern)),
      m_ueberwachung(reg)
{
    // The timers keep only a pointer to this member, so a poll tick leaves out its scan while a
    // radio job holds the radio.
    m_timers.setBelegung(&m_belegung);
    // The lamp first: a failure turns it red before the port is set up again below.
    m_lampe.verfolgen(port);
    connect(&port, &SerialLink::byteReceived, this, [this](quint8 b) { m_empfaenger.Byte_Empfangen(b); });
    // The open port failed (the adapter was pulled out): set up again; the device watcher may
    // report the same removal a moment later, which changes nothing more.
    connect(&port, &SerialLink::portLost, this, [this] { portNeuEinrichten(true); });
    connect(&m_ueberwachung, &PortUeberwachung::angekommen, this, &Adapteranschluss::Geraet_Angekommen);
    connect(&m_ueberwachung, &PortUeberwachung::entfernt, this, &Adapteranschluss::Geraet_Entfernt);
}

void Adapteranschluss::F2_Laden(bool erstesMal)
{
    m_timers.Ladeschritt();
    if (!erstesMal)
        return;
    m_erkennung.USB_Port_Einrichten();
    m_timers.Poll_Starten();
    m_ueberwachung.starten();
}

void Adapteranschluss::Geraet_Angekommen(const QString&)
{
    if (m_e.automatischerPort() || !m_lampe.gelb())
        m_erkennung.USB_Port_Einrichten();
}

void Adapteranschluss::Geraet_Entfernt(const QString& pfad)
{
    if (betrifftAdapter(pfad))
        portNeuEinrichten(false);
}

void Adapteranschluss::portNeuEinrichten(bool verloren)
{
    m_timers.Poll_Stoppen();
    if (m_port.isOpen()) {
        m_port.close();
        // Closing an open port here counts as a loss, so removing the adapter's device ends a
        // running job just as a port failure does.
        verloren = true;
    }
    if (verloren)
        m_empfaenger.verwerfen();
    m_erkennung.USB_Port_Einrichten();
    if (verloren) {
        // Signalled after the new setup, and the occupancy is reset only afterwards, so the jobs
        // learn of the loss before the radio counts as free.
        emit portVerloren();
        m_belegung.zuruecksetzen();
    }
}

bool Adapteranschluss::betrifftAdapter(const QString& pfad) const
{
    if (m_port.isOpen() && PortPfad::gleich(pfad, PortPfad::geraet(m_port.portNumber())))
        return true;
    if (PortPfad::gleich(pfad, PortPfad::geraet(m_e.PortNr)))
        return true;
    for (int i = 0; i < m_ports.PortKandidaten_Anzahl; ++i)
        if (PortPfad::gleich(pfad, PortPfad::geraet(m_ports.PortKandidaten[size_t(i)])))
            return true;
    return false;
}
