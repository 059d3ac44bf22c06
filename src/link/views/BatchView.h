#pragma once

#include <QString>

// What the radio link writes into the batch of marked locks while it runs (the batch window F91
// shows it). The batch runs from its start to its end whether or not its window is shown; the
// batch's own controller implements this view, a recording fake does in tests.
class BatchView {
public:
    virtual ~BatchView() = default;

    // The batch runs: its rows are being worked on, or it waits for its next row.
    virtual bool laeuft() const = 0;
    // Row `zeile` (1-based) of FGK91: column 16 := `marke` (">>" done, "#" failed, "<<" history
    // read), column 17 := `text`.
    virtual void zeileMarkieren(int zeile, const QString& marke, const QString& text) = 0;
    // The blinking phase label stopped (Timer2); `labelVerbergen` also hides Label2.
    virtual void blinkenAnhalten(bool labelVerbergen) = 0;
    // The batch step (Timer1) stopped, given 3000 ms and started: it takes up Prg_Schritt.
    virtual void schrittStarten() = 0;
    // The lock under way is over without a next step asked for: its door transfer has ended (an
    // end display, or given up), or the gateway's job of the last row has ended. The batch then
    // decides what follows (the next row, or its end), so that it never stands still.
    virtual void schlossBeendet() = 0;
    // The batch stopped at once (the adapter was lost): no further row starts.
    virtual void anhalten() = 0;
    // The operator has stopped the batch: the lock under way finishes its transfer, but a wait
    // for a busy gateway's later reply ends at once.
    virtual bool haelt() const { return false; }
};
