#include "link/port/PortZustand.h"
#include "link/stations/Stationszustand.h"

#include <gtest/gtest.h>

// The row of a serial: the first from `ab` to `letzte`, the serial field compared up to its first
// zero byte and without its blanks; a bound past the table reads no further than row 20.
TEST(Stationszustand, TheRowOfASerial)
{
    Stationszustand s;
    s.StationTab[2].Serial = "  7/7/7/7/7/    ";
    s.StationTab[5].Serial = QByteArray("7/7/7/7/7/\0xy   ", 16);
    s.StationTab[20].Serial = "9/9/9/9/9/      ";
    struct Fall {
        const char* serial;
        int letzte, ab, zeile;
    };
    const Fall faelle[] = {
        {"7/7/7/7/7/", 20, 0, 2}, {"7/7/7/7/7/", 20, 3, 5}, {"7/7/7/7/7/", 4, 3, -1},
        {"7/7/7/7/7/", 1, 0, -1}, {"9/9/9/9/9/", 19, 0, -1}, {"9/9/9/9/9/", 99, 0, 20},
        {"7/7/7/7/7/ ", 20, 0, -1}, {"", 20, 0, 0},           {"", 20, 21, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.serial << " " << f.letzte << " " << f.ab);
        EXPECT_EQ(s.zeileMitSerial(f.serial, f.letzte, f.ab), f.zeile);
    }

    PortZustand p;
    for (const auto& [anzahl, letzte] : {std::pair{0, 0}, {16, 16}, {20, 20}, {21, 20}, {255, 20}}) {
        p.PortKandidaten_Anzahl = quint8(anzahl);
        EXPECT_EQ(Stationszustand::letzteKandidatenzeile(p), letzte) << anzahl;
    }
}
