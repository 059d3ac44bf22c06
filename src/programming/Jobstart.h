#pragma once

#include "programming/Programmierumgebung.h"

#include <QString>

#include <functional>

class Codeeingabe;

// F11.Command1.Click without widgets: the admin-code window starts the job that its opener set up.
// The admin code is packed into the login's three code bytes, the chosen station (with several
// stations) gives the port and the radio key, and then:
// - a lock of the transfer list: the door transfer starts with the login (the transfer window,
//   or the wait box while the lock is searched on the channels);
// - a serial number learned by radio: the read over channels 1 to 12 starts (the wait box).
// A lock whose station is a network gateway is not reached this way: the operator is told that no
// radio station reaches it. (Its job, like a batch of marked locks, belongs to the batch window.)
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
    };

    struct Eingabe {
        bool datenNeu = true; // the data-start box ticked (Datenbeginn_Flag 0)
        QString station;      // the station list's text (several stations only)
    };

    // `f9Vorbereiten`: the transfer window reset and given the lock's lines, not shown yet.
    Jobstart(Programmierumgebung& u, std::function<void()> f9Vorbereiten);

    // The start; the entry is cleared whenever the job was tried (and for fewer than six digits).
    Folge starten(Codeeingabe& code, const Eingabe& e);

private:
    // The chosen station's port and radio key (several stations); true when it is a gateway.
    bool stationWaehlen(const QString& eintrag);

    Programmierumgebung& m_u;
    std::function<void()> m_f9Vorbereiten;
};
