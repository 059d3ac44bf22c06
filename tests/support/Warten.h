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
