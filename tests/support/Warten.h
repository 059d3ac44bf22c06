#pragma once

#include "common/Wait.h"

#include <chrono>
#include <functional>

// The time scale of the tests that run the program's radio jobs. A job's answer time-out runs on
// the clock (its 36 s: 3.6 s at this scale), while the job's pauses between its frames and the
// simulated station's pace count the ticks of the scaled time base; on a busy machine the ticks
// come late, and a stall of the program (a first paint, the machine's other work) passes for one
// tick. At this scale a stall of seconds still leaves the time-out longer than what the job does
// before its answer is taken in; at 0.01 (360 ms) it did not.
inline constexpr double Funkzeitmass = 0.1;

// Waits (sleeping, the event loop running) until the condition holds or about `ms` milliseconds
// have passed; returns the condition. The milliseconds are the program's, at the time scale of
// Funkzeitmass (at 0.01 a tick of 1 ms stands for ten times as long); the default outlasts one of
// the program's answer time-outs (36 s) with room to spare: a wait for what must come costs
// nothing when it comes.
inline bool warten(const std::function<bool()>& done, int ms = 60000)
{
    Wait::onTimeBase(10, [&](int t) { return done() || t > ms; });
    return done();
}

// A stretch of the program's time: the milliseconds its timers count, which the time scale set
// shortens on the clock (Wait::ms). Written as such (30s), a wait says what it covers of the
// program's work whatever the time scale is.
using Programmzeit = std::chrono::milliseconds;

// Waits (sleeping, the event loop running) until the condition holds or `zeit` of the program's
// time has passed, at the time scale set; returns the condition. The ticks of the wait above last
// 1 ms on the clock at least, so below Funkzeitmass each stands for more than it counts; this one
// takes as many as `zeit` needs at any scale. On a busy machine the ticks come late and it lasts
// longer still: it covers at least `zeit`, which is what an after-run needs (whatever the
// program's timers do in that time has come when it ends).
bool warten(const std::function<bool()>& done, Programmzeit zeit);

// Waits until the condition holds, for at most `zeit` of the program's time as the clock counts it
// (Wait::ms of it, from the call); returns whether it held by then. A bound that holds on a busy
// machine as well: what the program does at a timer of its own comes within it when `zeit` leaves
// the timer room for a stall or two, and what only a longer timer would do never comes within it,
// however late the ticks of the wait come.
bool binnen(Programmzeit zeit, const std::function<bool()>& done);

// Every window that is shown exposed and painted, and the paints that wait done. A test calls it
// before a step whose waits it has shrunk with the time scale: on a busy machine the first paint of
// a window takes longer than such a wait, and would run it out before the answer it waits for is
// taken in.
void fensterGemalt();

// The program's end quits the application's event loop; in a test, which runs none, every later
// event loop of the thread (a message box's among them) would then end at once. The application's
// loop run once clears that, as a new start of the program would.
void ereignisschleifeZuruecksetzen();

// Runs `ende` (a step that ends the program) in the application's event loop, as the program's
// main() runs it, and returns the status the loop ends with: the program's exit status; -1 when it
// did not end within 10 s.
int endstatus(const std::function<void()>& ende);
