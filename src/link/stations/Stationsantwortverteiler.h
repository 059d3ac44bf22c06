#pragma once

#include "link/stations/Stationsantworten.h"

// Hands each of the stations' own answers to the part of the program it belongs to
// (stationsantwortziel): the station scan, the user administration, the guest cards. A part that
// is nullptr does not exist (yet): its answers are ignored.
class Stationsantwortverteiler : public Stationsantworten {
public:
    Stationsantworten* stationen = nullptr;
    Stationsantworten* ausweise = nullptr;
    Stationsantworten* karten = nullptr;

    void Stationsantwort(const Puffer& antwort) override;
};
