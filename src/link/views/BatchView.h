#pragma once

#include <QString>

// What the radio link writes into the batch window F91 while a batch runs (a batch runs while the
// window is visible). The window implements it; a call while the window is closed does nothing.
class BatchView {
public:
    virtual ~BatchView() = default;

    virtual bool sichtbar() const = 0;
    // Row `zeile` (1-based) of FGK91: column 16 := `marke` (">>" done, "#" failed), column 17
    // := `text`.
    virtual void zeileMarkieren(int zeile, const QString& marke, const QString& text) = 0;
    // The blinking phase label stopped (Timer2); `labelVerbergen` also hides Label2.
    virtual void blinkenAnhalten(bool labelVerbergen) = 0;
    // The batch step (Timer1) stopped, given 3000 ms and started: it takes up Prg_Schritt.
    virtual void schrittStarten() = 0;
    // The batch stopped as by its stop button: the step, blink and countdown timers switched off.
    virtual void anhalten() = 0;
};
