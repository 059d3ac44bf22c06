#pragma once

#include <functional>

// Waits that yield to the event queue. Each wait runs a nested event loop that sleeps until an
// event arrives (a timer tick, a received byte, operator input) and then re-tests its condition;
// it never spins. Each wait owns its tick counter, so a wait nested inside another one neither
// ends nor stalls the outer one's count. The outer one returns, though, only once every loop
// nested in it has ended, a message box's too: work that must go on while a box is open waits
// with a Frist (common/Frist.h).
namespace Wait {

// Time scale for tests: every wait interval and every timer that goes through ms() is multiplied
// by it (the result is at least 1 ms). The program itself always runs at 1.0.
void setTimeScale(double factor);
double timeScale();
int ms(int nominalMs);

// Waits on a time base of its own that ticks every `intervalMs` (scaled). msTicks starts at 0
// and grows by the nominal interval at every tick; `done` is tested before the first tick and
// after every event. Returns the final msTicks.
int onTimeBase(int intervalMs, const std::function<bool(int msTicks)>& done);

// The protocol's pause: ends at the first tick that makes msTicks exceed `limit`
// (limit / interval + 1 ticks). `until`, when given, ends it early. Returns the ticks counted.
int ticks(int intervalMs, int limit, const std::function<bool()>& until = {});

// Waits until `done` holds, re-testing it after every event and at least every `pollMs` (scaled).
void until(const std::function<bool()>& done, int pollMs = 100);

// Virtual time, for fuzz targets that drive the radio peers themselves: a wait neither sleeps
// nor takes events; its ticks follow one another at once until its condition holds, and
// `jeTick`, when given, runs before each test of the condition (there the target delivers what
// its peer sends meanwhile). Timers keep running on real time. Off again with
// setVirtuelleZeit(false).
void setVirtuelleZeit(bool an, std::function<void()> jeTick = {});
bool virtuelleZeit();
// One tick of virtual time: what the target delivers meanwhile (a Frist ticks through it).
void virtuellerTick();

// Ends every running and future wait at once, a Frist's too (the program is ending).
void abortAll();
bool aborted();
void resetAbort(); // for tests

} // namespace Wait
