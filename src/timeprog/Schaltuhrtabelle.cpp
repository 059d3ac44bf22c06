/*
 * Holds the content of one time switch and mirrors it into the three grid models it is given. That
 * content is the slot records of the shared time-slot file and the group entries of the
 * Zeitgruppen table chosen by the Schaltuhrart's member pointer. Editing methods update a grid
 * cell and its entry together, so slotSaetze and gruppenSaetze can rebuild the files' records at
 * any time, for saving or for comparison. Slot records the reading could not show are kept byte
 * for byte in m_behalten and written back unchanged until the operator sets a slot. Groups are
 * addressed by 1-based grid row, and entries are clamped into the table's range.
 */
#include "timeprog/Schaltuhrtabelle.h"

#include "common/AppPaths.h"
#include "common/CodePage.h"
#include "common/CsvAusgabe.h"
#include "common/FileStore.h"
#include "common/GridModel.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"
#include "common/Sprachtexte.h"
#include "common/ZusatzTexte.h"
#include "timeprog/Gruppenkennung.h"
#include "common/Satzbereich.h"
#include "timeprog/Schaltuhrart.h"
#include "timeprog/Zeilensortierung.h"
#include "timeprog/Zeitfenster.h"

#include <algorithm>

namespace {

// The times an off slot shows.
const QString NullZeit = QStringLiteral("00:00");

// The text without the blanks it begins with.
QString ohneFuehrendeLeerzeichen(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

// A number held as text: its leading decimal digits (none gives 0).
int fuehrendeZahl(const QString& text)
{
    int n = 0;
    for (const QChar c : text) {
        if (!c.isDigit() || n > 99999)
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// The field's raw bytes decoded as cp1252.
QString feldText(const QByteArray& satz, int offset, int breite)
{
    return CodePage::fromCp1252(Field::raw(satz, offset, breite));
}

} // namespace

// m_tag and m_behalten have slotZahl + 1 entries so the slot number is the index; entry 0 is
// unused.
Schaltuhrtabelle::Schaltuhrtabelle(const Schaltuhrart& art, GridModel& fgk1, GridModel& fgk3, GridModel& fgk3i,
                                   Zeitgruppen& gruppen, const Sprachtexte& texte)
    : m_art(art), m_slots(fgk1), m_gruppen(fgk3), m_info(fgk3i), m_tabellen(gruppen), m_texte(texte),
      m_tag(art.slotZahl + 1, 0), m_behalten(art.slotZahl + 1)
{
}

QString Schaltuhrtabelle::slotPfad(const AppPaths& paths) const
{
    return Zeitfenster::pfad(paths);
}

QString Schaltuhrtabelle::gruppenPfad(const AppPaths& paths) const
{
    return paths.datFile(QString::fromLatin1(m_art.layout.dateiname));
}

Zeitgruppen::Tabelle& Schaltuhrtabelle::tabelle() const
{
    // Through the member pointer: PbGruppen for Person, SbGruppen for Schloss.
    return m_tabellen.*(m_art.tabelle);
}

QByteArray& Schaltuhrtabelle::eintrag(int row) const
{
    // Rows 0 and below map to the first entry and rows past Eintraege to the last, so row 0 and
    // row 1 share an entry.
    return tabelle()[size_t(std::clamp(row - 1, 0, Zeitgruppen::Eintraege - 1))];
}

void Schaltuhrtabelle::gridsEinrichten()
{
    // Each grid gets one fixed row and one fixed column. Columns 0 to `zentriert` are centred, and
    // headers are set only for as many columns as `kopf` lists.
    auto einrichten = [&](GridModel& g, int zeilen, const QList<int>& breiten, const QList<int>& kopf, int zentriert) {
        g.setRedraw(false);
        g.setSize(zeilen, int(breiten.size()));
        g.setFixedRows(1);
        g.setFixedCols(1);
        for (int c = 0; c < g.cols(); ++c)
            g.setColWidth(c, breiten[c]);
        for (int c = 0; c <= zentriert; ++c)
            g.setColAlignment(c, Qt::AlignCenter);
        for (int c = 0; c < int(kopf.size()); ++c)
            g.setText(0, c, m_texte[kopf[c]]);
        g.setRedraw(true);
    };
    const QList<int> slotBreiten{m_art.spalte0, 2400, 1500, 1500};
    const QList<int> slotKopf{37, 92, 93, 94};
    einrichten(m_slots, m_art.slotZahl + 1, slotBreiten, slotKopf, 3);
    m_gruppen.setDefaultRowHeight(350);
    // The mask and ID columns have width 0: they hold the text without showing it, and they get no
    // header.
    einrichten(m_gruppen, m_art.gruppen + 1, {m_art.spalte0, 3500, 1900, 0, 0}, {37, 173, 174}, 2);
    m_info.setDefaultRowHeight(350);
    // The info grid takes the slot grid's widths and headers, one row per possible slot.
    einrichten(m_info, m_art.slotZahl + 1, slotBreiten, slotKopf, 3);
}

QString Schaltuhrtabelle::tagText(int code) const
{
    // Codes outside 0 to TagCodes - 1 give an empty text.
    return code >= 0 && code < Zeitfenster::TagCodes ? m_texte.WochentagText[size_t(code)] : QString();
}

void Schaltuhrtabelle::Schaltuhr_GridInit()
{
    m_slots.setRedraw(false);
    for (int r = 1; r <= m_art.slotZahl; ++r) {
        m_slots.setText(r, 0, QString::number(r));
        const QString tag = m_slots.text(r, Tag).trimmed();
        // A blank or "OFF" day becomes code 0 with both times 00:00, so a row the reading leaves
        // alone still shows a complete off slot.
        if (tag.isEmpty() || tag == QLatin1String("OFF"))
            tagSetzen(r, 0);
    }
    m_slots.setRedraw(true);
    m_gruppen.setRedraw(false);
    for (int r = 1; r <= m_art.gruppen; ++r) {
        m_gruppen.setText(r, 0, QString::number(r));
        // An unnamed group shows no count either.
        if (m_gruppen.text(r, Name).trimmed().isEmpty()) {
            m_gruppen.setText(r, Name, QString());
            m_gruppen.setText(r, Anzahl, QString());
        }
    }
    m_gruppen.setRedraw(true);
}

void Schaltuhrtabelle::tagSetzen(int slot, int code)
{
    m_tag[slot] = code;
    m_slots.setText(slot, Tag, tagText(code));
    // Code 0 also resets both times, so switching a slot off discards its times.
    if (code == 0) {
        m_slots.setText(slot, Von, NullZeit);
        m_slots.setText(slot, Bis, NullZeit);
    }
}

void Schaltuhrtabelle::tagWaehlen(int slot, int code)
{
    if (slot < 1 || slot > m_art.slotZahl)
        return;
    tagSetzen(slot, code);
    gesetzt(slot);
}

void Schaltuhrtabelle::zeitEintragen(int slot, int spalte, const QString& text)
{
    if (slot < 1 || slot > m_art.slotZahl || (spalte != Von && spalte != Bis))
        return;
    m_slots.setText(slot, spalte, text);
    gesetzt(slot);
}

// Only the first setting of a kept row does anything. Each kept record is parsed on its own, and
// the first that fails stops the loop, leaving it and the later ones kept. For example, with rows
// 3 to 5 kept, setting row 3 drops its record, shows row 4 if it parses, and keeps row 5 if it
// fails.
void Schaltuhrtabelle::gesetzt(int slot)
{
    if (m_behalten[slot].isEmpty())
        return;
    m_behalten[slot].clear();
    // The rows after it whose kept records the reading can now reach, up to the next unknown day:
    // shown as stored, and from now on the operator's.
    m_slots.setRedraw(false);
    for (int r = 1; r <= m_art.slotZahl; ++r) {
        if (m_behalten[r].isEmpty())
            continue;
        const QList<Zeitfenster::Slot> gelesen = Zeitfenster::zerlegen({m_behalten[r]});
        if (gelesen.isEmpty())
            break;
        slotZeigen(r, gelesen.first());
        m_behalten[r].clear();
    }
    m_slots.setRedraw(true);
}

void Schaltuhrtabelle::slotZeigen(int slot, const Zeitfenster::Slot& s)
{
    m_tag[slot] = s.tag;
    m_slots.setText(slot, Tag, tagText(s.tag));
    m_slots.setText(slot, Von, s.von);
    m_slots.setText(slot, Bis, s.bis);
}

bool Schaltuhrtabelle::Zeitfenster_Laden(const AppPaths& paths)
{
    // Each load starts without kept rows or unknown days.
    m_behalten.fill(QByteArray());
    m_unbekannt.clear();
    const QString p = slotPfad(paths);
    if (!Hilfsroutinen::Datei_Existiert(p)) {
        // A missing file is created with Anzahl off records, and the rows keep what
        // Schaltuhr_GridInit set.
        FileStore::saveAll(p, Zeitfenster::aus().repeated(Zeitfenster::Anzahl)); // a failure shows at the save
        return true;
    }
    // Reads slotZahl records from ersterSlotSatz: records 1 to 10 for F4, 11 to 15 for F41.
    auto saetze = Satzbereich::lesen(p, Zeitfenster::Laenge, m_art.ersterSlotSatz, m_art.slotZahl);
    if (!saetze)
        return true; // named as a file that cannot be read
    // A slot never written is the off slot, shown and, kept or not, stored as such.
    for (QByteArray& s : *saetze)
        if (Zeitfenster::nieGeschrieben(s))
            s = Zeitfenster::aus();
    QList<int> alle;
    for (int r = 1; r <= m_art.slotZahl; ++r)
        alle.append(r);
    // Every row is passed, and the rows zuSetzen reports are kept for the warning in FormLaden.
    m_unbekannt = Zeitfenster::zuSetzen(*saetze, alle);
    // zerlegen gives the leading records it can show. For example, with 10 records and 6 shown,
    // rows 7 to 10 are kept raw and the result is false.
    const QList<Zeitfenster::Slot> gelesen = Zeitfenster::zerlegen(*saetze);
    m_slots.setRedraw(false);
    for (int r = 1; r <= gelesen.size(); ++r)
        slotZeigen(r, gelesen.at(r - 1));
    m_slots.setRedraw(true);
    for (int r = int(gelesen.size()) + 1; r <= m_art.slotZahl; ++r)
        m_behalten[r] = saetze->at(r - 1);
    return gelesen.size() == saetze->size();
}

QList<QByteArray> Schaltuhrtabelle::slotSaetze() const
{
    QList<QByteArray> saetze;
    for (int r = 1; r <= m_art.slotZahl; ++r) {
        // A row the reading did not show, not set by the operator since: its record as stored.
        if (!m_behalten[r].isEmpty()) {
            saetze.append(m_behalten[r]);
            continue;
        }
        QByteArray s(Zeitfenster::Laenge, ' ');
        // The day code is stored as a single raw byte.
        s[Zeitfenster::Tag] = char(m_tag[r]);
        Field::setText(s, Zeitfenster::Von, Zeitfenster::Zeit_Breite, m_slots.text(r, Von));
        Field::setText(s, Zeitfenster::Bis, Zeitfenster::Zeit_Breite, m_slots.text(r, Bis));
        saetze.append(s);
    }
    return saetze;
}

QList<QByteArray> Schaltuhrtabelle::gruppenSaetze() const
{
    // Every entry of the table in order, including those this window has no row for.
    return QList<QByteArray>(tabelle().begin(), tabelle().end());
}

bool Schaltuhrtabelle::Zeitfenster_Speichern(const AppPaths& paths, QString* pfad, QString* fehler)
{
    const bool slotsGeschrieben =
        Satzbereich::schreiben(slotPfad(paths), Zeitfenster::Laenge, m_art.ersterSlotSatz, slotSaetze(), fehler);
    // The groups are written only when the slots were. On failure `pfad` names the file that
    // failed: the group file if the slots were written, otherwise the slot file.
    const bool ok = slotsGeschrieben && Gruppen_Speichern(paths, fehler);
    if (!ok && pfad)
        *pfad = slotsGeschrieben ? gruppenPfad(paths) : slotPfad(paths);
    return ok;
}

void Schaltuhrtabelle::Gruppen_Laden(const AppPaths& paths)
{
    const int erster = m_art.ersterGruppenSatz;
    // F4 reads records 2 to 7 (six), F41 records 1 to 5. For F4, entry 1 is left as it is here and
    // then set by festeGruppenSetzen.
    const int anzahl = m_art.gruppen - erster + 1;
    const QString p = gruppenPfad(paths);
    std::optional<QList<QByteArray>> saetze;
    if (Hilfsroutinen::Datei_Existiert(p))
        saetze = Satzbereich::lesen(p, m_art.layout.laenge, erster, anzahl);
    if (!saetze) {
        // Nothing to show: the entries are as never filled, as the empty rows are.
        for (int r = erster; r <= m_art.gruppen; ++r)
            eintrag(r) = QByteArray(m_art.layout.laenge, '\0');
        return;
    }
    const GruppenLayout& l = m_art.layout;
    m_gruppen.setRedraw(false);
    for (int r = erster; r <= m_art.gruppen; ++r) {
        const QByteArray& s = saetze->at(r - erster);
        m_gruppen.setText(r, Name, feldText(s, GruppenLayout::Name, GruppenLayout::Name_Breite));
        m_gruppen.setText(r, Anzahl, feldText(s, l.anzahl(), GruppenLayout::Anzahl_Breite));
        m_gruppen.setText(r, Maske, feldText(s, GruppenLayout::Maske, l.maskeBreite));
        m_gruppen.setText(r, ID, feldText(s, l.id(), GruppenLayout::ID_Breite));
        eintrag(r) = s;
    }
    m_gruppen.setRedraw(true);
}

bool Schaltuhrtabelle::Gruppen_Speichern(const AppPaths& paths, QString* fehler)
{
    // The whole table is written from record 1, so entries this window does not show go back as
    // they were held.
    return Satzbereich::schreiben(gruppenPfad(paths), m_art.layout.laenge, 1, gruppenSaetze(), fehler);
}

void Schaltuhrtabelle::festeGruppenSetzen()
{
    struct Fest {
        const char* name;
        const char* maske;
        const char* id;
    };
    const Fest feste[] = {{PbGruppe::TimerA_Name, PbGruppe::TimerA_Maske, PbGruppe::TimerA_ID},
                          {PbGruppe::TimerB_Name, PbGruppe::TimerB_Maske, PbGruppe::TimerB_ID}};
    const GruppenLayout& l = m_art.layout;
    // Entries 0 and 1 and grid rows 1 and 2 get the fixed names, masks and identifiers with a
    // count of "5"; the Nr field is filled with zero bytes.
    for (int i = 0; i < 2; ++i) {
        QByteArray e(l.laenge, ' ');
        Field::setBytes(e, GruppenLayout::Nr, GruppenLayout::Nr_Breite, QByteArray(), '\0');
        Field::setBytes(e, GruppenLayout::Name, GruppenLayout::Name_Breite, feste[i].name);
        Field::setBytes(e, GruppenLayout::Maske, l.maskeBreite, feste[i].maske);
        Field::setBytes(e, l.anzahl(), GruppenLayout::Anzahl_Breite, "5");
        Field::setBytes(e, l.id(), GruppenLayout::ID_Breite, feste[i].id);
        tabelle()[size_t(i)] = e;
        m_gruppen.setText(i + 1, Name, feldText(e, GruppenLayout::Name, GruppenLayout::Name_Breite));
        m_gruppen.setText(i + 1, Anzahl, feldText(e, l.anzahl(), GruppenLayout::Anzahl_Breite));
        m_gruppen.setText(i + 1, Maske, feldText(e, GruppenLayout::Maske, l.maskeBreite));
        m_gruppen.setText(i + 1, ID, feldText(e, l.id(), GruppenLayout::ID_Breite));
    }
}

QStringList Schaltuhrtabelle::slotZeile(int slot) const
{
    return {m_slots.text(slot, Tag), m_slots.text(slot, Von), m_slots.text(slot, Bis)};
}

QStringList Schaltuhrtabelle::zeitfensterliste() const
{
    QStringList liste;
    // "Num." stands in when the text table has none.
    const QString nummer = m_texte.oder(ZusatzTexte::SlotNummer, QStringLiteral("Num."));
    for (int k = 1; k <= m_art.slotZahl; ++k) {
        const QStringList z = slotZeile(k);
        // Each entry reads as number, day and the time range of one slot, for example "Num.3 :
        // <day> [ 08:00 - 12:00 ] ".
        liste.append(nummer + QStringLiteral("%1 :  %2 [ %3 - %4 ] ").arg(k).arg(z[0], z[1], z[2]));
    }
    return liste;
}

QString Schaltuhrtabelle::gruppenName(int row) const
{
    // Read from the entry, not from the grid, so the cell cleared while editing does not change
    // it.
    return Field::text(eintrag(row), GruppenLayout::Name, GruppenLayout::Name_Breite).trimmed();
}

QByteArray Schaltuhrtabelle::maske(int row) const
{
    return Field::raw(eintrag(row), GruppenLayout::Maske, m_art.layout.maskeBreite);
}

QList<int> Schaltuhrtabelle::gruppenSlots(int row) const
{
    const QByteArray m = maske(row);
    QList<int> nummern;
    // The 1-based positions of 'X' in the mask.
    for (int k = 1; k <= m_art.slotZahl && k <= m.size(); ++k)
        if (m[k - 1] == 'X')
            nummern.append(k);
    return nummern;
}

void Schaltuhrtabelle::slotsUebernehmen(int row, const QVector<bool>& wahl)
{
    // The group's own slots taken again change nothing (a group never filled stays so).
    QList<int> gewaehlt;
    for (int k = 1; k <= m_art.slotZahl && k <= wahl.size(); ++k)
        if (wahl[k - 1])
            gewaehlt.append(k);
    // An unchanged choice returns before the entry is touched, so a zero-filled entry stays
    // unfilled.
    if (gewaehlt == gruppenSlots(row))
        return;
    QByteArray m;
    // The mask always has slotZahl characters; the flags {1,0,1,0,0} give "X-X--" and a count of
    // "2".
    for (int k = 0; k < m_art.slotZahl; ++k)
        m += k < wahl.size() && wahl[k] ? 'X' : '-';
    const QByteArray anzahl = QByteArray::number(m.count('X'));
    const GruppenLayout& l = m_art.layout;
    QByteArray& e = eintrag(row);
    Field::setBytes(e, GruppenLayout::Nr, GruppenLayout::Nr_Breite, QByteArray::number(row));
    Field::setText(e, GruppenLayout::Name, GruppenLayout::Name_Breite, ohneFuehrendeLeerzeichen(m_gruppen.text(row, Name)));
    Field::setBytes(e, GruppenLayout::Maske, l.maskeBreite, m);
    Field::setBytes(e, l.anzahl(), GruppenLayout::Anzahl_Breite, anzahl);
    m_gruppen.setText(row, Anzahl, QString::fromLatin1(anzahl));
    m_gruppen.setText(row, Maske, QString::fromLatin1(m));
}

bool Schaltuhrtabelle::nameVergeben(const QString& name) const
{
    const QString gesucht = name.trimmed();
    if (gesucht.isEmpty())
        return false;
    // "-" always counts as taken, and an empty name never does.
    if (gesucht == QLatin1String("-"))
        return true;
    // Every row is compared, including the one being edited; the window empties that cell before
    // editing.
    for (int r = 1; r <= m_art.gruppen; ++r)
        if (m_gruppen.text(r, Name).trimmed() == gesucht)
            return true;
    return false;
}

void Schaltuhrtabelle::nameUebernehmen(int row, const QString& name, const QDateTime& jetzt)
{
    const GruppenLayout& l = m_art.layout;
    // The cell is always written, which restores it after the editor emptied it.
    m_gruppen.setText(row, Name, name);
    QByteArray& e = eintrag(row);
    // The name the group has (blanks around it do not count) changes nothing, once the group has
    // its identifier: a group never named gets none for an empty name.
    const bool kennung = Gruppenkennung::vergeben(Field::raw(e, l.id(), GruppenLayout::ID_Breite));
    // No change when the stored name is unchanged, and the group either has an identifier or is
    // unnamed with an empty name.
    if (ohneFuehrendeLeerzeichen(name).trimmed() == gruppenName(row) && (kennung || gruppenName(row).isEmpty()))
        return;
    Field::setText(e, GruppenLayout::Name, GruppenLayout::Name_Breite, ohneFuehrendeLeerzeichen(name));
    // An identifier is made only once; renaming later keeps it.
    if (!kennung) {
        const QByteArray id = Gruppenkennung::neu(jetzt, tabelle(), l, row - 1);
        Field::setBytes(e, l.id(), GruppenLayout::ID_Breite, id);
        m_gruppen.setText(row, ID, QString::fromLatin1(id));
    }
}

void Schaltuhrtabelle::loeschen(int row)
{
    const GruppenLayout& l = m_art.layout;
    m_gruppen.setRedraw(false);
    // The loop relies on the columns Name to ID being consecutive.
    for (int c = Name; c <= ID; ++c)
        m_gruppen.setText(row, c, QString());
    // Every entry is rebuilt from its grid row after sorting, because sorting moves rows; the
    // fixed rows of F4 are rebuilt from their cells as well.
    for (int r = 1; r <= m_art.gruppen; ++r)
        eintrag(r) = QByteArray(l.laenge, ' ');
    Gruppen_Sortieren();
    for (int r = 1; r <= m_art.gruppen; ++r) {
        QByteArray& e = eintrag(r);
        Field::setText(e, GruppenLayout::Nr, GruppenLayout::Nr_Breite, m_gruppen.text(r, 0));
        Field::setText(e, GruppenLayout::Name, GruppenLayout::Name_Breite, m_gruppen.text(r, Name));
        Field::setText(e, l.anzahl(), GruppenLayout::Anzahl_Breite, m_gruppen.text(r, Anzahl));
        Field::setText(e, GruppenLayout::Maske, l.maskeBreite, m_gruppen.text(r, Maske));
        Field::setText(e, l.id(), GruppenLayout::ID_Breite, m_gruppen.text(r, ID));
    }
    m_gruppen.setRedraw(true);
}

void Schaltuhrtabelle::Gruppen_Sortieren()
{
    QVector<int> schluessel{Name};
    // F4 sorts by name, then by count; F41 by name only.
    if (m_art.nachAnzahlSortieren)
        schluessel.append(Anzahl);
    const bool redraw = m_gruppen.redraw();
    m_gruppen.setRedraw(false);
    // Rows before ersteGruppe are not sorted, so the fixed rows stay first; column 0 is renumbered
    // afterwards. The caller's redraw setting is restored.
    Zeilen_Sortieren(m_gruppen, m_art.ersteGruppe, m_art.gruppen, schluessel);
    for (int r = 1; r <= m_art.gruppen; ++r)
        m_gruppen.setText(r, 0, QString::number(r));
    m_gruppen.setRedraw(redraw);
}

int Schaltuhrtabelle::infoFuellen(int row)
{
    m_info.setRedraw(false);
    // The header row is cleared too and rewritten just below.
    for (int r = 0; r < m_info.rows(); ++r)
        for (int c = 0; c < m_info.cols(); ++c)
            m_info.setText(r, c, QString());
    const int kopf[] = {37, 92, 93, 94};
    for (int c = 0; c < 4; ++c)
        m_info.setText(0, c, m_texte[kopf[c]]);
    int n = 0;
    for (int k : gruppenSlots(row)) {
        ++n;
        m_info.setText(n, 0, QString::number(k));
        const QStringList z = slotZeile(k);
        for (int c = 0; c < 3; ++c)
            m_info.setText(n, c + 1, z[c]);
    }
    m_info.setRedraw(true);
    // Returns the number of slots the group's mask checks.
    return n;
}

QByteArray Schaltuhrtabelle::csv() const
{
    const QStringList kopf{m_texte[92], m_texte[93], m_texte[94]};
    QByteArray out = CsvAusgabe::zeile(kopf);
    for (int k = 1; k <= m_art.slotZahl; ++k)
        out += CsvAusgabe::zeile(slotZeile(k));
    // Bare carriage returns separate the slot table, the group list and the per-group blocks.
    out += "\r\r\r\r";
    out += CsvAusgabe::zeile({m_texte[245], m_texte[259]});
    for (int r = 1; r <= m_art.gruppen; ++r)
        out += CsvAusgabe::zeile({m_gruppen.text(r, Name), m_gruppen.text(r, Anzahl)});
    out += "\r\r";
    for (int r = 1; r <= m_art.gruppen; ++r) {
        out += "\r\r";
        out += CsvAusgabe::zeile({m_gruppen.text(r, Name)});
        // The count is taken from the count text and capped at slotZahl. Rows come from the mask's
        // slots and are padded with blank rows when the mask checks fewer, so a count of 3 with
        // mask "X----" gives slot 1 and two blank rows.
        const int anzahl = std::min(fuehrendeZahl(m_gruppen.text(r, Anzahl).trimmed()), m_art.slotZahl);
        if (anzahl <= 0)
            continue;
        out += CsvAusgabe::zeile(kopf);
        const QList<int> nummern = gruppenSlots(r);
        for (int i = 0; i < anzahl; ++i)
            out += CsvAusgabe::zeile(i < nummern.size() ? slotZeile(nummern[i]) : QStringList{QString(), QString(), QString()});
    }
    return out;
}
