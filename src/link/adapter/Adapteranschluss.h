#pragma once

#include "link/adapter/MainTimers.h"
#include "link/adapter/PortErkennung.h"
#include "link/adapter/PortUeberwachung.h"
#include "link/frames/Rahmenempfaenger.h"
#include "link/frames/Rahmensender.h"
#include "link/port/Funkbelegung.h"

#include <QObject>

#include <functional>

class AdapterLampe;
class PortRegister;
class SerialLink;
struct Einstellungen;
struct PortZustand;

// The radio link's objects, built once over the serial port, the shared state and the device
// register: the frame sender and receivers (fed with every byte the port receives), the timers
// with the adapter poll, the port detection, the watcher whose device arrivals and removals
// (and a failure of the open port) set the adapter port up again, and the adapter lamp, which
// follows every opening and failure of the port.
class Adapteranschluss : public QObject {
    Q_OBJECT
public:
    // `speichern` writes the settings files and reports a failure itself.
    Adapteranschluss(Rahmenzustand& rahmen, PortZustand& ports, Einstellungen& e, SerialLink& port, PortRegister& reg,
                AdapterLampe& lampe, std::function<bool()> speichern, QObject* parent = nullptr);

    Rahmensender& sender() { return m_sender; }
    Rahmenempfaenger& empfaenger() { return m_empfaenger; }
    MainTimers& timers() { return m_timers; }
    PortErkennung& erkennung() { return m_erkennung; }
    PortUeberwachung& ueberwachung() { return m_ueberwachung; }
    // Who has the radio: the running radio job; the poll leaves its tick out while one runs.
    Funkbelegung& belegung() { return m_belegung; }

    // The main window's load step, the timers' part: every timer stopped and given its
    // interval; on the first load also the adapter port set up, the poll started and the
    // device watcher started.
    void F2_Laden(bool erstesMal);

    // A serial port device appeared: with automatic detection the adapter port is set up again;
    // with a port chosen by hand only when the lamp is red (the chosen port may be back).
    void Geraet_Angekommen(const QString& pfad);
    // A serial port device disappeared. When it is the open port, an adapter candidate or the
    // chosen port: the poll stops, the port is closed and set up again (the lamp turns red
    // when no usable port is left). Any other device leaves the port alone.
    void Geraet_Entfernt(const QString& pfad);

signals:
    // The open port was lost (it failed, or it was closed because an adapter was removed), after
    // the port was set up again: a radio job on it cannot go on. A frame begun on it is dropped.
    // Once the jobs have been told, the radio is free.
    void portVerloren();

private:
    bool betrifftAdapter(const QString& pfad) const;
    // `verloren`: the port has failed (it is closed already).
    void portNeuEinrichten(bool verloren);

    PortZustand& m_ports;
    Einstellungen& m_e;
    SerialLink& m_port;
    AdapterLampe& m_lampe;
    Funkbelegung m_belegung;
    Rahmensender m_sender;
    Rahmenempfaenger m_empfaenger;
    MainTimers m_timers;
    PortErkennung m_erkennung;
    PortUeberwachung m_ueberwachung;
};
