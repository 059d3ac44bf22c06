#pragma once

// The unit selection window F19 as the radio scans for units end: it lists rows 0 to 11 of the
// unit table (F19_FormLaden) and is made visible, enabled and shown. The window implements it.
class EinheitenauswahlView {
public:
    virtual ~EinheitenauswahlView() = default;

    virtual void auswahlZeigen() = 0;
};
