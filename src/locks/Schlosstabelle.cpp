/*
 * Runs the lock table as a whole. einrichten lays out the 201-row grid; laden fills it from all
 * lock files through four helpers that share the same GridModel; speichern writes everything back
 * and collects the failures; speicherabbild builds the same files' bytes in memory. The row edits
 * (Neu, Loeschen, optionKlicken and the serial and unit setters) change the grid and the
 * m_einheitLeeren marks, and the next speichern turns those marks into unit-record resets. The
 * list entries, the CSV export and dateiformate give the window and other code what they need from
 * the table.
 */
#include "locks/Schlosstabelle.h"

#include "common/AE_Einstellung.h"
#include "common/AppPaths.h"
#include "common/CsvAusgabe.h"
#include "common/Sprachtexte.h"
#include "common/Zeitgruppen.h"
#include "common/ZusatzTexte.h"
#include "link/stations/Adapterliste.h"
#include "link/stations/StationRec.h"
#include "locks/AE_Datei.h"
#include "locks/Schlossdatei.h"
#include "locks/EmiFlag.h"
#include "locks/PrioRec.h"
#include "locks/SbZuordnung.h"
#include "locks/StationZuordnung.h"
#include "locks/TuerModusRec.h"
#include "locks/Tuereinstellung.h"
#include "locks/SchlossGitter.h"
#include "locks/Einheitart.h"
#include "locks/Seriennummer.h"

#include <algorithm>
#include <functional>

using namespace SchlossGitter;

namespace {

// Strich is the " - " placeholder for the unit and time-group cells; Markiert is the pale yellow
// of a marked number cell.
const QString Strich = QStringLiteral(" - ");
const QColor Markiert(255, 255, 192);

} // namespace

Schlosstabelle::Schlosstabelle(GridModel& grid, const AppPaths& paths, const Sprachtexte& texte, Zeitgruppen& gruppen,
                               const Stationszustand& stationen, const PortZustand& ports)
    : m_g(grid), m_paths(paths), m_texte(texte), m_listen(grid, paths, texte), m_zeitgruppen(grid, paths, gruppen),
      m_stationen(grid, paths, stationen, ports), m_gast(grid, paths, texte)
{
}

void Schlosstabelle::einrichten()
{
    // Redraw stays off while the whole grid changes and is turned back on once at the end; every
    // bulk method here does the same.
    m_g.setRedraw(false);
    m_g.setSize(Zeilen, Spalten);
    m_g.setFixedRows(1);
    m_g.setFixedCols(1);
    // Width zero hides columns 3, 14, 16 and 18: the blank column, the station serial, the offset
    // identifier and the door-mode stamp.
    const int breiten[Spalten] = {600, 3100, 2400, 0, 650, 650, 650, 650, 650, 650, 650, 650, 3400, 3400, 0, 3400, 0, 3400, 0};
    for (int c = 0; c < Spalten; ++c)
        m_g.setColWidth(c, breiten[c]);
    // Columns 0 to 9 are centred, and so are the time-group and offset-name columns.
    for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, Zeitgruppe, OffsetName})
        m_g.setColAlignment(c, Qt::AlignCenter);

    // Text columns take their header from the language texts. Picture columns get an icon and,
    // below, a tooltip.
    const std::pair<int, int> kopfTexte[] = {{Nummer, 37}, {Name, 50},       {SerienNr, 51},
                                             {Zeitgruppe, 176}, {StationName, 199}, {OffsetName, 212}, {Tuermodus, 217}};
    for (const auto& [spalte, text] : kopfTexte)
        m_g.setText(0, spalte, m_texte[text]);
    const std::pair<int, int> kopfBilder[] = {{Opt1, Image4},     {Opt1 + 1, Image3}, {Opt1 + 2, Image5}, {Opt1 + 3, Image6},
                                              {Opt5, Image7},     {Prioritaet, Image8}, {Emi, Image12},   {Einheit, Image13}};
    for (const auto& [spalte, bild] : kopfBilder)
        m_g.setCellPicture(0, spalte, bild);
    // A picture says little by itself: each of these columns names its option in a tooltip.
    const std::pair<int, int> kopfTipps[] = {
        {Opt1, ZusatzTexte::SpalteZeitprogramm},       {Opt1 + 1, ZusatzTexte::SpalteFeiertage},
        {Opt1 + 2, ZusatzTexte::SpalteCodeaenderung}, {Opt1 + 3, ZusatzTexte::SpalteSommerzeit},
        {Opt5, ZusatzTexte::SpalteUhrStellen},         {Prioritaet, ZusatzTexte::SpaltePrioritaet},
        {Emi, ZusatzTexte::SpalteEmi},                 {Einheit, ZusatzTexte::SpalteFunkeinheit}};
    for (const auto& [spalte, text] : kopfTipps)
        m_g.setColToolTip(spalte, m_texte[text]);

    m_g.setRowHeight(0, 500);
    for (int k = 1; k <= Schloesser; ++k) {
        // Lock numbers get a leading blank, so row 7 shows " 7".
        m_g.setText(k, Nummer, QStringLiteral(" %1").arg(k));
        m_g.setCellFontSize(k, Nummer, 12);
        m_g.setCellAlignment(k, Nummer, Qt::AlignLeft | Qt::AlignVCenter);
        m_g.setRowHeight(k, 360);
    }
    m_g.setRedraw(true);
}

void Schlosstabelle::laden(int stationenAnzahl)
{
    m_g.setRedraw(false);
    // Columns 1 to 8 are emptied first, so no text from an earlier load is left in a row that a
    // loader skips.
    for (int k = 1; k <= schloesser(m_g); ++k)
        for (int c = Name; c <= Opt5; ++c)
            m_g.setText(k, c, QString());
    // The offsets are loaded before Tuereinstellung_laden, which matches each record's identifier
    // against them.
    GastOffset::Offsets_laden(m_paths, m_offsets);
    m_zeitgruppen.SbGruppen_laden();
    m_zeitgruppen.SbZuordnung_laden();
    // Prioritaet_laden runs before Tuereinstellung_laden. For locks with neither name nor serial,
    // the later call overwrites the stored priority with "3".
    m_listen.Prioritaet_laden();
    m_listen.EmiFlags_laden();
    m_listen.Tuereinstellung_laden(m_offsets);
    m_listen.AE_Typ_laden();
    m_stationsliste = m_stationen.Stationsliste_laden();
    m_stationen.StationZuordnung_laden();
    m_gast.Tuermodus_laden();
    // With fewer than two stations, both station columns are hidden by width zero.
    if (stationenAnzahl < 2) {
        m_g.setColWidth(StationName, 0);
        m_g.setColWidth(StationSerial, 0);
    }
    m_g.setRedraw(true);
}

Schreibfehler Schlosstabelle::speichern()
{
    Schreibfehler fehler;
    // Every writer runs even when an earlier one fails, and all failures collect in fehler.
    m_listen.Tuereinstellung_speichern(fehler);
    m_listen.Prioritaet_speichern(fehler);
    m_listen.EmiFlags_speichern(fehler);
    m_zeitgruppen.SbZuordnung_speichern(fehler);
    m_stationen.StationZuordnung_speichern(fehler);
    m_gast.Tuermodus_speichern(fehler);
    einheitenLeeren(fehler);
    return fehler;
}

Speicherstand::Abbild Schlosstabelle::speicherabbild() const
{
    Speicherstand::Abbild a;
    const int n = schloesser(m_g);
    // Each file's image is its n records joined together, as the writers produce them; records
    // beyond n are not part of it.
    const auto datei = [&](const char* name, const std::function<QByteArray(int)>& satz) {
        a.setzen(Schlossdatei::pfad(m_paths, name), Schlossdatei::saetze(n, satz).join());
    };
    datei(Tuereinstellung::Dateiname, [this](int k) { return Schlosslistendateien::Tuereinstellung_satz(m_g, k); });
    datei(PrioRec::Dateiname, [this](int k) { return Schlosslistendateien::Prioritaet_satz(m_g, k); });
    datei(EmiFlag::Dateiname, [this](int k) { return Schlosslistendateien::EmiFlag_satz(m_g, k); });
    datei(SbZuordnung::Dateiname, [this](int k) { return m_zeitgruppen.SbZuordnung_satz(k); });
    datei(StationZuordnung::Dateiname, [this](int k) { return m_stationen.StationZuordnung_satz(k); });
    datei(TuerModusRec::Dateiname, [this](int k) { return m_gast.Tuermodus_satz(k); });

    // A reset record written over one that holds it already stores nothing new.
    QByteArray leeren;
    // The unit-file entry is not a record image. It is the list of lock numbers still to be reset,
    // each followed by a blank, for example "3 4 9 ".
    if (std::find(m_einheitLeeren.begin(), m_einheitLeeren.end(), true) != m_einheitLeeren.end()) {
        const auto saetze = AE_Datei::lesen(m_paths, 1, Schloesser);
        const QByteArray ruecksetzsatz = AE_Einstellung::Ruecksetzsatz().satz();
        // A marked lock is listed only when its record differs from the reset record, or when
        // AE_Datei::lesen gives no records.
        for (int k = 1; k <= Schloesser; ++k)
            if (m_einheitLeeren[size_t(k)] && (!saetze || (*saetze)[k - 1].satz() != ruecksetzsatz))
                leeren += QByteArray::number(k) + ' ';
    }
    // The entry is set even when no lock is marked; it is then an empty array.
    a.setzen(AE_Datei::pfad(m_paths), leeren);
    return a;
}

void Schlosstabelle::einheitenLeeren(Schreibfehler& fehler)
{
    // One write per run of marked locks; a run that is not written stays marked for the next save.
    QString grund;
    // Marked locks are handled in runs. With locks 3, 4 and 5 marked and 6 not, one
    // AE_Satz_loeschen call resets 3 to 5.
    for (int von = 1; von <= Schloesser; ++von) {
        if (!m_einheitLeeren[size_t(von)])
            continue;
        int bis = von;
        while (bis < Schloesser && m_einheitLeeren[size_t(bis + 1)])
            ++bis;
        // Once a run has failed, no further run is tried. grund keeps that first reason, and every
        // later run stays marked.
        if (grund.isEmpty() && AE_Datei::AE_Satz_loeschen(m_paths, von, bis, &grund)) {
            for (int k = von; k <= bis; ++k)
                m_einheitLeeren[size_t(k)] = false;
        } else if (grund.isEmpty()) {
            // A failed call that gives no reason still needs a non-empty grund, so that fehler
            // gets an entry and the later runs are skipped.
            grund = QStringLiteral("cannot be written");
        }
        // Setting von to bis makes the loop's ++von start just after the run that was handled.
        von = bis;
    }
    if (!grund.isEmpty())
        fehler.add(AE_Datei::pfad(m_paths), grund);
}

bool Schlosstabelle::einheitWirdGeleert(int zeile) const
{
    // Rows outside 1 to 200 are never marked.
    return zeile >= 1 && zeile <= Schloesser && m_einheitLeeren[size_t(zeile)];
}

QStringList Schlosstabelle::List1_Eintraege()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
}

QStringList Schlosstabelle::List4_Eintraege() const
{
    // The identifier beside each name: the offsets of a new offset file are all named "OFF".
    QStringList liste{QStringLiteral("-")};
    for (const GastOffset::Eintrag& e : m_offsets) {
        const QString name = e.Name.trimmed();
        const QString id = QLatin1Char('(') + e.Id.trimmed() + QLatin1Char(')');
        // Item 0 is "-", so item i names offset i - 1. An offset without a name shows only its
        // bracketed identifier, "(7)"; one with a name shows "name  (7)", with two blanks.
        liste << (name.isEmpty() ? id : name + QStringLiteral("  ") + id);
    }
    return liste;
}

QStringList Schlosstabelle::List5_Eintraege() const
{
    // The order matters: modusWaehlen reads item 1 as text 218 and item 2 as text 219.
    return {QStringLiteral("-"), m_texte[218], m_texte[219]};
}

void Schlosstabelle::zeilenVorgaben(int zeile)
{
    // Columns 1 to 8 and 13 to 18 are emptied. Option pictures are not set here, so Neu sets them
    // itself and Loeschen leaves them as they were.
    for (int c = Name; c <= Opt5; ++c)
        m_g.setText(zeile, c, QString());
    m_g.setText(zeile, Prioritaet, QStringLiteral("3"));
    for (int c = StationName; c <= Tuerstempel; ++c)
        m_g.setText(zeile, c, QString());
    m_g.setCellPicture(zeile, Emi, Image11);
    m_g.setText(zeile, Einheit, Strich);
    m_g.setText(zeile, Zeitgruppe, Strich);
}

void Schlosstabelle::Neu()
{
    m_g.setRedraw(false);
    for (int k = 1; k <= Schloesser; ++k) {
        zeilenVorgaben(k);
        for (int c = Opt1; c <= Opt5; ++c)
            m_g.setCellPicture(k, c, Image9);
        prioritaetFormat(m_g, k);
        // Every lock is marked, so the next save also resets its unit record.
        m_einheitLeeren[size_t(k)] = true;
    }
    m_g.setRedraw(true);
}

bool Schlosstabelle::Loeschen(int von, int bis)
{
    // The range is clamped to 1 to 200. A range wholly outside it, or one with von after bis,
    // changes nothing and returns false.
    von = std::max(von, 1);
    bis = std::min(bis, int(Schloesser));
    if (bis < von)
        return false;
    m_g.setRedraw(false);
    for (int k = von; k <= bis; ++k) {
        zeilenVorgaben(k);
        m_einheitLeeren[size_t(k)] = true;
    }
    m_g.setRedraw(true);
    return true;
}

void Schlosstabelle::optionKlicken(int zeile, int spalte)
{
    const int bild = m_g.cellPicture(zeile, spalte);
    // Option cells toggle between on and off, and a cell showing neither becomes on. An EMI cell
    // toggles only when it is not marked not available. Other columns are ignored.
    if (spalte >= Opt1 && spalte <= Opt5)
        m_g.setCellPicture(zeile, spalte, bild == Image9 ? Image10 : Image9);
    else if (spalte == Emi && bild != Image11)
        m_g.setCellPicture(zeile, spalte, bild == Image9 ? Image10 : Image9);
}

void Schlosstabelle::seriennummerEintragen(int zeile, const QStringList& boxen, bool emi)
{
    // The serial text is the boxes joined with dots: boxes A, B and C give "A.B.C".
    m_g.setText(zeile, SerienNr, boxen.join(QLatin1Char('.')));
    // The EMI cell changes only when emi is set, and then becomes either not available or off,
    // never on.
    if (emi)
        m_g.setCellPicture(zeile, Emi, Seriennummer::emiNichtVerfuegbar(Seriennummer::wert(boxen)) ? Image11 : Image10);
}

void Schlosstabelle::einheitEintragen(int zeile, const QString& sn, const QByteArray& art, quint32 wert)
{
    // The unit selection wrote the lock's record: a reset before it is over for that record.
    if (zeile >= 1 && zeile <= Schloesser)
        m_einheitLeeren[size_t(zeile)] = false;
    m_g.setText(zeile, SerienNr, sn);
    einheitartEintragen(zeile, art);
    // Unlike in seriennummerEintragen, the EMI cell is always reset here from the unit's value.
    m_g.setCellPicture(zeile, Emi, Seriennummer::emiNichtVerfuegbar(wert) ? Image11 : Image10);
}

void Schlosstabelle::einheitartEintragen(int zeile, const QByteArray& art)
{
    // The attached-unit window (or the unit selection) wrote the lock's record.
    if (zeile >= 1 && zeile <= Schloesser)
        m_einheitLeeren[size_t(zeile)] = false;
    m_g.setText(zeile, Einheit, Einheitart::kurz(m_texte, art));
}

bool Schlosstabelle::nameVergeben(const QString& name) const
{
    // The search covers all 200 rows, not only the rows schloesser counts, and compares exactly,
    // blanks included.
    for (int k = 1; k <= Schloesser; ++k)
        if (m_g.text(k, Name) == name)
            return true;
    return false;
}

void Schlosstabelle::nummerMarkieren(int zeile)
{
    m_g.setCellUnderline(zeile, Nummer, true);
    m_g.setCellBackColor(zeile, Nummer, Markiert);
}

void Schlosstabelle::nameFrieren()
{
    m_g.setRedraw(false);
    // The name column becomes fixed together with the number column, and its cells are painted
    // white over all 200 rows.
    m_g.setFixedCols(2);
    m_g.setBackColorRange(1, Name, Schloesser, Name, Qt::white);
    m_g.setRedraw(true);
}

void Schlosstabelle::nameFreigeben()
{
    // Only the number column stays fixed again; the white background set by nameFrieren remains.
    m_g.setFixedCols(1);
}

QList<Dateipruefung::Format> Schlosstabelle::dateiformate(const AppPaths& paths)
{
    auto datei = [&paths](const char* name) { return paths.datFile(QString::fromLatin1(name)); };
    // The third value is the record count where one applies; the EMI file and the unit file carry
    // none.
    constexpr int Ganz = Schloesser; // written whole by every save
    return {{datei(Tuereinstellung::Dateiname), Tuereinstellung::Laenge, Ganz},
            {datei(PrioRec::Dateiname), PrioRec::Laenge, Ganz},
            {datei(EmiFlag::Dateiname), EmiFlag::Laenge},          // blanked record by record
            {datei(SbZuordnung::Dateiname), SbZuordnung::Laenge, Ganz},
            {datei(StationZuordnung::Dateiname), StationZuordnung::Laenge, Ganz},
            {datei(TuerModusRec::Dateiname), TuerModusRec::Laenge, Ganz},
            {datei(AE_Einstellung::Dateiname), AE_Einstellung::Laenge}, // written record by record
            {datei(SbGruppe::Dateiname), SbGruppe::Laenge, Zeitgruppen::Eintraege},
            {datei(GastOffset::Dateiname), GastOffset::Laenge, GastOffset::Anzahl},
            {Adapterliste::pfad(paths), StationRec::Laenge, Adapterliste::Eintraege}};
}

QByteArray Schlosstabelle::csv() const
{
    auto t = [this](int n) { return m_texte[n]; };
    QByteArray inhalt = CsvAusgabe::zeile({t(50), t(51), QStringLiteral("-"), t(234), t(235), t(236), t(237), t(238),
                                           t(239), QStringLiteral("EMI"), QStringLiteral("ZEV"), t(226), t(227)});
    // Rows follow the locks the grid holds, so a smaller grid gives fewer lines.
    for (int k = 1; k <= schloesser(m_g); ++k) {
        QStringList felder{m_g.text(k, Name), m_g.text(k, SerienNr), m_g.text(k, Leer)};
        for (int c = Opt1; c <= Opt5; ++c)
            felder << QString(QChar(alsZeichen(m_g, k, c)));
        felder << m_g.text(k, Prioritaet) << QString(QChar(alsZeichen(m_g, k, Emi))) << m_g.text(k, Einheit);
        inhalt += CsvAusgabe::zeile(felder);
    }
    return inhalt;
}
