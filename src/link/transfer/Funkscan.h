#pragma once

#include "link/frames/Rahmenzustand.h"

// The radio scans for units (the serial-number read over the channels and the keypad search), as
// the received-frame dispatcher hands them their answers.
class Funkscan {
public:
    virtual ~Funkscan() = default;

    // A login answer while the serial-number read runs (SN_Lese_Modus set).
    virtual void Seriennummer_Antwort(const Puffer& antwort) = 0;
    // Answer 75: a keypad heard the search broadcast.
    virtual void Suchantwort(const Puffer& antwort) = 0;
    // A status report during the keypad search (Scan_Modus 173) or the serial-number read: the
    // channel gave nothing, the scan goes on with the next one.
    virtual void Statusmeldung() = 0;
};
