#pragma once

#include <QString>

#include <functional>

class AdapterLampe;
class MainTimers;
class PortRegister;
class SerialLink;
struct Einstellungen;
struct PortZustand;

// Finds the COM ports of the plugged-in radio adapters (USB vendor 0x067b, product 0x2303) in
// the device register, chooses the adapter port, prepares the serial port, sets the adapter
// lamp and arms the adapter poll.
class PortErkennung {
public:
    static inline const QString AdapterSchluessel = QStringLiteral("SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_067b&Pid_2303");
    static inline const QString SerenumSchluessel = QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\serenum\\Enum");

    // Results of USB_Ports_Suchen besides a port number 1 to 16.
    static constexpr int PortUnbrauchbar = 238; // adapters found; the last one's port is not 1..16
    static constexpr int KeinAdapter = 255;

    // `speichern` writes the settings files (a failure is reported there).
    PortErkennung(PortRegister& reg, PortZustand& ports, Einstellungen& e, SerialLink& port, AdapterLampe& lampe,
                  MainTimers& timers, std::function<bool()> speichern);

    // Fills PortKandidaten in the order of the serial enumerator's values and returns the port
    // of the adapter found last, or PortUnbrauchbar or KeinAdapter.
    int USB_Ports_Suchen();

    // Lamp red; with automatic detection the adapters are searched. A found adapter port
    // becomes PortNr (saved when it changed, unless `speichern` is false: the caller saves; the
    // port is left for the poll to open); otherwise the stored port PortNr is opened. Lamp yellow
    // and the poll armed at 200 ms when a port is chosen; a stored port that cannot be opened
    // leaves the lamp red and the poll as it was.
    void USB_Port_Einrichten(bool speichern = true);

private:
    void pollScharf();

    PortRegister& m_reg;
    PortZustand& m_ports;
    Einstellungen& m_e;
    SerialLink& m_port;
    AdapterLampe& m_lampe;
    MainTimers& m_timers;
    std::function<bool()> m_speichern;
};
