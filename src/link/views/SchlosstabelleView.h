#pragma once

// The lock table window F12 as the serial-number read ends: the unit selection takes its place.
// The window implements it; a call while the window is closed does nothing.
class SchlosstabelleView {
public:
    virtual ~SchlosstabelleView() = default;

    // Disabled and hidden.
    virtual void verbergen() = 0;
    // The read ended without a unit selection (a frame could not go out, the adapter was
    // unplugged): the window that started it (the lock table or its attached-unit window) is
    // enabled and shown again.
    virtual void ohneAuswahl() = 0;
};
