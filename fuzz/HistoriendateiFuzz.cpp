// A history file as the history viewer reads it into its grid, and the viewer's column search.
// Input: the file (HIST/<name>.HST).
//
// Promised: row r holds the first four TAB-separated fields of line r (its line end dropped, each
// cut at a NUL as a cell shows it), rows past the file's last line (or past 2024) stay empty, no
// cell holds a TAB or a line feed; the search for the first cell's own text finds row 1.
#include "Programmordner.h"

#include "app/Historienraster.h"
#include "common/CodePage.h"
#include "common/GridModel.h"

using namespace Fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    const QByteArray datei(reinterpret_cast<const char*>(data), qsizetype(size));
    p.schreiben(QStringLiteral("HIST/H_20260305_070809_Tuer.HST"), datei);

    GridModel m;
    Historienraster h(m, p.k().texte);
    h.aufbauen();
    pruefen(h.laden(p.paths().histFile(QStringLiteral("H_20260305_070809_Tuer.HST"))), "the file is read");

    QList<QByteArray> zeilen = datei.split('\n');
    if (zeilen.last().isEmpty())
        zeilen.removeLast(); // the end of the last line, not a line
    // Lines of 64 KiB and more are cut by the reader; the corpus and the fuzzer's inputs are shorter.
    const bool ganz = datei.size() < 60000;
    for (int r = 1; r <= Historienraster::Zeilen; ++r) {
        QList<QByteArray> felder;
        if (r <= zeilen.size()) {
            QByteArray z = zeilen[r - 1];
            while (z.endsWith('\r'))
                z.chop(1);
            felder = z.split('\t');
        }
        for (int c = 1; c <= 4; ++c) {
            const QString zelle = m.text(r, c);
            pruefen(!zelle.contains(QLatin1Char('\t')) && !zelle.contains(QLatin1Char('\n')), "no cell holds a TAB or LF");
            if (r > zeilen.size())
                pruefen(zelle.isEmpty(), "rows past the last line stay empty");
            else if (ganz)
                pruefen(zelle == CodePage::fromCp1252(alsZelle(felder.value(c - 1))), "row r holds the fields of line r");
        }
    }

    QString erste = m.text(1, 1);
    while (erste.endsWith(QLatin1Char(' ')))
        erste.chop(1);
    pruefen(h.suchen(1, erste).erste == 1, "the first cell's own text is found in row 1");
    return 0;
}
