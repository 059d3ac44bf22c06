#pragma once

#include "locks/SchlossGitter.h"

#include <QByteArray>
#include <QStringList>

class AppPaths;
class GridModel;
struct Schreibfehler;
struct Zeitgruppen;

// The lock time group of every lock (column 12 of the lock grid) and its file SBSCLKZU.SB1: a
// lock keeps its group by the group's identifier, so a group renamed in the lock time switch
// keeps its locks. The groups themselves are the shared table SbGruppen (slots 0 to 7), of which
// the lock table reads slots 0 to 4 from TIMGRP44T8_S.SBS when it opens.
//
// Column 12 holds "-" or " - " for no group, or a group's name: as stored (40 characters) when
// loaded, without leading blanks when chosen from List3. Saving finds the identifier by the name
// with its leading blanks removed, compared with all 40 characters of each slot's name.
//
// A stored identifier that names no slot (the group file is missing or cannot be read, or the
// group was deleted in the lock time switch) shows "-" and is kept: the save writes the lock's
// record back as stored for as long as the cell shows the loader's "-". A choice from List3 or a
// row reset (" - " or a name) replaces it.
class Zeitgruppenzuordnung {
public:
    Zeitgruppenzuordnung(GridModel& grid, const AppPaths& paths, Zeitgruppen& gruppen);

    // Records 1 to 5 of the group file into slots 0 to 4, whole; slots 5 to 7 stay. Without the
    // file (or when it cannot be read) SbGruppen keeps what it holds.
    void SbGruppen_laden();
    // Column 12 of every lock: the name of the first slot whose identifier equals the stored one
    // (blanks around both dropped), else "-" (an identifier that names no slot kept). Without the
    // file every lock shows "-".
    void SbZuordnung_laden();
    // Records 1 to 200: the kept record while the cell shows "-", else the ID of the first
    // slot with an identifier whose name, as a cell shows it and without leading blanks, is the
    // cell's ("-" for none); Name the cell's text cut or padded to 40.
    void SbZuordnung_speichern(Schreibfehler& fehler) const;
    // One lock's record and row k, as the loader and the writer take and give them (the
    // loader's handling of a missing file aside).
    void SbZuordnung_satzLaden(int k, const QByteArray& satz);
    QByteArray SbZuordnung_satz(int k) const;

    // The choices of List3: " - ", then the names of slots 0 to 6 without leading blanks.
    QStringList List3_Eintraege() const;

private:
    GridModel& m_g;
    const AppPaths& m_paths;
    Zeitgruppen& m_gruppen;
    // Lock k's record as stored when its identifier names no slot; empty otherwise. Entry 0 unused.
    QList<QByteArray> m_behalten = QList<QByteArray>(SchlossGitter::Schloesser + 1);
};
