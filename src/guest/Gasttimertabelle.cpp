/*
 * Keeps the guest timer's two grids as the window's working copy of the files. Gast_Offset_Laden
 * fills the offset rows and stores them in m_geladen for offsetsGeaendert. m_bezug remembers per
 * row whether a reference stands for the guest start or the guest end, and nachgefuehrt and
 * bezuegeNachfuehren rewrite references from it when those times change. The selection grid gets
 * its time slots from the time-slot file and its "X" marks from the selection file. Loading a mark
 * and the operator's toggle both go through auswahlUmschalten, and saving writes what offsets(),
 * nachgefuehrt() or auswahl() return.
 */
#include "guest/Gasttimertabelle.h"

#include "common/AppPaths.h"
#include "common/GridModel.h"
#include "common/Hilfsroutinen.h"
#include "common/Leerzeichen.h"
#include "common/Speichergrund.h"
#include "common/Sprachtexte.h"
#include "timeprog/Zeitfenster.h"

namespace {

// Time and reference of a cleared offset, and start and end of every slot when the time-slot file
// is missing.
const QString NullZeit = QStringLiteral("00:00");
const QColor Markgrau(0x80, 0x80, 0x80);

// Row 0 and column 0 stay fixed, columns 0 to `zentriert` are centred, and column 0 of rows 1 to
// zeilen - 1 holds the row number. Example: zeilen 5 numbers rows 1 to 4.
void einrichten(GridModel& g, int zeilen, const QList<int>& breiten, int zentriert)
{
    g.setSize(zeilen, int(breiten.size()));
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setDefaultRowHeight(350);
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, breiten[c]);
    for (int c = 0; c <= zentriert; ++c)
        g.setColAlignment(c, Qt::AlignCenter);
    for (int r = 1; r < zeilen; ++r)
        g.setText(r, 0, QString::number(r));
}

} // namespace

Gasttimertabelle::Gasttimertabelle(GridModel& fgk42, GridModel& fgk42b, const Sprachtexte& texte)
    : m_offsets(fgk42), m_auswahl(fgk42b), m_texte(texte)
{
}

void Gasttimertabelle::gridsEinrichten()
{
    m_offsets.setRedraw(false);
    // One header row plus the four offsets. The identifier column has width 0, which keeps it
    // hidden, and columns 0 to Bezug are centred.
    einrichten(m_offsets, GastOffset::Anzahl + 1, {550, 2400, 1500, 1500, 0}, Bezug);
    const int kopf[] = {37, 42, 56, 211};
    for (int c = 0; c < 4; ++c)
        m_offsets.setText(0, c, m_texte[kopf[c]]);
    m_offsets.setRedraw(true);

    m_auswahl.setRedraw(false);
    // Header row plus slots 1 to 8; all five columns are centred because Sel is the last one.
    einrichten(m_auswahl, Slots + 1, {550, 2400, 1500, 1500, 550}, Sel);
    const int kopfB[] = {37, 92, 93, 94};
    for (int c = 0; c < 4; ++c)
        m_auswahl.setText(0, c, m_texte[kopfB[c]]);
    // The mark column's header is the fixed text "Sel", the same in every language.
    m_auswahl.setText(0, Sel, QStringLiteral("Sel"));
    m_auswahl.setRedraw(true);
}

// --- offsets ---

bool Gasttimertabelle::Gast_Offset_Laden(const AppPaths& paths)
{
    Gastoffsetdatei::anlegen(paths); // a failure shows at the save
    const auto offsets = GastOffset::laden(paths);
    m_offsetsGelesen = offsets.has_value();
    // Every load forgets which time each reference stood for, so references are resolved again by
    // comparing them with the guest times.
    m_bezug.fill(Bezugsart::Unbekannt);
    // Set before the read so that, when the read fails, offsetsGeaendert compares the rows with
    // themselves and reports no change.
    m_geladen = this->offsets();
    if (!offsets)
        return false;
    m_offsets.setRedraw(false);
    for (int r = 1; r <= GastOffset::Anzahl; ++r) {
        const GastOffset::Gast_Offset& o = (*offsets)[size_t(r - 1)];
        m_offsets.setText(r, Name, o.Name);
        m_offsets.setText(r, Zeit, o.Zeit);
        m_offsets.setText(r, Bezug, o.Bezug);
        m_offsets.setText(r, Id, o.Id);
    }
    m_offsets.setRedraw(true);
    m_geladen = *offsets;
    return true;
}

Gastoffsetdatei::Offsets Gasttimertabelle::offsets() const
{
    Gastoffsetdatei::Offsets o;
    for (int r = 1; r <= GastOffset::Anzahl; ++r)
        o[size_t(r - 1)] = {m_offsets.text(r, Name), m_offsets.text(r, Zeit), m_offsets.text(r, Bezug), m_offsets.text(r, Id)};
    return o;
}

bool Gasttimertabelle::offsetsGeaendert() const
{
    const Gastoffsetdatei::Offsets jetzt = offsets();
    for (size_t i = 0; i < jetzt.size(); ++i)
        if (GastOffset::satzBilden(jetzt[i]) != GastOffset::satzBilden(m_geladen[i]))
            return true;
    return false;
}

bool Gasttimertabelle::Gast_Offset_Speichern(const AppPaths& paths, const Gastoffsetdatei::Offsets& offsets,
                                             QString* fehler) const
{
    // Also false when Gast_Offset_Laden has never run, because m_offsetsGelesen starts false.
    if (!m_offsetsGelesen) {
        // The rows do not hold the file's offsets: writing them would lose the identifiers.
        if (fehler)
            *fehler = Speichergrund::unlesbar();
        return false;
    }
    return Gastoffsetdatei::speichern(paths, offsets, fehler);
}

void Gasttimertabelle::loeschen(int zeile)
{
    // Row 0 is the header, so only offset rows 1 to 4 are cleared.
    if (zeile < 1 || zeile > GastOffset::Anzahl)
        return;
    m_offsets.setText(zeile, Name, QString());
    m_offsets.setText(zeile, Zeit, NullZeit);
    m_offsets.setText(zeile, Bezug, NullZeit);
    // A cleared reference no longer follows the start or end time, unless it is later found equal
    // to one of them.
    m_bezug[size_t(zeile)] = Bezugsart::Unbekannt;
}

void Gasttimertabelle::bezugWaehlen(int zeile, Bezugsart art, const QString& zeit)
{
    if (zeile < 1 || zeile > GastOffset::Anzahl)
        return;
    m_offsets.setText(zeile, Bezug, zeit);
    m_bezug[size_t(zeile)] = art;
}

Gasttimertabelle::Bezugsart Gasttimertabelle::bezugsart(int zeile) const
{
    return zeile >= 1 && zeile <= GastOffset::Anzahl ? m_bezug[size_t(zeile)] : Bezugsart::Unbekannt;
}

Gasttimertabelle::Bezugsart Gasttimertabelle::bezugFuer(int zeile, const QString& altStart, const QString& altEnde) const
{
    // No range check here: only the loops below call it, always with rows 1 to 4. Index 0 of
    // m_bezug is never used.
    const Bezugsart art = m_bezug[size_t(zeile)];
    if (art != Bezugsart::Unbekannt)
        return art;
    // As the guest card reads a reference: the start time first.
    const QString bezug = Leerzeichen::beide(m_offsets.text(zeile, Bezug));
    // When both old times are equal, the start wins. Example: altStart and altEnde both "08:00"
    // and reference "08:00" give Start.
    return bezug == altStart ? Bezugsart::Start : bezug == altEnde ? Bezugsart::Ende : Bezugsart::Unbekannt;
}

void Gasttimertabelle::bezuegeNachfuehren(const QString& altStart, const QString& altEnde, const QString& start,
                                          const QString& ende)
{
    const Gastoffsetdatei::Offsets neu = nachgefuehrt(altStart, altEnde, start, ende);
    for (int r = 1; r <= GastOffset::Anzahl; ++r) {
        // The kind is stored before the cell takes the new time. A row found equal to altStart
        // therefore stays Start and keeps following later changes, even though its text no longer
        // matches the old time.
        m_bezug[size_t(r)] = bezugFuer(r, altStart, altEnde);
        // A row that resolves to Unbekannt gets its own reference back unchanged from
        // nachgefuehrt.
        m_offsets.setText(r, Bezug, neu[size_t(r - 1)].Bezug);
    }
}

Gastoffsetdatei::Offsets Gasttimertabelle::nachgefuehrt(const QString& altStart, const QString& altEnde,
                                                        const QString& start, const QString& ende) const
{
    // Starts from the grid as it stands, so names, times and identifiers are the current rows.
    Gastoffsetdatei::Offsets o = offsets();
    for (int r = 1; r <= GastOffset::Anzahl; ++r) {
        // Example: reference "18:00", altEnde "18:00" and ende "20:00" give Ende, so the record's
        // reference becomes "20:00".
        const Bezugsart art = bezugFuer(r, altStart, altEnde);
        if (art == Bezugsart::Start)
            o[size_t(r - 1)].Bezug = start;
        else if (art == Bezugsart::Ende)
            o[size_t(r - 1)].Bezug = ende;
    }
    return o;
}

// --- time slots and selection ---

bool Gasttimertabelle::Zeitfenster_Laden(const AppPaths& paths)
{
    bool ganz = true;
    m_auswahl.setRedraw(false);
    // A missing time-slot file is not an error: every row shows "OFF" and the result stays true.
    if (!Hilfsroutinen::Datei_Existiert(Zeitfenster::pfad(paths))) {
        for (int r = 1; r <= Slots; ++r) {
            m_auswahl.setText(r, Tag, QStringLiteral("OFF"));
            m_auswahl.setText(r, Von, NullZeit);
            m_auswahl.setText(r, Bis, NullZeit);
        }
    } else if (const auto gelesen = Zeitfenster::lesen(paths, 1, Slots)) {
        for (int r = 1; r <= gelesen->size(); ++r) {
            const Zeitfenster::Slot& s = gelesen->at(r - 1);
            // Day codes from Zeitfenster::TagCodes up show an empty day cell instead of indexing
            // past the weekday texts.
            m_auswahl.setText(r, Tag, s.tag < Zeitfenster::TagCodes ? m_texte.WochentagText[size_t(s.tag)] : QString());
            m_auswahl.setText(r, Von, s.von);
            m_auswahl.setText(r, Bis, s.bis);
        }
        // Fewer slots than 8 means the reading stopped early. Example: 5 slots read leave rows 6
        // to 8 as they were and return false.
        ganz = gelesen->size() == Slots;
    }
    m_auswahl.setRedraw(true);
    return ganz;
}

std::optional<bool> Gasttimertabelle::Gasttimer_Auswahl_Laden(const AppPaths& paths)
{
    const auto a = Gasttimerauswahl::laden(paths);
    if (!a)
        return std::nullopt;
    m_auswahl.setRedraw(false);
    for (int r = 1; r <= Slots; ++r)
        if (a->Gewaehlt[size_t(r - 1)] != gewaehlt(r))
            auswahlUmschalten(r);
    m_auswahl.setRedraw(true);
    // The mode goes back to the caller; the table itself does not keep it.
    return a->Hotel;
}

Gasttimerauswahl::Auswahl Gasttimertabelle::auswahl(bool hotel) const
{
    Gasttimerauswahl::Auswahl a;
    a.Hotel = hotel;
    for (int r = 1; r <= Slots; ++r)
        a.Gewaehlt[size_t(r - 1)] = gewaehlt(r);
    return a;
}

bool Gasttimertabelle::Gasttimer_Auswahl_Speichern(const AppPaths& paths, bool hotel, const QDate& heute,
                                                   QString* fehler) const
{
    return Gasttimerauswahl::speichern(paths, auswahl(hotel), heute, fehler);
}

bool Gasttimertabelle::gewaehlt(int zeile) const
{
    // Blanks around the cell text are ignored, and any text other than "X" counts as unmarked.
    return Leerzeichen::beide(m_auswahl.text(zeile, Sel)) == QLatin1String("X");
}

void Gasttimertabelle::auswahlUmschalten(int zeile)
{
    if (zeile < 1 || zeile > Slots)
        return;
    if (gewaehlt(zeile)) {
        m_auswahl.setText(zeile, Sel, QString());
        m_auswahl.setCellForeColor(zeile, Sel, Qt::white);
        m_auswahl.setCellFontSize(zeile, Sel, 8);
    } else {
        m_auswahl.setText(zeile, Sel, QStringLiteral("X"));
        m_auswahl.setCellForeColor(zeile, Sel, Markgrau);
        m_auswahl.setCellFontSize(zeile, Sel, 16);
    }
}
