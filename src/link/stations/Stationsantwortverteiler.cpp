#include "link/stations/Stationsantwortverteiler.h"

void Stationsantwortverteiler::Stationsantwort(const Puffer& antwort)
{
    Stationsantworten* ziel = nullptr;
    switch (antwort[2]) {
    case 108:
    case 109: ziel = stationen; break;
    case 129:
    case 161:
    case 162:
    case 163: ziel = ausweise; break;
    case 111: ziel = antwort[3] == 220 ? ausweise : karten; break;
    case 114:
    case 115: ziel = karten; break;
    default: break;
    }
    if (ziel)
        ziel->Stationsantwort(antwort);
}
