// The user window as the program opens it, over full files: 250 users with keys, fingerprints
// and a mark for every one of 200 named locks, seven person time groups and the channel file.
// Targets: opening (set-up, reading every file, filling the grid, the first paint) under 300 ms;
// one move of the pointer cross under 2 ms, painting included.

#include "app/Anwendung.h"
#include "common/GridHighlight.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"
#include "users/Benutzerverwaltung.h"
#include "users/F5.h"

#include "Fenstermain.h"
#include "Kreuzschritt.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// Cuts wert to breite bytes and pads it with fuell up to breite, so every field has a fixed width.
// For example, feld("7", 3) gives "7" and two spaces. A longer value is cut, and the padding is
// then empty.
QByteArray feld(const QByteArray& wert, int breite, char fuell = ' ')
{
    QByteArray f = wert.left(breite);
    return f + QByteArray(breite - f.size(), fuell);
}

// Every data file of the user window, full.
void dateienSchreiben(TestUmgebung& u)
{
    QByteArray schloesser;
    // Writes 200 lock records of 45 bytes each: a NUL-padded 20-byte name, then 25 spaces. That is
    // 9000 bytes in all.
    for (int k = 1; k <= 200; ++k)
        schloesser += feld("Eingang Nord " + QByteArray::number(k), 20, '\0') + QByteArray(25, ' ');
    u.schreiben("DAT/C64UX12H3D.EZG", schloesser);

    QByteArray gruppen;
    // Writes eight group records of 3 + 40 + 10 + 3 + 15 = 71 bytes. The last field ends in the
    // group's own number.
    for (int g = 1; g <= 8; ++g)
        gruppen += feld(QByteArray::number(g), 3) + feld("Gruppe " + QByteArray::number(g), 40) + feld("XXXXX-----", 10) +
                   feld("5", 3) + feld("PB_81234567" + QByteArray::number(g), 15);
    u.schreiben("DAT/TIMGRP33T7.PBG", gruppen);

    QByteArray benutzer;
    QByteArray kanal;
    // Writes one 419-byte user record and one 15-byte channel record per user, both in slot order.
    // The group field ends in 1 + s % 7, so users fall only into groups 1 to 7.
    for (int s = 1; s <= 250; ++s) {
        const QByteArray n = QByteArray::number(s);
        QByteArray zutritt;
        for (int k = 1; k <= 200; ++k)
            zutritt += (s + k) % 3 == 0 ? '-' : ((s + k) % 3 == 1 ? 'X' : 'F');
        benutzer += feld("Benutzer " + n, 16, '\0') + feld("PB_81234567" + QByteArray::number(1 + s % 7), 15) +
                    feld("1", 4) + feld(QByteArray::number(100000 + s), 10) + feld("Schluessel " + n, 16, '\0') +
                    feld("123 : 45 : 255 : " + n, 41, '\0') +
                    feld("255 : 254 : 253 : 252 : 251 : 250 : 249 : 248 : 247 : 246 : 245 : 244 : 243 : 242 : 241 : 240", 93, '\0') +
                    "FS" + feld("PR81234" + n, 20, '\0') + ' ' + zutritt + ' ';
        // The second field is "3" for every fifth user (s % 5 == 0) and "7" for all others.
        kanal += feld("1", 3) + feld(s % 5 ? "7" : "3", 3) + feld("7", 3) + feld("0", 3) + feld("1", 3);
    }
    u.schreiben("DAT/BX10X52WUJ9.UZG", benutzer);
    u.schreiben("DAT/RFCHANDIF12.RFX", kanal);
}

struct Programm {
    // The files are written before Anwendung is made, so the window reads the full data. u, port
    // and portRegister are declared before app, so they already exist when app is handed them.
    Programm()
    {
        dateienSchreiben(u);
        app = std::make_unique<Anwendung>(*u.k, port, portRegister);
    }
    // Opens the window and returns once its grid has been painted.
    bool oeffnen()
    {
        app->benutzer().oeffnen();
        F5* f5 = app->benutzer().f5();
        // The counter is installed on every open, on whatever F5 the open gives back, since
        // schliessen runs between iterations.
        f5->grid().viewport()->installEventFilter(&zaehler);
        return zaehler.abwarten();
    }
    void schliessen()
    {
        app->benutzer().f5()->Toolbar1_ButtonClick(QString::fromUtf8("Zurück"));
        // Runs the pending deferred deletions first, so the closed window is gone before the next
        // open. The processEvents call then handles whatever the close posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    TestUmgebung u;
    FakeSerialLink port;
    FakePortRegister portRegister;
    std::unique_ptr<Anwendung> app;
    Malzaehler zaehler;
};

void BM_BenutzerfensterOeffnen(benchmark::State& state)
{
    Programm p;
    double schlimmsteMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!p.oeffnen()) {
            state.SkipWithError("the grid was never painted");
            return;
        }
        // Only the open up to the first paint is timed. The check of the data and the close run
        // with timing paused.
        schlimmsteMs = std::max(schlimmsteMs, t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        // With two header rows, user slot 250 sits in grid row 251. That row's name column shows
        // whether the user file was read to its end.
        if (p.app->benutzer().f5()->raster().text(251, 1) != QLatin1String("Benutzer 250")) {
            state.SkipWithError("the users were not read");
            return;
        }
        p.schliessen();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = schlimmsteMs;
}
BENCHMARK(BM_BenutzerfensterOeffnen)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZeigerkreuzBewegen(benchmark::State& state)
{
    Programm p;
    if (!p.oeffnen()) {
        state.SkipWithError("the grid was never painted");
        return;
    }
    F5& f5 = *p.app->benutzer().f5();
    GridView& grid = f5.grid();
    GridHighlight& kreuz = f5.kreuz();
    // Stopping the highlight leaves only the ticks that bewegen calls itself, so no timer tick of
    // its own falls into or between the measured moves.
    kreuz.stop(); // its ticks are called here
    // Scrolls so the moves' area, rows 100 to 139 and columns 60 to 89, is in view. It then waits
    // for that scroll's repaint, so the first measured move does not carry it.
    grid.setLeftCol(60);
    grid.setTopRow(100); // the first scroll freezes the name column
    p.zaehler.abwarten();
    Kreuzschritte schritte;
    for (auto _ : state)
        schritte.bewegen(grid, kreuz, p.zaehler, 100, 60);
    // Every move targets a row of at least 100. A current row below that means the pointer moves
    // never reached the grid's selection.
    if (f5.raster().currentRow() < 100)
        state.SkipWithError("the cross did not follow the pointer");
    schritte.melden(state);
}
BENCHMARK(BM_ZeigerkreuzBewegen)->Iterations(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return fensterBenchmarks(argc, argv);
}
