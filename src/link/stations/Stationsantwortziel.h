#pragma once

#include <QtGlobal>

// Which part of the program takes an answer of a radio station itself: the station scan (108
// query, 109 rename), the user administration's credentials (129 radio key, 161 and 162
// fingerprint enrolment, 163 transponder, and 111 with status 220, which gives the user window
// back), the guest cards (the other 111, and 114, 115). Every other code is no station answer
// (`Keines`): a lock's or unit's answer, or a status report - but the status report 105 with
// status 102 (the programming station could not read a radio key) ends the user administration's
// request for the key, so its handler passes it on to `Ausweise` too.
enum class Stationsantwortziel { Keines, Stationen, Ausweise, Karten };

// `code` is position 2 of the answer, `status` position 3 (it matters only for 111 and 105).
Stationsantwortziel stationsantwortziel(quint8 code, quint8 status = 0);

// Whether an answer of this code is a station answer whatever its status (105, a status report,
// never is: its handler comes first).
inline bool istStationsantwort(quint8 code)
{
    return stationsantwortziel(code) != Stationsantwortziel::Keines;
}
