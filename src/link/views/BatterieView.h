#pragma once

// The battery display of the transfer window: a label and one picture per battery level. The
// history reading shows the level the lock reports; the window implements it, and a call while
// the window is closed does nothing.
class BatterieView {
public:
    virtual ~BatterieView() = default;

    // Label15 shown, Image1 to Image5 hidden, then the picture of `stufe` shown: level 1 (the
    // weakest) Image5 down to level 5 Image1; 0 shows the label alone.
    virtual void batterieZeigen(int stufe) = 0;
    // BatterieAnzeige_Aus: Label15 and Image1 to Image5 hidden.
    virtual void batterieVerbergen() = 0;
};
