#pragma once

#include "guest/Gastoffsetdatei.h"
#include "guest/Gasttimerauswahl.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

class AppPaths;
class GridModel;
struct Sprachtexte;

// The two grids of the guest timer, without widgets: the offset grid FGK42 (rows 1 to 4 =
// offsets 1 to 4 = records 1 to 4 of the offset file; columns 0 number, 1 name, 2 time,
// 3 reference, 4 identifier, hidden) and the selection grid FGK42B (rows 1 to 8 = time slots 1 to
// 8 of the time-slot file; columns 0 number, 1 day, 2 start, 3 end, 4 the mark "X"). The grids
// are the window's working copy of the offset and selection files.
//
// A reference is a copy of the guest start or end time, and the guest card takes an offset
// only while its reference equals one of the two. So the table remembers, per offset, which of
// the two times its reference stands for (chosen in this window, or found equal to one of them),
// and bezuegeNachfuehren moves the references along when the times change.
class Gasttimertabelle {
public:
    static constexpr int Name = 1, Zeit = 2, Bezug = 3, Id = 4; // FGK42
    static constexpr int Tag = 1, Von = 2, Bis = 3, Sel = 4;    // FGK42B
    static constexpr int Slots = Gasttimerauswahl::Eintraege;

    enum class Bezugsart { Unbekannt, Start, Ende };

    Gasttimertabelle(GridModel& fgk42, GridModel& fgk42b, const Sprachtexte& texte);

    // Sizes, widths, row heights, alignments, headers and row numbers of both grids.
    void gridsEinrichten();

    // Gast_Offset_Laden: the offset file, written with its defaults first when it is missing,
    // into rows 1 to 4 as stored. False when the file exists but cannot be read: the rows stay
    // empty and Gast_Offset_Speichern will not write over the file.
    bool Gast_Offset_Laden(const AppPaths& paths);
    bool offsetsGelesen() const { return m_offsetsGelesen; }
    // Gast_Offset_Speichern: `offsets` (rows 1 to 4, as offsets() or nachgefuehrt() give them)
    // into records 1 to 4; refused while the file could not be read.
    bool Gast_Offset_Speichern(const AppPaths& paths, const Gastoffsetdatei::Offsets& offsets,
                               QString* fehler = nullptr) const;
    // Rows 1 to 4 as records.
    Gastoffsetdatei::Offsets offsets() const;
    // Whether rows 1 to 4 hold anything else than when the offsets were loaded.
    bool offsetsGeaendert() const;

    // Zeitfenster_Laden: day text, start and end of time slots 1 to 8 (display only). A day code
    // above 11 ends the reading at that slot; without the file every row shows "OFF", "00:00",
    // "00:00". False when a day code ended the reading so: the window then names the file.
    bool Zeitfenster_Laden(const AppPaths& paths);

    // Gasttimer_Auswahl_Laden: the marks of the selection file; its mode (true = hotel), or
    // nothing when the file is missing (no mark is then changed).
    std::optional<bool> Gasttimer_Auswahl_Laden(const AppPaths& paths);
    // The mode and the marks of rows 1 to 8.
    Gasttimerauswahl::Auswahl auswahl(bool hotel) const;
    // Gasttimer_Auswahl_Speichern: the mode and the marks of rows 1 to 8.
    bool Gasttimer_Auswahl_Speichern(const AppPaths& paths, bool hotel, const QDate& heute, QString* fehler = nullptr) const;
    bool gewaehlt(int zeile) const;
    // The selection toggle of row 1 to 8: "X" in grey at 16 pt, or empty in white at 8 pt.
    void auswahlUmschalten(int zeile);

    // "Löschen": the offset's name empty, its time and reference "00:00"; the identifier stays.
    void loeschen(int zeile);

    // The reference chooser's commit: the time into the reference cell of offset row `zeile`.
    void bezugWaehlen(int zeile, Bezugsart art, const QString& zeit);
    Bezugsart bezugsart(int zeile) const;
    // The guest times change from altStart, altEnde to start, ende (all without blanks around
    // them): a reference chosen as the start (or the end) in this window, or else equal to
    // altStart (or else to altEnde), becomes the new start (or end). Others stay as they are.
    void bezuegeNachfuehren(const QString& altStart, const QString& altEnde, const QString& start, const QString& ende);
    // Rows 1 to 4 as records with their references moved along as bezuegeNachfuehren would move
    // them; the rows stay as they are.
    Gastoffsetdatei::Offsets nachgefuehrt(const QString& altStart, const QString& altEnde, const QString& start,
                                          const QString& ende) const;

private:
    // The reference of offset row `zeile` as it stands for altStart or altEnde (resolved as
    // bezuegeNachfuehren resolves an unknown one).
    Bezugsart bezugFuer(int zeile, const QString& altStart, const QString& altEnde) const;

    GridModel& m_offsets;
    GridModel& m_auswahl;
    const Sprachtexte& m_texte;
    bool m_offsetsGelesen = false;
    Gastoffsetdatei::Offsets m_geladen{}; // rows 1 to 4 as loaded
    std::array<Bezugsart, GastOffset::Anzahl + 1> m_bezug{}; // index = offset row
};
