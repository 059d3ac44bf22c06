#pragma once

// The lock table window F12 as the serial-number read ends: the unit selection takes its place.
// The window implements it; a call while the window is closed does nothing.
class SchlosstabelleView {
public:
    virtual ~SchlosstabelleView() = default;

    // Disabled and hidden.
    virtual void verbergen() = 0;
};
