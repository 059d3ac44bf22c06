#pragma once

#include <QtGlobal>

#include <array>

// The ports of the plugged-in radio adapters that the last port detection found (at most 21, in
// the order found) and their count. Entries at and beyond the count are stale. The station scan
// lowers the count for each repeated station it drops; readers of the station table use it as
// their row count. Start values as at program start; the application resets them.
struct PortZustand {
    std::array<quint8, 21> PortKandidaten{};
    quint8 PortKandidaten_Anzahl = 0;
};
