/*
 * Sets up and fills the fixed parts of the user grid. einrichten builds sizes, colours, headers
 * and slot numbers once, while kopfBeschriften relabels the headers alone. Lock names are written
 * down row 0 by Grup_Name through Text_Strecken, and Namenszeile_Anpassen then heightens that row.
 * PbGruppen_Laden fills the time-group table that Gruppenname and Gruppenliste read for the group
 * column's choices. EKey_Farben_Setzen colours the key-ID cells from the channel file. During bulk
 * set-up, redraw is switched off and then put back to its earlier state.
 */
#include "users/Benutzerraster.h"

#include "common/AppPaths.h"
#include "common/CodePage.h"
#include "common/GridModel.h"
#include "common/Hilfsroutinen.h"
#include "common/Satzbereich.h"
#include "common/Sprachtexte.h"
#include "link/stations/KanalDiffDatei.h"
#include "users/Benutzerspalten.h"
#include "common/Leerzeichen.h"
#include "users/Schlossnamen.h"

namespace Benutzerraster {

using namespace Benutzerspalten;

namespace {

const QColor Grau127(127, 127, 127);
const QColor Blau192(0, 0, 192);
const QColor Rot192(192, 0, 0);
const QColor Rot(255, 0, 0);
const QColor Schwarz(0, 0, 0);

// Widths of columns 0 to Finger (7), in order; einrichten gives lock columns 450 and the hidden
// columns 0.
constexpr int Breiten[] = {450, 2000, 1600, 800, 1000, 2000, 1800, 800};
constexpr int Zeilenhoehe = 350;
// Smallest height of the lock-name row: Namenszeile_Anpassen sets it only when a name needs more.
constexpr int Namenszeilenhoehe = 2000;

} // namespace

void einrichten(GridModel& m, const Sprachtexte& texte)
{
    // Redraw is restored to what it was, not forced on, so a caller that had it off keeps it off.
    const bool vorher = m.redraw();
    m.setRedraw(false);
    m.setSize(Zeilen, Spalten);
    m.setFixedRows(2);
    m.setFixedCols(1);
    m.setFixedBackColor(Weiss);
    m.setDefaultRowHeight(Zeilenhoehe);
    for (int c = 0; c < Spalten; ++c) {
        // Columns 0 to 7 take their widths from Breiten, lock columns 8 to 207 take 450, and 208
        // to 211 take width 0, which hides them.
        m.setColWidth(c, c <= Finger ? Breiten[c] : (istSchlossspalte(c) ? 450 : 0));
        m.setColAlignment(c, Qt::AlignCenter);
    }
    m.setColAlignment(Schluessel, Qt::AlignLeft | Qt::AlignVCenter);

    // Fixed cells: the lock headers alternate, lock 1 white, lock 2 button face, ...
    const QColor knopf = GridModel::buttonFace();
    for (int c = Finger; c <= LetztesSchloss; ++c) {
        const QColor farbe = (c - Finger) % 2 == 0 ? knopf : Weiss;
        m.setCellBackColor(Namenszeile, c, farbe);
        m.setCellBackColor(Kopfzeile, c, farbe);
    }
    // This runs after the alternating loop, so Finger's row-0 cell ends up grey. Its row-1 cell
    // keeps the button face that loop gave it.
    for (int c = 0; c <= Finger; ++c) {
        m.setCellBackColor(Namenszeile, c, Grau127);
        if (c < Finger)
            m.setCellBackColor(Kopfzeile, c, knopf);
        m.setCellForeColor(Kopfzeile, c, Blau192);
    }
    for (int r = Kopfzeile; r <= LetzteZeile; ++r) {
        m.setCellBackColor(r, Slot, knopf);
        m.setCellForeColor(r, Slot, Blau192);
    }

    kopfBeschriften(m, texte);
    m.setText(Kopfzeile, Finger, QStringLiteral("FS"));
    for (int k = 1; k <= Schlosse; ++k) {
        const int c = spalteVon(k);
        m.setText(Kopfzeile, c, QLatin1Char(' ') + QString::number(k));
        m.setCellAlignment(Kopfzeile, c, Qt::AlignHCenter | Qt::AlignTop);
        m.setCellForeColor(Kopfzeile, c, Rot192);
        m.setCellFontSize(Kopfzeile, c, 10);
    }
    // Slot numbers: row 2 shows 1 and row 251 shows 250.
    for (int r = ErsteZeile; r <= LetzteZeile; ++r)
        m.setText(r, Slot, QString::number(r - 1));

    m.setRowHeight(Namenszeile, Namenszeilenhoehe);
    m.setWordWrap(true);
    m.setCurrent(ErsteZeile, Name);
    m.setRedraw(vorher);
}

void kopfBeschriften(GridModel& m, const Sprachtexte& texte)
{
    constexpr int Texte[] = {37, 54, 39, 40, 41, 42, 43};
    for (int c = 0; c <= Schluessel; ++c)
        m.setText(Kopfzeile, c, texte[Texte[c]]);
}

QString Text_Strecken(const QString& tx1)
{
    const qsizetype l = tx1.trimmed().size();
    QString out;
    // The loop runs to the trimmed length inclusive, and past the text's end it adds only a blank,
    // which the final trim drops. For example, "AB" builds "A B  " and returns "A B".
    for (qsizetype i = 0; i <= l; ++i) {
        if (i < tx1.size())
            out += tx1[i];
        out += QLatin1Char(' ');
    }
    return out.trimmed();
}

void Grup_Name(GridModel& m, int nr, const QString& name)
{
    // nr counts from 0, so lock 1 (nr 0) is column 8.
    const int c = nr + ErstesSchloss;
    m.setCellFontSize(Namenszeile, c, 8);
    m.setCellForeColor(Namenszeile, c, Blau192);
    // The alignment is set for the whole column, so every cell of that lock column centres at the
    // top.
    m.setColAlignment(c, Qt::AlignHCenter | Qt::AlignTop);
    // After stretching, each blank becomes CR LF: "AB" turns into "A\r\nB", one letter per line.
    m.setText(Namenszeile, c, Text_Strecken(name).replace(QLatin1Char(' '), QStringLiteral("\r\n")));
}

int Schlossnamen_Laden(GridModel& m, const Schlossnamen& quelle)
{
    const auto namen = quelle.namen();
    if (!namen)
        return 0;
    int laenge = 0;
    for (int k = 1; k <= Schlosse; ++k) {
        const QString name = Leerzeichen::beide(namen->value(k - 1));
        laenge = qMax(laenge, int(name.size()));
        Grup_Name(m, k - 1, name);
    }
    // Capped at 20: a 25-character name gives 20.
    return qMin(laenge, 20);
}

void Namenszeile_Anpassen(GridModel& m, int twipsJeZeile)
{
    // Each character stands on a line of its own and a blank inside a name gives two empty
    // lines: the row is as high as the name of the most lines needs, at least 2000.
    int zeilen = 0;
    for (int c = ErstesSchloss; c <= LetztesSchloss; ++c) {
        const QString& t = m.text(Namenszeile, c);
        if (!t.isEmpty())
            zeilen = qMax(zeilen, int(t.count(QLatin1Char('\n'))) + 1);
    }
    // 60 twips of margin. For example, 12 lines at 180 twips give 2220, which is over 2000, so the
    // row grows; 10 lines give 1860, and the row is not changed.
    const int hoehe = zeilen * twipsJeZeile + 60;
    if (hoehe > Namenszeilenhoehe) {
        m.setRowHeight(Namenszeile, hoehe);
        m.setWordWrap(true);
    }
}

void PbGruppen_Laden(const AppPaths& paths, Zeitgruppen::Tabelle& pb)
{
    const QString pfad = paths.datFile(QString::fromLatin1(PbGruppe::Dateiname));
    if (!Hilfsroutinen::Datei_Existiert(pfad))
        return;
    // Records 1 to Gruppen of the group file. When the read fails, pb is left unchanged.
    const auto saetze = Satzbereich::lesen(pfad, PbGruppe::Laenge, 1, PbGruppe::Gruppen);
    if (!saetze)
        return;
    for (int g = 0; g < PbGruppe::Gruppen; ++g)
        pb[size_t(g)] = saetze->at(g);
}

QString Gruppenname(const QByteArray& eintrag)
{
    // Cut at the first NUL: a group record never filled shows as an empty name, not as boxes.
    return CodePage::fromCp1252(Hilfsroutinen::Bis_Null_Kopieren(eintrag.mid(PbGruppe::Name, PbGruppe::Name_Breite),
                                                                 PbGruppe::Name_Breite + 1));
}

QStringList Gruppenliste(const Zeitgruppen::Tabelle& pb)
{
    // Item 0, " - ", stands for no group; item g + 1 is group g's name.
    QStringList items{QStringLiteral(" - ")};
    for (int g = 0; g < PbGruppe::Gruppen; ++g)
        items.append(Leerzeichen::links(Gruppenname(pb[size_t(g)])));
    return items;
}

void EKey_Farben_Setzen(GridModel& m, const AppPaths& paths)
{
    const bool vorhanden = Hilfsroutinen::Datei_Existiert(KanalDiffDatei::pfad(paths));
    QList<KanalDiffRec> saetze;
    if (vorhanden) {
        auto gelesen = KanalDiffDatei::alleLesen(paths, Schlosse);
        if (!gelesen)
            return;
        saetze = std::move(*gelesen);
    }
    for (int k = 1; k <= Schlosse; ++k) {
        bool rot = false;
        if (vorhanden) {
            // Channel record k - 1 is compared for slot k, whose row is k + 1, so slots 1 to 200
            // are checked.
            const KanalDiffRec& satz = saetze[k - 1];
            rot = !Leerzeichen::links(m.text(k + 1, Schluessel)).startsWith(QLatin1Char('#')) &&
                  satz.EKold != satz.Systemkanal;
        }
        m.setCellForeColor(k + 1, Schluessel, rot ? Rot : Schwarz);
    }
}

} // namespace Benutzerraster
