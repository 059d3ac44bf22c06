/*
 * Keeps the transfer list's lock grid. einrichten sizes the 201 by 16 grid and has to come before
 * laden. laden fills name, address, offset and options from the lock file, then the station
 * columns from either the per-lock assignment file or the single scanned station. Rows without an
 * address get dead job cells, recorded in m_tot so that tot can answer later; only einrichten
 * clears m_tot. markeUmschalten toggles the batch mark, and schlosszeile reads a row back for the
 * data-set assembly.
 */
#include "programming/Transferliste.h"

#include "common/CodePage.h"
#include "common/Dialogs.h"
#include "common/GridModel.h"
#include "common/Hilfsroutinen.h"
#include "common/Kontext.h"
#include "common/RecordFile.h"
#include "common/ZusatzTexte.h"
#include "link/stations/Stationszustand.h"
#include "locks/Schlossdatei.h"
#include "locks/StationZuordnung.h"
#include "locks/Tuereinstellung.h"
#include "programming/Stationswahl.h"
#include "programming/TransferGitter.h"

using namespace TransferGitter;

namespace {

const QColor Grau(0x80, 0x80, 0x80);
const QColor Rot(255, 0, 0);

struct Spalte {
    int breite;
    int kopfText; // 0: none
    Qt::Alignment ausrichtung;
};
// There is one entry per column, in column order. breite and the alignment go to the grid in
// einrichten, and kopfText is a text number, or 0 for no header. The zero widths belong to the
// hidden columns 3 to 8 and 12 to 14.
const Spalte Spaltentabelle[Spalten] = {
    {650, 37, Qt::AlignLeft | Qt::AlignVCenter},  // number
    {3500, 9, Qt::AlignLeft | Qt::AlignVCenter},  // name
    {2000, 10, Qt::AlignCenter},                  // address
    {0, 0, Qt::AlignCenter},                      // OffsetId
    {0, 0, Qt::AlignCenter},                      // options 1 to 5
    {0, 0, Qt::AlignCenter},
    {0, 0, Qt::AlignCenter},
    {0, 0, Qt::AlignCenter},
    {0, 0, Qt::AlignCenter},
    {1300, 137, Qt::AlignCenter},                 // program
    {1300, 12, Qt::AlignCenter},                  // read
    {1320, 138, Qt::AlignCenter},                 // change the code
    {0, 35, Qt::AlignCenter},                     // channel
    {0, 0, Qt::AlignCenter},                      // station name
    {0, 0, Qt::AlignCenter},                      // station serial
    {600, 0, Qt::AlignCenter},                    // "Prg."
};

// A station table field as the list shows it: up to its first NUL, at most `max` - 1 characters.
QString bisNull(const QByteArray& feld, int max)
{
    return CodePage::fromCp1252(Hilfsroutinen::Bis_Null_Kopieren(feld, max));
}

} // namespace

Transferliste::Transferliste(GridModel& grid, Kontext& kontext) : m_g(grid), m_k(kontext) {}

void Transferliste::einrichten()
{
    GridModel& g = m_g;
    // Redraw stays off while all 200 rows are written and is switched back on at the end.
    g.setRedraw(false);
    g.setSize(Zeilen, Spalten);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 0; c < Spalten; ++c) {
        const Spalte& s = Spaltentabelle[c];
        g.setColWidth(c, s.breite);
        g.setColAlignment(c, s.ausrichtung);
    }
    kopfBeschriften();
    for (int k = 1; k < Zeilen; ++k) {
        g.setRowHeight(k, 350);
        g.setText(k, Nummer, QString::number(k));
        g.setCellAlignment(k, Nummer, Qt::AlignLeft | Qt::AlignVCenter);
        g.setCellFontSize(k, Nummer, 12);
        g.setCellPicture(k, Programmieren, BildProgrammieren);
        g.setCellPicture(k, Lesen, BildLesen);
        g.setCellPicture(k, Codewechsel, BildCodewechsel);
    }
    m_tot.fill(false);
    g.setRedraw(true);
}

void Transferliste::kopfBeschriften()
{
    for (int c = 0; c < Spalten; ++c)
        m_g.setText(0, c, Spaltentabelle[c].kopfText ? m_k.text(Spaltentabelle[c].kopfText) : QString());
    // The mark column has no text number, so its header is set as a fixed string after the loop.
    m_g.setText(0, Marke, QStringLiteral("Prg."));
}

void Transferliste::Del_FGK13_ICON(int zeile)
{
    if (zeile < 1 || zeile >= Zeilen)
        return;
    // Columns 9 to 12 are cleared as one block, the channel column included.
    for (int c = Programmieren; c <= Kanal; ++c) {
        m_g.setText(zeile, c, QString());
        m_g.setCellPicture(zeile, c, BildLeer);
        m_g.setCellAlignment(zeile, c, Qt::AlignLeft | Qt::AlignVCenter);
        m_g.setCellForeColor(zeile, c, Rot);
        m_g.setCellFontSize(zeile, c, 12);
        m_g.setCellBold(zeile, c, false);
        m_g.setCellBackColor(zeile, c, Qt::white);
    }
    m_g.setCurrent(zeile, Kanal);
    m_tot[size_t(zeile)] = true;
}

bool Transferliste::tot(int zeile, int spalte) const
{
    // After Del_FGK13_ICON(5), tot(5, 10) is true and tot(5, 2) is false, because only columns 9
    // to 12 of a dead row count. Rows outside 1 to 200 are never dead.
    return zeile >= 1 && zeile < Zeilen && spalte >= Programmieren && spalte <= Kanal && m_tot[size_t(zeile)];
}

void Transferliste::laden(const Stationszustand& stationen, const PortZustand& ports)
{
    namespace T = Tuereinstellung;
    m_g.setRedraw(false);
    const auto saetze = Schlossdatei::lesen(m_k.paths, T::Dateiname, T::Laenge);
    // An unreadable file is reported. An empty record list leaves the lock rows as they are, with
    // no warning.
    if (!saetze) {
        unlesbar(Schlossdatei::pfad(m_k.paths, T::Dateiname));
    } else if (!saetze->isEmpty()) {
        for (int k = 1; k < Zeilen; ++k) {
            const QByteArray& satz = saetze->at(k - 1);
            const Schlosszeile z = Schlosszeile::ausSatz(quint16(k), satz);
            m_g.setText(k, Name, z.Name);
            // A lock without an address gets dead job cells, and its address cell is not written.
            if (z.Adresse.isEmpty())
                Del_FGK13_ICON(k);
            else
                m_g.setText(k, Adresse, z.Adresse);
            m_g.setText(k, OffsetId, CodePage::fromCp1252(Field::raw(satz, T::OffsetId, T::OffsetId_Breite)));
            for (int i = 0; i < Schlosszeile::Optionen; ++i)
                m_g.setText(k, Opt1 + i, z.Option_Text[size_t(i)]);
        }
    }

    // Two or more stations mean each lock's assignment is read from the file. With fewer,
    // einzigeStationZeile yields a row only for exactly one station, so with none the columns stay
    // untouched.
    if (stationen.Stationen_Anzahl >= 2) {
        stationsspaltenLaden(stationen);
    } else if (const auto einzige = Stationswahl::einzigeStationZeile(stationen, ports)) {
        const StationRec& s = stationen.StationTab[size_t(*einzige)];
        for (int k = 1; k < Zeilen; ++k) {
            if (m_g.text(k, Adresse).trimmed().isEmpty())
                continue;
            // Rows without an address keep their station columns. The name is cut at its first NUL
            // and to at most 18 characters.
            m_g.setText(k, StationName, bisNull(s.Name, 19));
            m_g.setText(k, StationSerial, bisNull(s.Serial, StationRec::SerialBreite + 1));
        }
    }
    m_g.setRedraw(true);
}

void Transferliste::stationsspaltenLaden(const Stationszustand&)
{
    namespace S = StationZuordnung;
    const auto saetze = Schlossdatei::lesen(m_k.paths, S::Dateiname, S::Laenge);
    if (!saetze) {
        unlesbar(Schlossdatei::pfad(m_k.paths, S::Dateiname));
        return;
    }
    for (int k = 1; k < Zeilen; ++k) {
        // Rows beyond the end of the assignment file read an empty record, and rows without an
        // address get empty station columns.
        const QByteArray satz = k - 1 < saetze->size() ? saetze->at(k - 1) : QByteArray();
        const bool mitAdresse = !m_g.text(k, Adresse).trimmed().isEmpty();
        m_g.setText(k, StationName,
                    mitAdresse ? CodePage::fromCp1252(Field::raw(satz, S::StationName, S::StationName_Breite)) : QString());
        m_g.setText(k, StationSerial,
                    mitAdresse ? CodePage::fromCp1252(Field::raw(satz, S::StationSerial, S::StationSerial_Breite)) : QString());
    }
}

void Transferliste::unlesbar(const QString& pfad)
{
    m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::DateiNichtGelesen) + QStringLiteral("\r\n") + pfad);
}

bool Transferliste::markeUmschalten(int zeile)
{
    if (zeile < 1 || zeile >= Zeilen || m_g.text(zeile, Name).isEmpty() || m_g.text(zeile, Adresse).isEmpty())
        return false;
    // An "X" turns into " ", and anything else, blank or empty, turns into "X".
    m_g.setText(zeile, Marke, m_g.text(zeile, Marke) == QLatin1String("X") ? QStringLiteral(" ") : QStringLiteral("X"));
    m_g.setCellForeColor(zeile, Marke, Grau);
    m_g.setCellFontSize(zeile, Marke, 16);
    return true;
}

// Only the number, name, address and options are taken from the grid; the hidden OffsetId and
// station columns are not.
Schlosszeile Transferliste::schlosszeile(int zeile) const
{
    Schlosszeile z;
    z.Nr = quint16(zeile);
    z.Name = m_g.text(zeile, Name);
    z.Adresse = m_g.text(zeile, Adresse);
    for (int i = 0; i < Schlosszeile::Optionen; ++i)
        z.Option_Text[size_t(i)] = m_g.text(zeile, Opt1 + i);
    return z;
}
