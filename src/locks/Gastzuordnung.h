#pragma once

#include "locks/GastOffset.h"

#include <QByteArray>
#include <QDate>

class AppPaths;
class GridModel;
struct Schreibfehler;
struct Sprachtexte;

// What the lock table keeps for the guest cards: the guest offset of a lock (columns 15 name and
// 16 identifier; stored in the lock list), at most four locks at a time, and the door mode
// (column 17: "", text 218 or text 219; column 18 the day stamp of mode text 218) with its file
// DOOR1MODEDT.DTA, which the guest-card window reads.
class Gastzuordnung {
public:
    Gastzuordnung(GridModel& grid, const AppPaths& paths, const Sprachtexte& texte);

    // The day stamp of a date: whole days since 01.01.2000 as decimal text.
    static QString Tagesstempel(const QDate& tag);

    // List4's choice for lock row `zeile`: item 0 ("-") or none (-1) empties both cells; items
    // 1 to 4 give the offset's name and identifier, unless four or more locks (this one
    // included) already carry an offset: then nothing changes and false is returned.
    bool offsetWaehlen(int zeile, int item, const GastOffset::Tabelle& offsets) const;
    // List5's choice: item 1 text 218 with today's stamp, item 2 text 219 without stamp, item 0
    // or none neither.
    void modusWaehlen(int zeile, int item, const QDate& heute) const;
    // "Initial": today's stamp for every lock with a door mode (blanks only count as none).
    void Initial(const QDate& heute) const;

    // Columns 17 and 18 from the file: text 218 for "AA", text 219 for "BB", else none; the
    // stamp as stored (16 characters). Without the file both columns stay.
    void Tuermodus_laden() const;
    // Records 1 to 200: "AA" when the cell is text 218, "BB" for any other text, blanks for
    // none; the lock's serial parts; the stamp trimmed.
    void Tuermodus_speichern(Schreibfehler& fehler) const;
    // One lock's record and row k, as the loader and the writer take and give them.
    void Tuermodus_satzLaden(int k, const QByteArray& satz) const;
    QByteArray Tuermodus_satz(int k) const;

private:
    GridModel& m_g;
    const AppPaths& m_paths;
    const Sprachtexte& m_texte;
};
