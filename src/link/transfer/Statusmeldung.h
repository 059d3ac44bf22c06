#pragma once

#include "common/Dialogs.h"
#include "link/frames/Rahmenzustand.h"

struct Transferkontext;
class Transferende;

// The station's status report (code 105, the status at position 3) in place of an answer: resends
// of the data start to a unit, a unit job that failed or searches its channel, the scans, and in a
// door transfer by the status: 100 the lock did not answer (channel search over channels 1 to 12,
// or the lock given up with its channel record marked; login retries of a unit's address job, then
// the door given up with the unit named and the lock's record untouched; to the end command of a
// job that ends failed or cancelled, the job ended as the answer would have ended it, without a
// search or a mark), 101 and 102 messages, 103 resends of the end command, 106 a card that was not
// recognised. While an admin-code change waits for its unit, the report goes to the change.
//
// The messages of 102 and 106 wait for the operator's OK in a box, while the station may go on
// reporting: a report whose box stands already opens no second one over it, it is logged instead.
class Statusmeldung {
public:
    Statusmeldung(Transferkontext& t, Transferende& ende);

    void Meldung(const Puffer& frame);

    // The lock or unit did not answer (status 100 in a door transfer).
    void Keine_Antwort();
    // The keypad moved to the system channel after its code change (the job "F22") did not answer
    // its move: the job ends with text 106, or with 204 when only the end command was left.
    void Umzug_Unbeantwortet();

    // The transfer window closed and the transfer list given back.
    void Fenster_Schliessen();

private:
    void hauptfensterFreigeben();
    // Shows the message of a report with `status`, once the handling of the frame is done (and
    // once the end's questions are answered), unless its box waits or stands already (a station
    // that repeats the report would otherwise open box over box, each waiting inside the last,
    // until the program had no memory or stack left).
    void hinweis(quint8 status, const QString& titel, const QString& text, Dialogs::Icon icon);

    Transferkontext& m_t;
    Transferende& m_ende;
};
