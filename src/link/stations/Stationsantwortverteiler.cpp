/*
 * Hands each station answer to the part that owns its code; a target left nullptr, or a code that
 * maps to Keines, drops the answer.
 */
#include "link/stations/Stationsantwortverteiler.h"

#include "link/stations/Stationsantwortziel.h"

void Stationsantwortverteiler::Stationsantwort(const Puffer& antwort)
{
    Stationsantworten* ziel = nullptr;
    // Position 2 is the answer code and position 3 its status, which matters for 111 and 105.
    switch (stationsantwortziel(antwort[2], antwort[3])) {
    case Stationsantwortziel::Stationen: ziel = stationen; break;
    case Stationsantwortziel::Ausweise: ziel = ausweise; break;
    case Stationsantwortziel::Karten: ziel = karten; break;
    case Stationsantwortziel::Keines: break;
    }
    if (ziel)
        ziel->Stationsantwort(antwort);
}
