/*
 * Keeps columns 13 and 14 of the lock grid in step with the station assignment file. The loader
 * reads one 48-byte record per lock through Schlossdatei, shows the stored station name and
 * serial, and colours the name by looking the serial up in the station table. The writer builds
 * each record back from the grid. The choice list offers the named records of the station list,
 * and waehlen puts a chosen record's name and serial into a row. Both loader and writer treat a
 * lock whose serial cell is blank as having no station.
 */
#include "locks/Stationszuordnung.h"

#include "common/CodePage.h"
#include "common/GridModel.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"
#include "link/stations/Adapterliste.h"
#include "link/port/PortZustand.h"
#include "link/stations/Stationen.h"
#include "link/stations/Stationszustand.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlossdatei.h"
#include "locks/Seriennummer.h"
#include "locks/StationZuordnung.h"

using namespace SchlossGitter;

namespace {

// The choice list offers records 1 to 19 only, while Station_lesen accepts any record up to
// Adapterliste::Eintraege.
constexpr int ListenSaetze = 19;
const QColor Dunkelrot(192, 0, 0);
const QColor Navy(0, 0, 128);
const QColor Weiss(255, 255, 255);
const QColor Hellgelb(255, 255, 128);
// Colour of cells filled by a choice from the list in waehlen, together with font size 12.
const QColor Gewaehlt(0, 0, 192);

// A stored field as display text: the part Stationen::Feldtext keeps, converted from Windows-1252.
QString text(const QByteArray& feld)
{
    return CodePage::fromCp1252(Stationen::Feldtext(feld));
}

// Drops trailing blanks only; leading blanks stay, e.g. "ABC  " gives "ABC".
QByteArray ohneEndLeerzeichen(QByteArray b)
{
    while (b.endsWith(' '))
        b.chop(1);
    return b;
}

} // namespace

Stationszuordnung::Stationszuordnung(GridModel& grid, const AppPaths& paths, const Stationszustand& stationen,
                                     const PortZustand& ports)
    : m_g(grid), m_paths(paths), m_stationen(stationen), m_ports(ports)
{
}

QList<Stationszuordnung::Wahl> Stationszuordnung::Stationsliste_laden() const
{
    QList<Wahl> liste;
    const auto stationen = Adapterliste::laden(m_paths);
    if (!stationen)
        return liste;
    for (int r = 1; r <= ListenSaetze; ++r) {
        // Record r is entry r-1; records without a name are skipped, so list positions need not
        // equal record numbers, which is why each item carries satz.
        const Adapterliste::Eintrag& e = (*stationen)[size_t(r - 1)];
        if (Stationen::Feldtext(e.Name).isEmpty())
            continue;
        if (e.Name.startsWith(Stationen::Tischstation))
            liste.append({QStringLiteral(" - "), r});
        else
            liste.append({text(e.Name) + QStringLiteral(" [") + text(e.Serial) + QStringLiteral("]"), r});
    }
    return liste;
}

std::optional<Stationszuordnung::Station> Stationszuordnung::Station_lesen(const AppPaths& paths, int satz)
{
    const auto stationen = Adapterliste::laden(paths);
    // Record numbers outside 1..Eintraege are refused before indexing; the fields are returned
    // raw, without code-page conversion.
    if (!stationen || satz < 1 || satz > Adapterliste::Eintraege)
        return std::nullopt;
    const Adapterliste::Eintrag& e = (*stationen)[size_t(satz - 1)];
    return Station{e.Serial, e.Name};
}

void Stationszuordnung::StationZuordnung_laden()
{
    namespace S = StationZuordnung;
    const auto saetze = Schlossdatei::lesen(m_paths, S::Dateiname, S::Laenge, schloesser(m_g));
    if (!saetze)
        return;
    // QList::value gives 48 NUL bytes for any k past the records read, so every row 1..schloesser
    // still passes through satzLaden.
    for (int k = 1; k <= schloesser(m_g); ++k)
        StationZuordnung_satzLaden(k, saetze->value(k - 1, QByteArray(S::Laenge, '\0'))); // a missing file reads as blank records
}

void Stationszuordnung::StationZuordnung_satzLaden(int k, const QByteArray& s) const
{
    namespace S = StationZuordnung;
    // A lock without serial shows no station, whatever its record holds; the writer gives such a
    // lock 48 blanks, matching this.
    if (m_g.text(k, SerienNr).trimmed().isEmpty()) {
        m_g.setText(k, StationName, QString());
        m_g.setText(k, StationSerial, QString());
        return;
    }
    const QByteArray name = Field::raw(s, S::StationName, S::StationName_Breite);
    const QByteArray serial = Field::raw(s, S::StationSerial, S::StationSerial_Breite);
    m_g.setText(k, StationName, CodePage::fromCp1252(name));
    m_g.setText(k, StationSerial, CodePage::fromCp1252(serial));
    // Dark red on white marks a station the lookup below does not find; it stays unless a row is
    // found.
    m_g.setCellForeColor(k, StationName, Dunkelrot);
    m_g.setCellBackColor(k, StationName, Weiss);
    // Searches the station table for the stored serial, limited by the candidate row
    // letzteKandidatenzeile derives from the port state; a negative result means not found.
    const int j = m_stationen.zeileMitSerial(Stationen::Feldtext(serial), Stationszustand::letzteKandidatenzeile(m_ports));
    if (j >= 0) {
        const StationRec& st = m_stationen.StationTab[size_t(j)];
        // The found name is cut at a NUL within 19 bytes and stripped of trailing blanks, then
        // compared with the stored name as Feldtext gives it; any difference shows light yellow.
        const QByteArray gefunden = ohneEndLeerzeichen(Hilfsroutinen::Bis_Null_Kopieren(st.Name, 19));
        m_g.setCellForeColor(k, StationName, Navy);
        m_g.setCellBackColor(k, StationName, gefunden == Stationen::Feldtext(name) ? Weiss : Hellgelb);
    }
}

void Stationszuordnung::StationZuordnung_speichern(Schreibfehler& fehler) const
{
    Schlossdatei::schreiben(m_paths, StationZuordnung::Dateiname, StationZuordnung::Laenge, schloesser(m_g),
                            [this](int k) { return StationZuordnung_satz(k); }, fehler);
}

QByteArray Stationszuordnung::StationZuordnung_satz(int k) const
{
    namespace S = StationZuordnung;
    // Starts as 48 blanks, which is the whole record for a lock without serial.
    QByteArray s(S::Laenge, ' ');
    const QString serial = m_g.text(k, SerienNr);
    if (!serial.trimmed().isEmpty()) {
        Field::setText(s, S::StationName, S::StationName_Breite, m_g.text(k, StationName));
        Field::setText(s, S::StationSerial, S::StationSerial_Breite, m_g.text(k, StationSerial));
        // The lock's serial parts as teile splits them: the texts between dots, the fourth
        // stopping at a further dot.
        Seriennummer::felderSchreiben(s, S::SN1, Seriennummer::teile(serial));
    }
    return s;
}

void Stationszuordnung::waehlen(int zeile, const Wahl* wahl) const
{
    auto format = [&](int spalte) {
        m_g.setCellFontSize(zeile, spalte, 12);
        m_g.setCellForeColor(zeile, spalte, Gewaehlt);
    };
    // The enrollment station item writes a single blank into the serial cell and leaves the name
    // cell as it is.
    if (wahl && wahl->text == QLatin1String(" - ")) {
        m_g.setText(zeile, StationSerial, QStringLiteral(" "));
        format(StationSerial);
        return;
    }
    // No selection or an unreadable record gives nullopt, and both cells are emptied.
    const auto station = wahl ? Station_lesen(m_paths, wahl->satz) : std::nullopt;
    m_g.setText(zeile, StationName, station ? text(station->Name) : QString());
    m_g.setText(zeile, StationSerial, station ? text(station->Serial) : QString());
    format(StationName);
    format(StationSerial);
}
