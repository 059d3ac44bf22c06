#pragma once

#include "link/frames/Rahmenzustand.h"

// The answers of the radio stations themselves (codes 108, 109, 111, 114, 115, 129, 161, 162,
// 163): station query and rename, guest cards, radio keys, fingerprints and transponders.
class Stationsantworten {
public:
    virtual ~Stationsantworten() = default;

    virtual void Stationsantwort(const Puffer& antwort) = 0;
};
