#pragma once

#include "locks/GastOffset.h"

#include <QByteArray>

class AppPaths;
class GridModel;
struct Schreibfehler;
struct Sprachtexte;

// The lock table's lock list C64UX12H3D.EZG (columns 1, 2, 4 to 8, 15, 16), priorities
// CPRT88X3FDA.PRT (column 9) and EMI flags LSOEMIPART.LMT (column 10), and the unit kinds it shows
// from T6WRSSISN.TSD (column 11): the loaders fill the grid's lock rows, the writers store them
// as records 1 to n, n the locks the grid holds (SchlossGitter::schloesser; 200 in the window);
// records beyond n stay as they are.
//
// A loader leaves its columns at their defaults when its file is missing, and as they are when
// the file exists but cannot be read. A writer that cannot write its file leaves the old file
// intact and adds it to the Schreibfehler.
class Schlosslistendateien {
public:
    Schlosslistendateien(GridModel& grid, const AppPaths& paths, const Sprachtexte& texte);

    // Column 9 from Prio (blanks around it dropped), "3" for every row without the file; every
    // priority cell blue at 16 points.
    void Prioritaet_laden();
    // Column 10: "X" on, "Y" off, anything else not available; not available without the file.
    void EmiFlags_laden();
    // Name, guest offset (through `offsets`), serial and options. A record with serial groups 1
    // and 3 shows its serial as stored ("0B .4A .00 .01 ") and its options; a record without
    // name and serial shows the defaults (options on, priority "3"); a record with a name but no
    // serial shows its options. Without the file every row gets options on, priority "3" and EMI
    // not available.
    void Tuereinstellung_laden(const GastOffset::Tabelle& offsets);
    // Column 11: the first three letters of text 157, 158 or 159 by the unit record's kind, " - "
    // for other kinds and for locks without serial; blue, bold, 12 points, centred.
    void AE_Typ_laden();

    void Tuereinstellung_speichern(Schreibfehler& fehler) const;
    void Prioritaet_speichern(Schreibfehler& fehler) const;
    void EmiFlags_speichern(Schreibfehler& fehler) const;

    // One lock's record and its row k of `g`, as the loaders and writers above take and give
    // them for every row (the loaders' handling of a missing file aside).
    static void Tuereinstellung_satzLaden(GridModel& g, int k, const QByteArray& satz, const GastOffset::Tabelle& offsets);
    static QByteArray Tuereinstellung_satz(const GridModel& g, int k);
    static void Prioritaet_satzLaden(GridModel& g, int k, const QByteArray& satz);
    static QByteArray Prioritaet_satz(const GridModel& g, int k);
    static void EmiFlag_satzLaden(GridModel& g, int k, const QByteArray& satz);
    static QByteArray EmiFlag_satz(const GridModel& g, int k);

private:
    GridModel& m_g;
    const AppPaths& m_paths;
    const Sprachtexte& m_texte;
};
