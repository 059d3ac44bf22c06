#pragma once

#include <QtGlobal>

// What the lock table hands to the unit selection and the attached-unit window: the lock whose
// serial number is learned or whose attached units are set up, and the unit row a scan started
// from the attached-unit window fills. Start values as at program start; the application owns
// one and resets it.
struct Schlosszustand {
    quint16 SNA_Zeile = 0; // row of the lock table, record of the per-lock files
    quint16 AE_SatzNr = 0; // record of the lock in T6WRSSISN.TSD for the attached-unit window
    quint16 AE_Zeile = 0;  // row 1..5 of the attached-unit window's unit grid
};
