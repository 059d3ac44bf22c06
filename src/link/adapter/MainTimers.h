#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class AdapterLampe;
class Funkbelegung;
class Rahmensender;
class SerialLink;
struct Einstellungen;

// The timers that pace the radio work, owned here rather than by a window so that the radio
// link runs without windows. Every interval goes through Wait::ms.
//
// - Timer2, the adapter poll: opens a closed adapter port and runs the station scan, then waits
//   40 s. It works only while a port is set up (AdapterLampe::eingerichtet: a tick without one
//   leaves the poll stopped), and leaves its tick out (trying again 40 s later) while a radio job
//   holds the radio. A port that does not open is tried again at the next tick.
// - Timer6, the activity animation of the transfer window (500 ms).
// - Timer7 (poll retry), Timer8, Timer9 (unit step), Timer11 (unit channel search): given their
//   intervals by the load step; the protocol parts connect and start them.
// - Antwortfrist, the door job's time-out: started by the door transfer at its start and at
//   every frame the station hands it, stopped when the job ends; the load step leaves it alone.
// The protocol's waits on the time base are Wait::ticks (each wait counts its own ticks).
class MainTimers : public QObject {
    Q_OBJECT
public:
    MainTimers(SerialLink& port, const Einstellungen& e, const AdapterLampe& lampe, Rahmensender& sender,
               QObject* parent = nullptr);

    // The main window's load step: every timer stopped and given its interval (Timer2 1000 ms,
    // Timer7 1000 ms, Timer8 20 ms, Timer9 900 ms, Timer11 500 ms).
    void Ladeschritt();

    // The adapter poll. A poll stopped while its own tick runs (the station scan waits) stays
    // stopped when the tick ends.
    void Poll_Stoppen();
    void Poll_Starten();            // with the interval it last had
    void Poll_Starten(int nominalMs); // stopped, given the interval, started
    bool pollLaeuft() const { return m_timer2.isActive(); }
    int pollIntervall() const { return m_pollMs; } // nominal milliseconds
    // Whether the poll runs and its interval, to put back after a change that did not hold.
    struct PollStand {
        bool laeuft = false;
        int intervall = 1000;
    };
    PollStand pollStand() const { return {pollLaeuft(), m_pollMs}; }
    void pollWiederherstellen(const PollStand& stand);

    // Who has the radio (nullptr: nobody ever has it).
    void setBelegung(const Funkbelegung* belegung) { m_belegung = belegung; }
    // The station scan run by each poll tick.
    void setStationenSuchen(std::function<void()> suche) { m_stationenSuchen = std::move(suche); }

    // The tick handlers (public for tests).
    void Timer2_Timer();
    void Timer6_Timer();

    QTimer Timer6;
    QTimer Timer7;
    QTimer Timer8;
    QTimer Timer9;
    QTimer Timer11;
    QTimer Antwortfrist;

private:
    void setPollIntervall(int nominalMs);

    SerialLink& m_port;
    const Einstellungen& m_e;
    const AdapterLampe& m_lampe;
    Rahmensender& m_sender;
    const Funkbelegung* m_belegung = nullptr;
    std::function<void()> m_stationenSuchen;
    QTimer m_timer2;
    int m_pollMs = 1000;
    bool m_imTick = false;
    bool m_imTickGestoppt = false;
};
