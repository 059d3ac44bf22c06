#pragma once

#include <QtGlobal>

// Which part of the program takes an answer of a radio station itself: the station scan (108
// query, 109 rename), the user administration's credentials (129 radio key, 161 and 162
// fingerprint enrolment, 163 transponder, and 111 with status 220, which gives the user window
// back), the guest cards (the other 111, and 114, 115). Every other code is no station answer
// (`Keines`): a lock's or unit's answer, or a status report.
enum class Stationsantwortziel { Keines, Stationen, Ausweise, Karten };

// `code` is position 2 of the answer, `status` position 3 (it matters only for 111).
Stationsantwortziel stationsantwortziel(quint8 code, quint8 status = 0);

inline bool istStationsantwort(quint8 code)
{
    return stationsantwortziel(code) != Stationsantwortziel::Keines;
}
