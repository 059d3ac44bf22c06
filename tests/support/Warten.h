#pragma once

#include "common/Wait.h"

#include <functional>

// Waits (sleeping, the event loop running) until the condition holds or about `ms` milliseconds
// have passed; returns the condition.
inline bool warten(const std::function<bool()>& done, int ms = 5000)
{
    Wait::onTimeBase(10, [&](int t) { return done() || t > ms; });
    return done();
}

// The program's end quits the application's event loop; in a test, which runs none, every later
// event loop of the thread (a message box's among them) would then end at once. The application's
// loop run once clears that, as a new start of the program would.
void ereignisschleifeZuruecksetzen();
