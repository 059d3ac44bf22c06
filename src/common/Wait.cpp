/*
 * Waits counted in nominal milliseconds, with state shared by every caller: a time scale that
 * stretches real timer intervals, an abort flag that ends every wait and stays set until
 * resetAbort, and a virtual mode in which each step calls a hook instead of waiting. onTimeBase is
 * the core that ticks and until build on.
 */
#include "common/Wait.h"

#include "common/Frist.h"

#include <QEventLoop>
#include <QTimer>

#include <cmath>

namespace {
double g_scale = 1.0;
bool g_aborted = false;
bool g_virtuell = false;
std::function<void()> g_jeTick;
} // namespace

namespace Wait {

void setTimeScale(double factor) { g_scale = factor > 0 ? factor : 1.0; }
double timeScale() { return g_scale; }

int ms(int nominalMs)
{
    if (nominalMs <= 0)
        return 1;
    // Worked: scale 0.1 and 25 ms give 2.5, rounded to 3; results below 1 become 1, so a timer
    // never gets 0 ms.
    const double v = std::round(nominalMs * g_scale);
    return v < 1.0 ? 1 : int(v);
}

int onTimeBase(int intervalMs, const std::function<bool(int)>& done)
{
    int msTicks = 0;
    // done is asked once at 0 before anything else, so a condition already met returns 0 with no
    // timer and no hook call.
    if (done(msTicks) || g_aborted)
        return msTicks;
    const int step = intervalMs > 0 ? intervalMs : 1;
    // Virtual time runs no event loop: each round calls the hook, then advances the count by one
    // nominal step.
    if (g_virtuell) {
        for (;;) {
            virtuellerTick();
            if (g_aborted || done(msTicks))
                return msTicks;
            msTicks += step;
        }
    }
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(ms(step));
    // The count grows by the nominal step while the timer fires at the scaled interval, so done
    // always sees nominal time.
    QObject::connect(&timer, &QTimer::timeout, [&] { msTicks += step; });
    timer.start();
    // WaitForMoreEvents blocks until some event, such as the timer, arrives, and the program's
    // other events are handled meanwhile.
    while (!g_aborted && !done(msTicks))
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    timer.stop();
    return msTicks;
}

int ticks(int intervalMs, int limit, const std::function<bool()>& until)
{
    const int step = intervalMs > 0 ? intervalMs : 1;
    // Worked: step 10, limit 50: done first holds at 60 ms, giving 6 ticks.
    return onTimeBase(step, [&](int msTicks) { return msTicks > limit || (until && until()); }) / step;
}

void until(const std::function<bool()>& done, int pollMs)
{
    onTimeBase(pollMs, [&](int) { return done(); });
}

void setVirtuelleZeit(bool an, std::function<void()> jeTick)
{
    g_virtuell = an;
    // Switching virtual time off also drops the hook.
    g_jeTick = an ? std::move(jeTick) : std::function<void()>();
}

bool virtuelleZeit() { return g_virtuell; }

void virtuellerTick()
{
    if (g_jeTick)
        g_jeTick();
}

void abortAll()
{
    g_aborted = true;
    Frist::alleBeenden();
}
bool aborted() { return g_aborted; }
void resetAbort() { g_aborted = false; }

} // namespace Wait
