/*
 * Waits for tests, counted on the program's scaled time base or on the clock, and runs the
 * application's event loop to clear a quit or to take an exit status.
 */
#include "support/Warten.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cmath>

bool warten(const std::function<bool()>& done, Programmzeit zeit)
{
    // A tick counts 10 of warten's milliseconds and lasts Wait::ms(10) on the clock, 1 ms at least.
    const double jeTick = Wait::ms(10) / Wait::timeScale(); // the program's milliseconds of a tick
    // For example, if Wait::ms(10) gives 1 ms at scale 0.01, jeTick is 100. A zeit of 30 s then
    // needs 300 ticks, which are passed on as 3000.
    return warten(done, int(std::ceil(double(zeit.count()) / jeTick)) * 10);
}

bool binnen(Programmzeit zeit, const std::function<bool()>& done)
{
    QElapsedTimer uhr;
    uhr.start();
    const qint64 grenze = Wait::ms(int(zeit.count()));
    bool gehalten = false;
    Wait::onTimeBase(10, [&](int) {
        // The condition is checked before the clock, so a condition that holds at the last tick
        // still counts.
        gehalten = done();
        return gehalten || uhr.elapsed() > grenze;
    });
    return gehalten;
}

void fensterGemalt()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            (void)QTest::qWaitForWindowExposed(w, 10000);
    QCoreApplication::processEvents();
}

void ereignisschleifeZuruecksetzen()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

int endstatus(const std::function<void()>& ende)
{
    QTimer frist;
    frist.setSingleShot(true);
    // Ends the loop with -1 unless the exit from ende comes first. The timer is local, so it stops
    // when the function returns.
    QObject::connect(&frist, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    frist.start(10000);
    QTimer::singleShot(0, ende);
    return QCoreApplication::exec();
}
