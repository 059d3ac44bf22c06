#pragma once

// What the card writing shows in the open guest card window.
class Kartenansicht {
public:
    virtual ~Kartenansicht() = default;

    // While a card is written: the writing indicator shown, the write key and the validity
    // disabled (the window leaves the marks as they were sent meanwhile). Afterwards the
    // indicator hidden and all of it enabled.
    virtual void schreibtKarte(bool an) = 0;
    // The card was written: every "X" mark emptied ("P" marks stay).
    virtual void xMarkenLeeren() = 0;
    // The window enabled, shown and in front (before the card's result is told).
    virtual void zeigen() = 0;
};
