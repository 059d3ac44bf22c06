// The grid under the load of the user window: 252 rows by 210 columns (250 users, 200 locks),
// filled with texts, colours and pictures and shown; then the pointer cross moved over it.
// Targets: opening under 300 ms, one cross move under 2 ms (painting included).

#include "common/GridHighlight.h"
#include "common/GridModel.h"
#include "common/GridView.h"

#include "Fenstermain.h"
#include "Kreuzschritt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// The picture numbers start at 1. Each user row picks one of the four with FingerStandard + slot %
// 4.
enum Bild { FingerStandard = 1, FingerPremium, FingerNein, FingerKeiner };

// Makes a 16 by 16 transparent pixmap with a circle filled in c.
QPixmap picture(const QColor& c)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setBrush(c);
    p.drawEllipse(1, 1, 14, 14);
    return pm;
}

struct UserWindow {
    std::unique_ptr<QWidget> window;
    GridView* grid = nullptr;
    // Installed only after the fill, it counts the paints that showing and scrolling cause.
    Malzaehler counter; // paints of the grid's scrolling part

    UserWindow()
    {
        window = std::make_unique<QWidget>();
        window->resize(1024, 768);
        grid = new GridView(window.get());
        GridModel& m = grid->gridModel();
        // Redrawing is off while the grid is filled and switched back on once everything is set.
        m.setRedraw(false);
        // 252 rows are 2 header rows plus 250 users. 210 columns are 8 leading columns, 200 lock
        // columns and 2 trailing columns.
        m.setSize(252, 210);
        m.setFixedRows(2);
        m.setFixedCols(1);
        m.setFixedBackColor(Qt::white);
        m.setWordWrap(true);
        m.setDefaultRowHeight(350);
        const int widths[] = {450, 2000, 1600, 800, 1000, 2000, 1800, 800};
        for (int c = 0; c < 210; ++c) {
            // Columns 0 to 7 take their widths from the table, 8 to 207 take 450 each, and 208 and
            // 209 take 0.
            m.setColWidth(c, c < 8 ? widths[c] : c < 208 ? 450 : 0);
            m.setColAlignment(c, Qt::AlignCenter);
        }
        m.setColAlignment(6, Qt::AlignLeft | Qt::AlignVCenter);
        m.setRowHeight(0, 2000);
        m.setPictureImage(FingerStandard, picture(Qt::darkGreen));
        m.setPictureImage(FingerPremium, picture(Qt::darkYellow));
        m.setPictureImage(FingerNein, picture(Qt::red));
        m.setPictureImage(FingerKeiner, picture(Qt::lightGray));

        const QColor face = GridModel::buttonFace();
        for (int c = 7; c < 208; ++c) {
            // The header colour alternates from column 7 on: column 7 gets the button face, column
            // 8 white, column 9 the face again, and so on.
            const QColor head = (c - 7) % 2 == 0 ? face : QColor(Qt::white);
            m.setCellBackColor(0, c, head);
            m.setCellBackColor(1, c, head);
        }
        for (int k = 1; k <= 200; ++k) {
            const int c = k + 7;
            m.setText(0, c, QStringLiteral("D\r\nO\r\nO\r\nR\r\n%1").arg(k));
            m.setCellFontSize(0, c, 8);
            m.setCellForeColor(0, c, QColor(0, 0, 192));
            m.setText(1, c, QStringLiteral(" %1").arg(k));
            m.setCellForeColor(1, c, QColor(192, 0, 0));
            m.setCellFontSize(1, c, 10);
            m.setCellAlignment(1, c, Qt::AlignHCenter | Qt::AlignTop);
        }
        for (int r = 2; r < 252; ++r) {
            // Row r shows user slot r - 1, so row 2 is user 1 and row 251 is user 250.
            const int slot = r - 1;
            m.setText(r, 0, QString::number(slot));
            m.setCellBackColor(r, 0, face);
            m.setCellForeColor(r, 0, QColor(0, 0, 192));
            m.setText(r, 1, QStringLiteral("User %1").arg(slot));
            m.setText(r, 2, QStringLiteral("Timer-A"));
            m.setText(r, 3, QStringLiteral("1"));
            m.setText(r, 4, QStringLiteral("%1").arg(100000 + slot));
            m.setText(r, 5, QStringLiteral("Key %1").arg(slot));
            m.setText(r, 6, QStringLiteral("12 : 34 : 56 : %1 ").arg(slot));
            m.setCellForeColor(r, 6, slot % 7 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 0));
            m.setCellPicture(r, 7, FingerStandard + slot % 4);
            for (int c = 8; c < 208; ++c) {
                // A fixed pattern spreads the three marks over the grid. For example, r = 2 and c
                // = 8 give 198 % 3 = 0, an empty cell in white at size 8; c = 9 gives 215 % 3 = 2,
                // an "F".
                const int mark = (r * 31 + c * 17) % 3;
                m.setText(r, c, mark == 0 ? QString() : mark == 1 ? QStringLiteral("X") : QStringLiteral("F"));
                m.setCellForeColor(r, c, mark == 0 ? QColor(255, 255, 255) : mark == 1 ? QColor(0, 192, 0) : QColor(128, 128, 128));
                m.setCellFontSize(r, c, mark == 0 ? 8 : 16);
            }
            m.setText(r, 208, QStringLiteral("1 : 2 : 3 : 4 : 5 : 6 : 7 : 8 : 9 : 10 : 11 : 12 : 13 : 14 : 15 : 16 "));
            m.setText(r, 209, QString::number(700000000 + slot));
        }
        m.setRedraw(true);
        // The grid is 44 default rows tall.
        grid->setGeometryTwips(40, 900, 15280, 44 * 350);
        grid->viewport()->installEventFilter(&counter);
    }

    // Shows the window and returns once the grid has been painted.
    bool showAndPaint()
    {
        window->show();
        return paintPending();
    }

    bool paintPending() { return counter.abwarten(); }
};

void BM_UserGridFillAndShow(benchmark::State& state)
{
    double worstMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Building and filling the grid fall inside the timed part, together with the show and the
        // first paint.
        UserWindow w;
        if (!w.showAndPaint()) {
            state.SkipWithError("the grid was never painted");
            return;
        }
        worstMs = std::max(worstMs, t.nsecsElapsed() / 1e6);
        state.PauseTiming();
        // Destroying the window takes its grid with it. The events this posts are handled with
        // timing paused.
        w.window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_UserGridFillAndShow)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PointerCrossMove(benchmark::State& state)
{
    UserWindow w;
    if (!w.showAndPaint()) {
        state.SkipWithError("the grid was never painted");
        return;
    }
    // The cross is built and connected only after the first paint, so the open is not part of the
    // move measurement.
    GridHighlight cross(w.grid->gridModel(), GridHighlight::Form::Cross);
    QObject::connect(w.grid, &GridView::pointerMoved, &cross, &GridHighlight::pointerMoved);
    w.grid->setLeftCol(60);
    w.grid->setTopRow(100);
    w.paintPending(); // the scroll above repaints everything once

    Kreuzschritte schritte;
    for (auto _ : state)
        schritte.bewegen(*w.grid, cross, w.counter, 100, 60);
    // Every move targets a row of at least 100, so a lower current row means the cross never
    // followed the pointer.
    if (w.grid->gridModel().currentRow() < 100)
        state.SkipWithError("the cross did not follow the pointer");
    schritte.melden(state);
}
BENCHMARK(BM_PointerCrossMove)->Iterations(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return fensterBenchmarks(argc, argv);
}
