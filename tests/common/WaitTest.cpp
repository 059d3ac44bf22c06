#include "common/Wait.h"

#include <QElapsedTimer>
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
    // A short inner wait neither ends the outer one nor adds to its count.
    int innerTicks = -1;
    QTimer::singleShot(Wait::ms(100), [&] { innerTicks = Wait::ticks(10, 20); });
    int outerMs = Wait::onTimeBase(100, [](int ms) { return ms > 400; });
    EXPECT_EQ(innerTicks, 3);
    EXPECT_EQ(outerMs, 500);

    // A long inner wait does not stall the outer count: the outer time base goes on ticking
    // inside it, so the outer wait is over as soon as the inner one returns.
    innerTicks = -1;
    QTimer::singleShot(Wait::ms(10), [&] { innerTicks = Wait::ticks(100, 400); });
    outerMs = Wait::onTimeBase(10, [](int ms) { return ms > 50; });
    EXPECT_EQ(innerTicks, 5);
    EXPECT_GE(outerMs, 200);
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
    EXPECT_LT(wall.elapsed(), 1000);
    // Real time again.
    Wait::setTimeScale(0.05);
    wall.restart();
    EXPECT_EQ(Wait::ticks(100, 400), 5);
    EXPECT_GE(wall.elapsed(), 20);
    Wait::setTimeScale(1.0);
}
