#pragma once

// One move of a pointer cross over a grid, as the benchmarks of the user grid measure it: the
// pointer moved onto a cell, the highlight's sampler and painter ticks, and the repaint awaited.

#include "common/GridHighlight.h"
#include "common/GridView.h"

#include "Malzaehler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>

struct Kreuzschritte {
    double schlimmsteMs = 0;
    int ohneMalen = 0;
    int ueber2ms = 0;
    int schritt = 0;

    // The next move: a new row and a new column within the 40 rows and 30 columns from
    // (ersteZeile, ersteSpalte), which must be in view.
    void bewegen(GridView& grid, GridHighlight& kreuz, Malzaehler& zaehler, int ersteZeile, int ersteSpalte)
    {
        QElapsedTimer t;
        t.start();
        const int zeile = ersteZeile + (schritt * 7) % 40;
        const int spalte = ersteSpalte + (schritt * 11) % 30;
        ++schritt;
        QWidget* vp = grid.viewport();
        const QPoint an = vp->mapFrom(&grid, grid.cellRect(zeile, spalte).center());
        QMouseEvent bewegung(QEvent::MouseMove, an, vp->mapToGlobal(an), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &bewegung);
        kreuz.samplerTick();
        kreuz.painterTick();
        if (!zaehler.abwarten())
            ++ohneMalen;
        const double ms = t.nsecsElapsed() / 1e6;
        schlimmsteMs = std::max(schlimmsteMs, ms);
        ueber2ms += ms > 2.0 ? 1 : 0;
    }

    template <typename State>
    void melden(State& state) const
    {
        state.counters["worst_ms"] = schlimmsteMs;
        state.counters["moves_without_paint"] = ohneMalen;
        state.counters["moves_over_2ms"] = ueber2ms;
    }
};
