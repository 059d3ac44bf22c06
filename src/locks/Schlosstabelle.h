#pragma once

#include "common/Dateipruefung.h"
#include "common/GridModel.h"
#include "common/Speicherstand.h"
#include "locks/GastOffset.h"
#include "locks/SchlossGitter.h"
#include "locks/Gastzuordnung.h"
#include "locks/Schlosslistendateien.h"
#include "locks/Schreibfehler.h"
#include "locks/Stationszuordnung.h"
#include "locks/Zeitgruppenzuordnung.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <array>

class AppPaths;
struct PortZustand;
struct Sprachtexte;
struct Stationszustand;
struct Zeitgruppen;

// The lock table without widgets: the grid FGK12 (rows 1 to 200 = locks 1 to 200, the columns of
// SchlossGitter) and its per-lock files, loaded into the grid when the window opens and written
// from it on "Speichern". Loading and saving go over the locks the grid holds: all 200 once
// einrichten has sized it; a grid cut to the first n locks reads and writes their records alone.
// While the window is open the grid is the working copy: nothing is written before the save,
// also not by the resets of rows.
class Schlosstabelle {
public:
    Schlosstabelle(GridModel& grid, const AppPaths& paths, const Sprachtexte& texte, Zeitgruppen& gruppen,
                   const Stationszustand& stationen, const PortZustand& ports);

    GridModel& grid() const { return m_g; }

    // The grid's set-up: size, widths, alignments, headers, lock numbers " 1" to " 200".
    void einrichten();
    // The loading: names to options emptied, then the guest offsets, the lock time groups, the
    // group assignment, priorities, EMI flags, the lock list, the unit kinds, the station list,
    // the station assignment and the door modes, in this order. The station columns are hidden
    // with fewer than two stations.
    void laden(int stationenAnzahl);
    // The save sequence: lock list, priorities, EMI flags, group assignment, station assignment,
    // door modes, then the unit-settings records of the rows reset ("Neu", "Löschen"); each runs
    // even when an earlier one failed. The files not written.
    Schreibfehler speichern();
    // What the save sequence would write now, each file by its path: the records 1 to n of the six
    // files it writes from the grid, and the unit-settings records it would blank that do not hold
    // the blank record yet (by their lock numbers: nothing when there are none).
    Speicherstand::Abbild speicherabbild() const;

    // The choice lists.
    static QStringList List1_Eintraege(); // "1" to "5"
    QStringList List3_Eintraege() const { return m_zeitgruppen.List3_Eintraege(); }
    const QList<Stationszuordnung::Wahl>& List2_Eintraege() const { return m_stationsliste; }
    QStringList List4_Eintraege() const;  // "-" and the four offsets: "name  (identifier)"
    QStringList List5_Eintraege() const;  // "-", text 218, text 219

    // "Neu": every lock row to the row defaults. Only the grid changes: the next save writes the
    // EMI flags from the grid and blanks the unit-settings records of all 200 locks (their attached
    // units), so leaving without saving keeps every file as it was.
    void Neu();
    // "Löschen": rows von..bis reset (names to options emptied, priority "3", station, offset
    // and door mode emptied, EMI not available, unit and group " - "). Only the grid changes, as
    // with "Neu": the next save writes their EMI flags from the grid and blanks their
    // unit-settings records. False when no row lies in the range.
    bool Loeschen(int von, int bis);
    // A click on an option (columns 4 to 8: on and off) or the EMI cell (on and off; not
    // available stays).
    void optionKlicken(int zeile, int spalte);
    // The serial boxes' texts joined by "." into the serial cell; with `emi` the EMI cell by the
    // serial's range (not available or off).
    void seriennummerEintragen(int zeile, const QStringList& boxen, bool emi);
    // A unit learned by radio for lock `zeile` (the unit selection): its serial text, the first
    // letters of its kind's text in the unit column, and the EMI cell by the serial's range (not
    // available or off).
    void einheitEintragen(int zeile, const QString& sn, const QByteArray& art, quint32 wert);
    // The unit column of lock `zeile` for kind `art` (the attached-unit window's save).
    void einheitartEintragen(int zeile, const QByteArray& art);
    // Whether the next save blanks lock `zeile`'s unit-settings record ("Neu" or "Löschen", and no
    // unit window wrote the record since).
    bool einheitWirdGeleert(int zeile) const;
    // The name is held by a lock row (exactly, case and blanks counting).
    bool nameVergeben(const QString& name) const;
    // The lock-number cell of a row whose list was opened: underlined on light yellow.
    void nummerMarkieren(int zeile);
    // The name column kept in view while the grid scrolls (white like the other cells), or given
    // back.
    void nameFrieren();
    void nameFreigeben();

    // The CSV export: header line and one line per lock, each ended by a carriage return.
    QByteArray csv() const;

    // The files the table reads with the formats their lengths must fit: the per-lock files the
    // table always writes whole (200 records), those written a record at a time, the lock time
    // groups, the guest offsets and the station list.
    static QList<Dateipruefung::Format> dateiformate(const AppPaths& paths);

    Zeitgruppenzuordnung& zeitgruppen() { return m_zeitgruppen; }
    Stationszuordnung& stationen() { return m_stationen; }
    Gastzuordnung& gast() { return m_gast; }
    const GastOffset::Tabelle& offsets() const { return m_offsets; }

private:
    void zeilenVorgaben(int zeile);
    // The unit-settings records of the rows reset, blanked; the marks kept for those not written.
    void einheitenLeeren(Schreibfehler& fehler);

    GridModel& m_g;
    const AppPaths& m_paths;
    const Sprachtexte& m_texte;
    Schlosslistendateien m_listen;
    Zeitgruppenzuordnung m_zeitgruppen;
    Stationszuordnung m_stationen;
    Gastzuordnung m_gast;
    GastOffset::Tabelle m_offsets; // OffsetTab
    QList<Stationszuordnung::Wahl> m_stationsliste;
    // Locks 1 to 200 (index 0 unused) whose unit-settings record the next save blanks.
    std::array<bool, SchlossGitter::Schloesser + 1> m_einheitLeeren{};
};
