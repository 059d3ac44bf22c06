#pragma once

#include "link/stations/Stationsantworten.h"

// Hands each of the stations' own answers to the part of the program it belongs to: the station
// query and rename (108, 109) to the station scan, the credential answers (129 radio key, 161 and
// 162 fingerprint enrolment, 163 transponder, and 111 with status 220, which gives the user
// window back) to the user administration, the other card answers (111, 114, 115) to the guest
// cards. A part that is nullptr does not exist (yet): its answers are ignored.
class Stationsantwortverteiler : public Stationsantworten {
public:
    Stationsantworten* stationen = nullptr;
    Stationsantworten* ausweise = nullptr;
    Stationsantworten* karten = nullptr;

    void Stationsantwort(const Puffer& antwort) override;
};
