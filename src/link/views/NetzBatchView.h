#pragma once

#include <QString>
#include <QtGlobal>

// What the network transfer shows in the batch window F91 beyond the row marks and the batch
// step of BatchView: the phase line Label2, the network progress bar ProgressBar1 (maximum 38),
// and the programming of a row's lock after its history was read through the gateway. The
// window implements it; a call while the window is closed does nothing.
class NetzBatchView {
public:
    virtual ~NetzBatchView() = default;

    // Label2 := `text` and shown; `blinkend`: Timer2 (800 ms) makes it blink, else Timer2 is
    // stopped. The window is shown.
    virtual void phaseAnzeigen(const QString& text, bool blinkend) = 0;
    // ProgressBar1 shows `wert` and is visible; the window is shown.
    virtual void fortschrittAnzeigen(int wert) = 0;
    // ProgressBar1 at 0 and hidden.
    virtual void fortschrittVerbergen() = 0;
    // ProgZevUnits(zeile): the lock of row `zeile` is programmed (its data set loaded, its
    // station looked up, the first network frame sent from the batch step).
    virtual void programmieren(int zeile) = 0;
};
