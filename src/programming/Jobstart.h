#pragma once

#include "programming/Programmierumgebung.h"

#include <QString>

#include <functional>
#include <optional>

class Codeeingabe;

// F11.Command1.Click without widgets: the admin-code window starts the job that its opener set up.
// The admin code is packed into the login's three code bytes, the chosen station (with several
// stations) gives the port and the radio key, and then:
// - the marked locks handed to the batch: the batch starts (or its start-time window opens);
// - a lock of the transfer list: the door transfer starts with the login (the transfer window,
//   or the wait box while the lock is searched on the channels); when the station chosen for it
//   is a network gateway, the lock goes to the batch as a batch of one through that gateway;
// - a serial number learned by radio: the read over channels 1 to 12 starts (the wait box).
//
// What differs from the window's first form: the way is the one the window was opened for, never
// a batch left from earlier; the gateway test uses only the station chosen for this start; a
// pending cancel is cleared; the transfer window is prepared before the login goes out, so that a
// job that ends at once (no port) shows its end; a lock with fingerprint users gets the data start
// with 0 whatever the box says; nothing starts while another radio job has the radio.
class Jobstart {
public:
    enum class Folge {
        Bleibt,       // the admin-code window stays (no six digits, the radio taken, a gateway)
        Uebertragung, // the transfer window shows the transfer
        Kanalsuche,   // the wait box: the lock is searched on its channels first
        Seriennummer, // the wait box: the serial number is read over the channels
        Zurueck,      // nothing runs: back to the window that opened the admin-code window
        Stapel,       // the batch window: the batch runs, or its start time is to be picked
    };

    struct Eingabe {
        bool datenNeu = true; // the data-start box ticked (Datenbeginn_Flag 0)
        QString station;      // the station list's text (several stations only)
    };

    // `f9Vorbereiten`: the transfer window reset and given the lock's lines, not shown yet.
    Jobstart(Programmierumgebung& u, std::function<void()> f9Vorbereiten);

    // The start; the entry is cleared whenever the job was tried (and for fewer than six digits).
    Folge starten(Codeeingabe& code, const Eingabe& e);

    // Starts the batch with the admin code already packed: the handed-over rows, or (with a
    // gateway's station serial) the lock of this job through that gateway; `datenNeu` is the
    // data-start box. False when nothing started.
    using StapelStart = std::function<bool(bool datenNeu, const QString& gateway)>;
    void setStapelStart(StapelStart start) { m_stapelStart = std::move(start); }

private:
    // The chosen station's port (into `port`, untouched when the station names none) and radio
    // key (several stations); true when it is a gateway.
    bool stationWaehlen(const QString& eintrag, std::optional<int>& port);
    // The admin code packed into AdmCode_Bytes and the entry cleared; false (text 61) without
    // six digits.
    bool codeNehmen(Codeeingabe& code);

    Programmierumgebung& m_u;
    std::function<void()> m_f9Vorbereiten;
    StapelStart m_stapelStart;
};
