// The guest card window's own files as it reads them when it opens (with the lock list and the
// door modes its lock grid shows) and writes them on "Speichern" and for a new group: the
// permanent selection and the group number. Input: PERMSELECT.RFS #ZEV# ObJNR09DAT.OBN #ZEV#
// C64UX12H3D.EZG #ZEV# DOOR1MODEDT.DTA (a missing part: the file is missing).
//
// Promised: a lock is marked "P" exactly when its serial text, as a line of the file holds it, is
// one of the selection's lines before "ENDE"; the save writes the day, that line of every "P" lock
// in row order and "ENDE", and opening again marks the same locks and saves the same bytes. A line
// of a line file never holds a CR or LF: a line break in a serial text (a damaged lock list) is a
// blank there, and the blanks around the text are not written. The group number is
// 0 to 254: 0 without the file, the file's when its two lines fit together, else 1; saved, it
// reads back as saved. The lock list and the door modes are not touched.
#include "Programmordner.h"

#include "common/CodePage.h"
#include "common/FileStore.h"
#include "common/GridModel.h"
#include "common/Leerzeichen.h"
#include "guest/Gastkartentabelle.h"
#include "guest/Gasttextdatei.h"
#include "guest/Gruppennummerdatei.h"
#include "guest/Permanentauswahl.h"
#include "locks/TuerModusRec.h"
#include "locks/Tuereinstellung.h"

#include <algorithm>

using namespace Fuzz;

namespace {

using G = Gastkartentabelle;

const QStringList Namen{QString::fromLatin1(Permanentauswahl::Dateiname), QString::fromLatin1(Gruppennummerdatei::Dateiname),
                        QString::fromLatin1(Tuereinstellung::Dateiname), QString::fromLatin1(TuerModusRec::Dateiname)};

// The lock grid as the window opens; false when a file it reads cannot be read.
bool oeffnen(Programmordner& p, GridModel& m)
{
    G g(m, p.k().texte);
    g.gridEinrichten(1);
    return g.Schlossliste_Laden(p.paths(), {}) && g.PermSelect_Laden(p.paths()) && g.Tuermodus_Laden(p.paths());
}

// A serial text as a line of the permanent selection holds it: each CR and LF a blank, without
// the blanks around it.
QString alsZeile(QString serie)
{
    serie.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return Leerzeichen::beide(serie);
}

QList<int> pZeilen(const GridModel& m)
{
    QList<int> z;
    for (int k = 1; k <= G::Schloesser; ++k)
        if (m.text(k, G::Marke) == QLatin1String("P"))
            z << k;
    return z;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    const QList<QByteArray> t = p.dateien(Namen, data, size);
    const QDate heute = p.k().clock.today();

    // The group number.
    const auto gruppe = Gruppennummerdatei::laden(p.paths());
    pruefen(gruppe.has_value(), "a group number file that exists is read");
    const int g = *gruppe;
    pruefen(g >= 0 && g <= Gruppennummerdatei::Hoechste, "a group number 0 to 254");
    if (t.size() < 2) {
        pruefen(g == 0, "without the file, group 0");
    } else {
        // Lines of digits alone (with blanks around them), as the window writes them.
        const auto zahl = [](const QByteArray& zeile) {
            const QByteArray z = zeile.trimmed();
            const bool ziffern = !z.isEmpty() && z.size() <= 4 &&
                                 std::all_of(z.begin(), z.end(), [](char c) { return c >= '0' && c <= '9'; });
            return ziffern ? z.toInt() : -1;
        };
        const QList<QByteArray> zeilen = FileStore::splitLines(t[1]);
        const int z2 = zahl(zeilen.value(1));
        const int z3 = zahl(zeilen.value(2));
        if (z2 >= 0 && z3 >= 0)
            pruefen(g == (z2 <= Gruppennummerdatei::Hoechste && z3 == z2 + 1 ? z2 : 1),
                    "two lines that fit together give their group, others group 1");
    }

    // The lock grid and the permanent selection.
    GridModel m;
    if (!oeffnen(p, m))
        return 0; // the window names the file it cannot read and saves no selection
    QStringList gelesen;
    if (t.size() >= 1) {
        const QList<QByteArray> zeilen = FileStore::splitLines(t[0]);
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const QString z = Leerzeichen::beide(CodePage::fromCp1252(zeilen[i]));
            if (z == QLatin1String("ENDE"))
                break;
            gelesen << z;
        }
    }
    const QList<int> marken = pZeilen(m);
    for (int k = 1; k <= G::Schloesser; ++k) {
        const QString serie = alsZeile(m.text(k, G::Serie));
        pruefen(marken.contains(k) == (!serie.isEmpty() && gelesen.contains(serie)),
                "a lock is marked P when the selection names its serial text");
    }

    // "Speichern", and a new group.
    G tabelle(m, p.k().texte);
    pruefen(tabelle.PermSelect_Speichern(p.paths(), heute), "the selection is written");
    pruefen(Gruppennummerdatei::speichern(p.paths(), g, heute), "the group number is written");
    const QByteArray auswahl = p.lesen(QStringLiteral("DAT/") + Namen[0]).value_or(QByteArray());
    QList<QByteArray> erwartet{Gasttextdatei::Speicherdatum(heute)};
    for (int k : marken)
        erwartet << CodePage::toCp1252(alsZeile(m.text(k, G::Serie)));
    erwartet << "ENDE";
    pruefen(auswahl == FileStore::joinLines(erwartet), "the selection holds the day, the P locks' serial texts and ENDE");
    pruefen(Gruppennummerdatei::laden(p.paths()) == std::optional(g), "the group number reads back as saved");
    unberuehrt(p, Namen[2], t, 2);
    unberuehrt(p, Namen[3], t, 3);

    GridModel wieder;
    pruefen(oeffnen(p, wieder), "the saved selection is read");
    pruefen(pZeilen(wieder) == marken, "opening again marks the same locks");
    nochmalGleich(p, [&] {
        G(wieder, p.k().texte).PermSelect_Speichern(p.paths(), heute);
        Gruppennummerdatei::speichern(p.paths(), Gruppennummerdatei::laden(p.paths()).value_or(-1), heute);
    });
    return 0;
}
