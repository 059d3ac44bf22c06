#include "link/stations/Stationsantwortziel.h"

namespace {

constexpr quint8 Ausweisfenster_Zurueck = 220; // the status of 111 that gives the user window back
constexpr quint8 EKey_Unlesbar = 102;          // the status of 105: the station could not read the radio key

} // namespace

Stationsantwortziel stationsantwortziel(quint8 code, quint8 status)
{
    switch (code) {
    case 108:
    case 109: return Stationsantwortziel::Stationen;
    case 129:
    case 161:
    case 162:
    case 163: return Stationsantwortziel::Ausweise;
    case 111: return status == Ausweisfenster_Zurueck ? Stationsantwortziel::Ausweise : Stationsantwortziel::Karten;
    case 114:
    case 115: return Stationsantwortziel::Karten;
    case 105: return status == EKey_Unlesbar ? Stationsantwortziel::Ausweise : Stationsantwortziel::Keines;
    default: return Stationsantwortziel::Keines;
    }
}
