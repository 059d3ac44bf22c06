#pragma once

// What the radio link does to the transfer lock list F13 when a transfer is shown or given up.
// The window implements it; a call while the window is closed does nothing.
class TransferListeView {
public:
    virtual ~TransferListeView() = default;

    // The window enabled.
    virtual void freigeben() = 0;
    // The grid FGK13 enabled.
    virtual void gitterFreigeben() = 0;
    // The window enabled and made visible, its grid enabled, the window shown.
    virtual void freigebenUndZeigen() = 0;
};
