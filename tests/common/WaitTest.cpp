#include "common/Wait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>

namespace {
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}
} // namespace

TEST(Wait, TicksEndAtTheFirstTickBeyondTheLimit)
{
    Wait::setTimeScale(0.05);
    EXPECT_EQ(Wait::ticks(100, 400), 5);
    EXPECT_EQ(Wait::ticks(10, 80), 9);
    EXPECT_EQ(Wait::ticks(1000, 5000), 6);
    Wait::setTimeScale(1.0);
}

TEST(Wait, SleepsWhileWaiting)
{
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = cpuSeconds();
    Wait::ticks(100, 400); // about 500 ms
    const double cpu = cpuSeconds() - cpu0;
    const qint64 elapsed = wall.elapsed();
    EXPECT_GE(elapsed, 450);
    EXPECT_LT(cpu, 0.1 * 0.5) << "cpu seconds " << cpu;
}

TEST(Wait, ConditionEndsTheWaitEarly)
{
    Wait::setTimeScale(0.01);
    bool flag = false;
    QTimer::singleShot(5, [&] { flag = true; });
    const int t = Wait::ticks(100, 100000, [&] { return flag; });
    EXPECT_TRUE(flag);
    EXPECT_LT(t, 1000);
    Wait::setTimeScale(1.0);
}

TEST(Wait, NestedWaitsKeepTheirOwnCounts)
{
    Wait::setTimeScale(0.1);
    // A short inner wait, started once the outer one has counted 200, neither ends the outer one
    // nor adds to its count nor starts it again: the outer count grows by its own 100s only and the
    // outer wait ends at the first of them past its limit. How many outer ticks fall inside the
    // inner wait is the machine's matter.
    int innerTicks = -1;
    QList<int> outerCounts;
    const int outerMs = Wait::onTimeBase(100, [&](int ms) {
        outerCounts << ms;
        if (ms == 200 && outerCounts.count(200) == 1)
            QMetaObject::invokeMethod(qApp, [&] { innerTicks = Wait::ticks(10, 20); }, Qt::QueuedConnection);
        return ms > 400;
    });
    EXPECT_EQ(innerTicks, 3);
    ASSERT_GE(outerCounts.size(), 2);
    EXPECT_EQ(outerCounts.last(), outerMs);
    EXPECT_GT(outerMs, 400);
    for (qsizetype i = 0; i < outerCounts.size(); ++i) {
        EXPECT_EQ(outerCounts[i] % 100, 0) << outerCounts[i];
        if (i > 0) {
            EXPECT_GE(outerCounts[i], outerCounts[i - 1]);
        }
        if (i + 1 < outerCounts.size()) {
            EXPECT_LE(outerCounts[i], 400);
        }
    }

    // A long inner wait (20 ticks of 10 ms) does not stall the outer count: the outer time base
    // (1 ms) goes on ticking inside it, and needs only 4 of its ticks, so the outer wait is over
    // at its first test after the inner one returns.
    innerTicks = -1;
    bool innerDone = false;
    int testsAfterInner = 0;
    QMetaObject::invokeMethod(qApp, [&] {
        innerTicks = Wait::ticks(100, 1900);
        innerDone = true;
    }, Qt::QueuedConnection);
    const int outerMs2 = Wait::onTimeBase(10, [&](int ms) {
        testsAfterInner += innerDone ? 1 : 0;
        return ms > 30;
    });
    EXPECT_EQ(innerTicks, 20);
    EXPECT_TRUE(innerDone);
    EXPECT_EQ(testsAfterInner, 1);
    EXPECT_GT(outerMs2, 30);
    Wait::setTimeScale(1.0);
}

TEST(Wait, AbortEndsEveryWait)
{
    Wait::setTimeScale(0.01);
    QTimer::singleShot(5, [] { Wait::abortAll(); });
    Wait::ticks(100, 1000000);
    EXPECT_TRUE(Wait::aborted());
    Wait::resetAbort();
    Wait::setTimeScale(1.0);
}

TEST(Wait, VirtualTimeTicksAtOnceAndLetsThePeerSpeakBetweenTicks)
{
    QElapsedTimer wall;
    wall.start();
    int ticks = 0;
    Wait::setVirtuelleZeit(true, [&] { ++ticks; });
    EXPECT_EQ(Wait::ticks(1000, 5000), 6);
    EXPECT_EQ(ticks, 7); // before each of the seven tests of the condition
    // What the hook brings about ends the wait at that tick.
    bool antwort = false;
    Wait::setVirtuelleZeit(true, [&] { antwort = ++ticks > 10; });
    EXPECT_EQ(Wait::onTimeBase(4000, [&](int ms) { return antwort || ms >= 40000; }), 12000);
    Wait::setVirtuelleZeit(false);
    EXPECT_LT(wall.elapsed(), 6000); // on real time the first wait alone lasts 6 s, the second 12 s
    // Real time again.
    Wait::setTimeScale(0.05);
    wall.restart();
    EXPECT_EQ(Wait::ticks(100, 400), 5);
    EXPECT_GE(wall.elapsed(), 20);
    Wait::setTimeScale(1.0);
}
