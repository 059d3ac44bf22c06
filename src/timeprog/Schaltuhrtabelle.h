#pragma once

#include "common/Zeitgruppen.h"
#include "timeprog/Zeitfenster.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QVector>

class AppPaths;
class GridModel;
struct Schaltuhrart;
struct Sprachtexte;

// The grids of a time switch and its group table, without widgets: the slot grid FGK1 (column
// 0 number, 1 day text, 2 start, 3 end), the group grid FGK3 (0 number, 1 name, 2 slot count,
// 3 mask, 4 identifier; the last two hidden) and the info grid FGK3i (the slots of one group).
// Group row r is entry r - 1 of the shared table (PbGruppen or SbGruppen) and record r of the
// group file. The window keeps table and grid in step through the calls below.
//
// Each slot row also keeps its day code: the code it was read with or chosen by its place in the
// day list. The slot write stores that code, so a day text that does not (or no longer) match the
// day texts cannot change a slot's day.
//
// A slot record with a day code the day texts do not know ends the reading there (its row and the
// rows after it show the set-up's off slot). Those records are kept as the file holds them, each
// one standing for its row until the operator sets the row (a day chosen, a time entered, whatever
// its value); from then on the slot write stores the row as it shows. Kept records that no unknown
// day stands before any more (the operator set that row) are shown in their rows at once and
// stored from there, so a row never shows off while its stored slot is one the reading can show.
class Schaltuhrtabelle {
public:
    static constexpr int Tag = 1, Von = 2, Bis = 3;
    static constexpr int Name = 1, Anzahl = 2, Maske = 3, ID = 4;

    Schaltuhrtabelle(const Schaltuhrart& art, GridModel& fgk1, GridModel& fgk3, GridModel& fgk3i,
                     Zeitgruppen& gruppen, const Sprachtexte& texte);

    const Schaltuhrart& art() const { return m_art; }
    QString slotPfad(const AppPaths& paths) const;
    QString gruppenPfad(const AppPaths& paths) const;

    // Sizes, widths, alignments and header texts of the three grids.
    void gridsEinrichten();

    // Schaltuhr_GridInit: numbers; an empty or "OFF" day becomes the off slot "00:00"-"00:00";
    // a group row without a name loses its name and count.
    void Schaltuhr_GridInit();
    // Zeitfenster_Laden: the slot records into the slot rows. A missing file is created with
    // fifteen off slots; a record never written (past the end of a short file) reads as the off
    // slot; a day code above 11 ends the reading there, and the records from there on are kept.
    // False when it ended so.
    bool Zeitfenster_Laden(const AppPaths& paths);
    // The slot rows whose day, as the file held it when it was read, the switch cannot show (code
    // 11 and above), which no lock takes: the window names them when it opens.
    const QList<int>& unbekannteTage() const { return m_unbekannt; }
    // Zeitfenster_Speichern: the slot rows into their records, then the groups. On failure the
    // path and reason of the file that was not written.
    bool Zeitfenster_Speichern(const AppPaths& paths, QString* pfad = nullptr, QString* fehler = nullptr);
    // The records the save writes now: the slot rows' (in the window's range of the slot file)
    // and the group table's entries 0-7.
    QList<QByteArray> slotSaetze() const;
    QList<QByteArray> gruppenSaetze() const;
    // PbGruppen_Laden / SbGruppen_Laden: the group records into their rows and table entries.
    // With the file missing those entries become never-filled entries, so that the table holds
    // what the grid shows.
    void Gruppen_Laden(const AppPaths& paths);
    // PbGruppen_Speichern / SbGruppen_Speichern: table entries 0-7 as records 1-8.
    bool Gruppen_Speichern(const AppPaths& paths, QString* fehler = nullptr);
    // Rows 1 and 2 of the person switch and their entries: Timer-A and Timer-B.
    void festeGruppenSetzen();

    // Day codes.
    QString tagText(int code) const;
    int tagCode(int slot) const { return m_tag.value(slot); }
    // The day chosen in the day list (its index is the code); off sets the times to "00:00".
    void tagWaehlen(int slot, int code);
    // A start (Von) or end (Bis) time the time editor puts into the slot's cell.
    void zeitEintragen(int slot, int spalte, const QString& text);
    // The slot row stands for a record the reading could not show, kept as stored.
    bool behalten(int slot) const { return !m_behalten.value(slot).isEmpty(); }

    // The slot check list: "Num." (text 354) k " :  " day " [ " start " - " end " ] " for every slot.
    QStringList zeitfensterliste() const;
    // The slot's day is off: it cannot join a group.
    bool slotAus(int slot) const { return tagCode(slot) == 0; }
    // The name of group row r as stored in its entry, without the blanks around it.
    QString gruppenName(int row) const;
    // The mask of group row r as stored in its entry ("X" for each slot in the group).
    QByteArray maske(int row) const;
    // Taking the chosen slots: number, name, mask and count into the entry; count and mask cells.
    // The group's own slots change nothing.
    void slotsUebernehmen(int row, const QVector<bool>& wahl);

    // The name is held by a group row already (blanks around it not counted), or is "-": the
    // lock table and the user window show "-" for no group, so a group of that name would lose
    // its locks and users at their next save.
    bool nameVergeben(const QString& name) const;
    // The name commit: cell and entry get the name; a group without an identifier gets one. The
    // group's own name (blanks around it not counted) leaves an entry with its identifier, and an
    // entry without a name, as it is.
    void nameUebernehmen(int row, const QString& name, const QDateTime& jetzt);

    // Deleting a group row: its cells emptied, the rows sorted, the entries rebuilt from the rows.
    void loeschen(int row);
    // Gruppen_Sortieren: the operator's rows by name (and for persons by count), empty rows last;
    // every group row numbered again.
    void Gruppen_Sortieren();

    // InfoPbS_Anzeigen's part: the slots of group row r into the info grid. The number of rows filled.
    int infoFuellen(int row);

    // The export: slots, group names and counts, and the slots of every group.
    QByteArray csv() const;

private:
    void tagSetzen(int slot, int code);
    void slotZeigen(int slot, const Zeitfenster::Slot& s);
    // The operator set the slot row: its kept record no longer stands for it.
    void gesetzt(int slot);
    Zeitgruppen::Tabelle& tabelle() const;
    QByteArray& eintrag(int row) const;
    QStringList slotZeile(int slot) const;
    QList<int> gruppenSlots(int row) const;

    const Schaltuhrart& m_art;
    GridModel& m_slots;
    GridModel& m_gruppen;
    GridModel& m_info;
    Zeitgruppen& m_tabellen;
    const Sprachtexte& m_texte;
    QVector<int> m_tag; // day code of slot row r at index r
    QVector<QByteArray> m_behalten; // at index r: the record a slot row stands for, as stored (empty: none)
    QList<int> m_unbekannt;         // unbekannteTage()
};
