#pragma once

// The attached-unit window F20 while the keypad search runs over the channels: its progress bar
// F20Prg01 (maximum 12). The window implements it; a call while the window is closed does nothing.
class EinheitenfensterView {
public:
    virtual ~EinheitenfensterView() = default;

    // The bar at `wert` (1..12) and visible; the window redrawn and shown.
    virtual void scanFortschritt(int wert) = 0;
    // The bar hidden and set to 0: the search is over.
    virtual void scanFortschrittAus() = 0;
};
