// The holiday file as the two calendar windows read it and save it unchanged: first the single
// holidays (records 1-20), then the permanent ones (records 22-41). Input: the file
// KL10X49WTTI.CZG.
//
// Promised: a save rewrites only its window's range; there every period the window showed whole
// (a start, an end and a kind) comes back byte for byte (sorted by its start, a date cut at its
// first NUL as the grid shows it, the kind byte as the window's kind), every other record is a
// free one. (A row the window showed in part is sorted among the whole ones and then written as a
// free record, so the next save can move the periods after it up: their places are not kept.)
#include "Programmordner.h"

#include "common/GridModel.h"
#include "common/RecordFile.h"
#include "timeprog/FeiertagEintrag.h"
#include "timeprog/Kalendertabelle.h"

#include <algorithm>

using namespace Fuzz;

namespace {

namespace F = FeiertagEintrag;
const QString Datei = QStringLiteral("DAT/") + QString::fromLatin1(F::Dateiname);

QByteArray lesen(Programmordner& p)
{
    return p.lesen(Datei).value_or(QByteArray());
}

// The window opened and saved: the records of its range must be the whole periods it read.
void oeffnenUndSpeichern(Programmordner& p, Kalendertabelle::Art art)
{
    const QByteArray vorher = lesen(p);
    GridModel g;
    Kalendertabelle t(g, art, p.k().texte);
    t.einrichten();
    t.laden(p.paths());
    pruefen(t.speichern(p.paths()), "the holidays are saved");
    const QByteArray nachher = lesen(p);

    const int erster = art == Kalendertabelle::Art::Einzel ? F::ErsterEinzel : F::ErsterPerm;
    const int letzter = erster + F::Zeilen - 1;
    pruefen(nachher.size() == qMax<qsizetype>(vorher.size(), qsizetype(letzter) * F::Laenge), "the file grows only to the range");
    QList<QByteArray> erwartet, geschrieben;
    for (int k = 1; k <= qMax(letzter, int(vorher.size() / F::Laenge) + 1); ++k) {
        const QByteArray alt = satz(vorher, F::Laenge, k);
        const QByteArray neu = satz(nachher, F::Laenge, k);
        if (k < erster || k > letzter) {
            pruefen(neu == alt, "a record outside the window's range stays");
            continue;
        }
        const char perm = alt[F::Perm];
        const QByteArray von = alsZelle(alt.mid(F::Von, F::Von_Breite), F::Von_Breite);
        const QByteArray bis = alsZelle(alt.mid(F::Bis, F::Bis_Breite), F::Bis_Breite);
        const bool ganz = !Field::bytes(alt, F::Von, F::Von_Breite).isEmpty() && alt[F::Bis] != '\0' &&
                          (art == Kalendertabelle::Art::Perm || perm == '0' || perm == '1');
        if (ganz)
            erwartet.append(von + bis + (art == Kalendertabelle::Art::Perm ? '1' : perm));
        if (neu != F::frei())
            geschrieben.append(neu);
    }
    std::sort(erwartet.begin(), erwartet.end());
    std::sort(geschrieben.begin(), geschrieben.end());
    pruefen(erwartet == geschrieben, "every whole period comes back byte for byte, and nothing else");
    pruefen(gleichAb(vorher, nachher, qsizetype(letzter) * F::Laenge), "every byte past the range stays");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    p.schreiben(Datei, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    oeffnenUndSpeichern(p, Kalendertabelle::Art::Einzel);
    oeffnenUndSpeichern(p, Kalendertabelle::Art::Perm);
    oeffnenUndSpeichern(p, Kalendertabelle::Art::Einzel); // the same promises for what they wrote
    oeffnenUndSpeichern(p, Kalendertabelle::Art::Perm);
    return 0;
}
