#pragma once

// What the radio link shows in the transfer window. The window implements it; a call while the
// window is closed does nothing.
class TransferView {
public:
    virtual ~TransferView() = default;

    // The frame progress bar: its maximum, and the value the sender shows on every frame.
    virtual int fortschrittMaximum() const = 0;
    virtual void setFortschritt(int wert) = 0;
    // The activity bar (0 to 30).
    virtual void setAnimation(int wert) = 0;
};
