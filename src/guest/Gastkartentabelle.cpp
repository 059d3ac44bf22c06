/*
 * Keeps the lock grid FGK60: its columns and header, rows 1 to Schloesser filled from the lock
 * list, the door mode file and the permanent selection, and each lock's mark. Order matters,
 * because door modes and "P" marks match on the serial column that Schlossliste_Laden fills, so
 * they find nothing before it. Marks exist only as the text of each row's Marke cell; permSerien,
 * xMarkenLeeren, suchen's caller and zeilen read them back from there. Each loader gives false
 * only when its file could not be read.
 */
#include "guest/Gastkartentabelle.h"

#include "common/CodePage.h"
#include "common/GridModel.h"
#include "common/Hilfsroutinen.h"
#include "common/Leerzeichen.h"
#include "common/RecordFile.h"
#include "common/Sprachtexte.h"
#include "guest/Permanentauswahl.h"
#include "locks/Schlossdatei.h"
#include "locks/Seriennummer.h"
#include "locks/TuerModusRec.h"
#include "locks/Tuereinstellung.h"

namespace {

const QColor Markgrau(0x80, 0x80, 0x80);
const QString X = QStringLiteral("X");
const QString P = QStringLiteral("P");
// These are indices into the language texts for the names of the two door modes.
constexpr int ModusA = 218;
constexpr int ModusB = 219;

} // namespace

Gastkartentabelle::Gastkartentabelle(GridModel& fgk60, const Sprachtexte& texte) : m_g(fgk60), m_texte(texte) {}

void Gastkartentabelle::gridEinrichten(int kopfbild)
{
    GridModel& g = m_g;
    // Redraw stays off while the many cells change and is switched on once at the end.
    g.setRedraw(false);
    g.setSize(Schloesser + 1, Tuerstempel + 1);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // The last four columns have width 0, so they carry the offset, door mode and stamp data for
    // the card without being shown.
    const int breiten[] = {600, 3100, 2400, 600, 0, 0, 0, 0};
    for (int c = 0; c < g.cols(); ++c) {
        g.setColWidth(c, breiten[c]);
        g.setColAlignment(c, c <= Serie ? Qt::AlignLeft | Qt::AlignBottom
                             : c == Marke ? Qt::AlignCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
    }
    g.setRowHeight(0, 500);
    g.setText(0, Nummer, m_texte[37]);
    g.setText(0, Name, m_texte[50]);
    g.setText(0, Serie, m_texte[51]);
    g.setCellPicture(0, Marke, kopfbild);
    for (int r = 1; r <= Schloesser; ++r) {
        g.setRowHeight(r, 360);
        g.setText(r, Nummer, QString::number(r));
        g.setCellFontSize(r, Nummer, 12);
        g.setCellAlignment(r, Nummer, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The current cell goes back to the header corner, so no lock starts selected.
    g.setCurrent(0, 0);
    g.setRedraw(true);
}

bool Gastkartentabelle::jederSatz(const AppPaths& paths, const char* name, int laenge,
                                  const std::function<void(int, const QByteArray&)>& satz)
{
    const auto saetze = Schlossdatei::lesen(paths, name, laenge);
    // No value means the file could not be read, and an empty list means there is no file. A
    // non-empty list must hold a record for each of the Schloesser rows, since row k reads record
    // k - 1.
    if (!saetze)
        return false;
    if (saetze->isEmpty())
        return true; // no file: nothing to show
    m_g.setRedraw(false);
    for (int k = 1; k <= Schloesser; ++k)
        satz(k, (*saetze)[k - 1]);
    m_g.setRedraw(true);
    return true;
}

bool Gastkartentabelle::Schlossliste_Laden(const AppPaths& paths, const Gastoffsetdatei::Offsets& offsets)
{
    namespace T = Tuereinstellung;
    return jederSatz(paths, T::Dateiname, T::Laenge, [&](int k, const QByteArray& s) {
        m_g.setText(k, Name, Field::text(s, T::Name, T::Name_Breite));
        const QString id = Field::text(s, T::OffsetId, T::OffsetId_Breite);
        for (const GastOffset::Gast_Offset& o : offsets) {
            // A blank offset id matches nothing. The offset's Id is compared with its trailing
            // spaces removed, and the first match wins.
            if (!id.isEmpty() && Leerzeichen::rechts(o.Id) == id) {
                m_g.setText(k, OffsetName, o.Name);
                m_g.setText(k, OffsetId, o.Id);
                break;
            }
        }
        // The serial is shown only when groups 1 and 3 are both set. A row without it cannot match
        // a door mode or a "P" mark later.
        if (!Seriennummer::gruppeLeer(s, T::SN1, 1) && !Seriennummer::gruppeLeer(s, T::SN1, 3))
            m_g.setText(k, Serie, Seriennummer::ausSatz(s, T::SN1));
    });
}

bool Gastkartentabelle::Tuermodus_Laden(const AppPaths& paths)
{
    namespace T = TuerModusRec;
    return jederSatz(paths, T::Dateiname, T::Laenge, [&](int k, const QByteArray& s) {
        // A record without serial groups 1 and 2 names no lock of its own.
        if (Seriennummer::gruppeLeer(s, T::SN1, 1) || Seriennummer::gruppeLeer(s, T::SN1, 2))
            return;
        const QString serie = Leerzeichen::beide(m_g.text(k, Serie));
        // Record k applies to lock k only when the trimmed serials of both agree.
        if (serie.isEmpty() || Leerzeichen::beide(Seriennummer::ausSatz(s, T::SN1)) != serie)
            return;
        const QByteArray modus = Field::raw(s, T::Mode, T::Mode_Breite);
        // Mode bytes other than the two known codes leave the door mode cell empty.
        m_g.setText(k, Tuermodus, modus == T::ModusA ? m_texte[ModusA] : modus == T::ModusB ? m_texte[ModusB] : QString());
        m_g.setText(k, Tuerstempel, CodePage::fromCp1252(Field::raw(s, T::Stamp, T::Stamp_Breite)));
    });
}

bool Gastkartentabelle::PermSelect_Laden(const AppPaths& paths)
{
    const auto serien = Permanentauswahl::laden(paths);
    // A missing file gives true with no marks, and an existing file that cannot be read gives
    // false.
    if (!serien)
        return !Hilfsroutinen::Datei_Existiert(Permanentauswahl::pfad(paths));
    m_g.setRedraw(false);
    for (int k = 1; k <= Schloesser; ++k) {
        const QString serie = Permanentauswahl::eintrag(m_g.text(k, Serie));
        if (!serie.isEmpty() && serien->contains(serie))
            markeSetzen(k, P);
    }
    m_g.setCurrent(0, 0);
    m_g.setRedraw(true);
    return true;
}

QStringList Gastkartentabelle::permSerien() const
{
    // The serials come as shown in the grid, in row order, one for each "P" mark.
    QStringList serien;
    for (int k = 1; k <= Schloesser; ++k)
        if (m_g.text(k, Marke) == P)
            serien.append(m_g.text(k, Serie));
    return serien;
}

bool Gastkartentabelle::PermSelect_Speichern(const AppPaths& paths, const QDate& heute, QString* fehler) const
{
    return Permanentauswahl::speichern(paths, permSerien(), heute, fehler);
}

bool Gastkartentabelle::markeWeiter(int zeile)
{
    const QString alt = m_g.text(zeile, Marke);
    // The mark steps empty to "X", "X" to "P", and "P" to empty; any other text becomes "X". The
    // result is true when a "P" appears or goes, e.g. "X" to "P" or "P" to empty, but not empty to
    // "X".
    const QString neu = alt == X ? P : alt == P ? QString() : X;
    markeSetzen(zeile, neu);
    return alt == P || neu == P;
}

void Gastkartentabelle::markeSetzen(int zeile, const QString& marke)
{
    m_g.setText(zeile, Marke, marke);
    // An empty mark cell is set to white with a small font, and a mark is grey at size 16.
    m_g.setCellForeColor(zeile, Marke, marke.isEmpty() ? QColor(Qt::white) : Markgrau);
    m_g.setCellFontSize(zeile, Marke, marke.isEmpty() ? 8 : 16);
}

void Gastkartentabelle::xMarkenLeeren()
{
    m_g.setRedraw(false);
    for (int k = 1; k <= Schloesser; ++k)
        if (m_g.text(k, Marke) == X)
            markeSetzen(k, QString());
    m_g.setRedraw(true);
}

int Gastkartentabelle::suchen(const QString& text) const
{
    // The search ignores case and surrounding spaces, and the last matching row wins: with matches
    // in rows 3 and 7, it gives 7. An empty text is contained in every name, so it gives the last
    // row that has a name.
    const QString gesucht = Leerzeichen::beide(text).toUpper();
    int treffer = 0;
    for (int k = 1; k <= Schloesser; ++k) {
        const QString name = Leerzeichen::beide(m_g.text(k, Name)).toUpper();
        if (!name.isEmpty() && name.contains(gesucht))
            treffer = k;
    }
    return treffer;
}

QList<Kartenaufbau::Zeile> Gastkartentabelle::zeilen() const
{
    QList<Kartenaufbau::Zeile> z;
    // There is one entry per row, empty rows included, so list index k - 1 is grid row k.
    for (int k = 1; k <= Schloesser; ++k)
        z.append({m_g.text(k, Name), m_g.text(k, Serie), m_g.text(k, Marke), m_g.text(k, OffsetId), m_g.text(k, Tuerstempel)});
    return z;
}
