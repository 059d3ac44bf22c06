#pragma once

#include <cstdint>

// The wait box that stands beside the other windows while a radio job tries the radio channels
// one after another (channel search, unit scan, serial-number read). The jobs show and hide it
// and report each channel; its cancel key asks the job to end at its next channel step (the
// application connects it to the job's channel index).
class WarteBoxView {
public:
    virtual ~WarteBoxView() = default;

    // Visible, enabled and shown, not modal; `abbruchFreigeben` also enables the cancel key.
    virtual void anzeigen(bool abbruchFreigeben) = 0;
    // Hidden and disabled.
    virtual void verbergen() = 0;
    virtual bool sichtbar() const = 0;
    // The bar and the channel text for `wert` between `tief` and `hoch` (Fortschritt_F18).
    virtual void Fortschritt_F18(int16_t wert, int16_t tief, int16_t hoch) = 0;
};
