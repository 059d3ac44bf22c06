/*
 * Row lookups over the station table, with the row range clamped to the table.
 */
#include "link/stations/Stationszustand.h"

#include "link/port/PortZustand.h"
#include "link/stations/Stationen.h"

#include <algorithm>

int Stationszustand::zeileMitSerial(const QByteArray& serial, int letzte, int ab) const
{
    // An `ab` below 0 starts at row 0, and a `letzte` past LetzteZeile stops there, so no index
    // leaves the table.
    for (int i = std::max(ab, 0); i <= std::min(letzte, LetzteZeile); ++i)
        if (Stationen::Feldtext(StationTab[size_t(i)].Serial) == serial)
            return i;
    return -1;
}

int Stationszustand::letzteKandidatenzeile(const PortZustand& p)
{
    return std::min<int>(p.PortKandidaten_Anzahl, LetzteZeile);
}
