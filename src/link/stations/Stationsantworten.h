#pragma once

#include "link/frames/Rahmenzustand.h"

// The answers of the radio stations themselves (their codes: Stationsantwortziel.h): station
// query and rename, guest cards, radio keys, fingerprints and transponders.
class Stationsantworten {
public:
    virtual ~Stationsantworten() = default;

    virtual void Stationsantwort(const Puffer& antwort) = 0;
};
