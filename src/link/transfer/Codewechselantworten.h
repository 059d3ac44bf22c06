#pragma once

#include "link/frames/Rahmenzustand.h"

// The admin-code change as the received-frame dispatcher hands it its answers: the unit's answer
// to the change's login, its answer to the code change (18), the station's status reports while
// the change waits for the unit, and a keypad's confirmed move to the system channel after its
// change.
class Codewechselantworten {
public:
    virtual ~Codewechselantworten() = default;

    // True while a change waits for the unit (its login or its code change went out): the
    // station's status reports are then its own.
    virtual bool wartet() const = 0;
    // The login answer the change waits for (CodeWechsel_Warten was set; the dispatcher has
    // cleared it).
    virtual void Anmeldeantwort(const Puffer& antwort) = 0;
    // Answer 18, before the dispatcher tells the operator its result.
    virtual void Codewechselantwort(const Puffer& antwort) = 0;
    // A status report (105) while the change waits.
    virtual void Statusmeldung(const Puffer& meldung) = 0;
    // The change is cancelled (Abbruch_Anforderung) while it waits: it ends without a word, and
    // the end command to its unit, which the dispatcher sends right after, is awaited as a door
    // job's end command (its answer, the unit's silence or the door job's time-out ends it).
    virtual void Abgebrochen() = 0;
    // The keypad whose code was changed has answered the end of its move (41): it is on the
    // system channel `kanal` from now on.
    virtual void Einheit_Umgezogen(int kanal) = 0;
};
