#pragma once

#include "link/adapter/AdapterLampe.h"
#include "link/adapter/MainTimers.h"

#include <QByteArray>

class PortErkennung;
class SerialLink;
struct Einstellungen;

// What the port window does to the adapter port: prepares the chosen port when it opens, and
// takes over the operator's choice - automatic detection or a port chosen from the list - when
// it saves.
class Portwahl {
public:
    // What the port part of a save changes besides the port: the port settings in memory, the lamp
    // and the adapter poll.
    struct Stand {
        QByteArray PortName;
        QByteArray AutoPortFlag;
        int PortNr = 0;
        AdapterLampe::Stand lampe;
        MainTimers::PollStand poll;
    };

    Portwahl(Einstellungen& e, SerialLink& port, PortErkennung& erkennung, AdapterLampe& lampe, MainTimers& timers);

    // The window opens: the port closed, given its settings, set to PortNr and opened; every
    // failure is ignored (a port that cannot be opened stays closed).
    void Port_Vorbereiten();

    // The adapters plugged in now become the port candidates (the result is not needed here).
    void Ports_Suchen();

    // The port part of a save: PortName "USB-Port" + (listenIndex + 1); with automatic detection
    // AutoPortFlag "SET" and the adapter port set up again (the settings files are left to the
    // save), else PortNr := listenIndex + 1 and the port closed. Then a closed port is set to
    // PortNr and opened, the lamp turns yellow and the poll is armed at 200 ms, and AutoPortFlag is
    // stored as "SET" or "RESET".
    // False when the port cannot be opened (or PortNr names no port 1..16): the save must end
    // there, and nothing of it holds: the settings, the lamp and the poll are as before, and the
    // port of the settings is open again (zuruecknehmen).
    bool Port_Uebernehmen(bool automatisch, int listenIndex);

    Stand stand() const;
    // Puts back what `vorher` held, and the port set to the settings' PortNr and opened where it is
    // not open on it: a save whose settings files could not be written takes back its port part,
    // so that the program goes on with the port and the settings on the disk.
    void zuruecknehmen(const Stand& vorher);
    // True when the port's last opening failed because another program holds it.
    bool portBelegt() const;

private:
    Einstellungen& m_e;
    SerialLink& m_port;
    PortErkennung& m_erkennung;
    AdapterLampe& m_lampe;
    MainTimers& m_timers;
};
