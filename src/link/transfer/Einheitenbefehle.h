#pragma once

#include "link/frames/Rahmenergebnis.h"
#include "link/frames/Rahmenzustand.h"

#include <QtGlobal>

// The frames of the jobs of a door's attached units and of their template transfer, as the
// received-frame dispatcher sends them on the units' answers. Each returns what happened to its
// frame (see Rahmenergebnis).
class Einheitenbefehle {
public:
    virtual ~Einheitenbefehle() = default;

    // Command 4 in the unit form to unit `nr` (0..4), again after a no-answer report.
    virtual Rahmenergebnis Einheit_Anmelden(quint8 nr) = 0;
    virtual Rahmenergebnis Frame_Schlossadresse_Senden() = 0;     // 61, on the unit's login answer
    virtual Rahmenergebnis Frame_Schluesseltausch_Starten() = 0;  // 73, on answer 41 of a program job
    virtual Rahmenergebnis Frame_Sitzungsschluessel_Senden() = 0; // 72, on answer 73
    virtual Rahmenergebnis Frame_Schluessel_Bestaetigen() = 0;    // 254, on answer 72
    // The template transfer: on answer 39 of a program job and on every answer 74 the next
    // template block, or the end command after the last one.
    virtual Rahmenergebnis Template_Weiter(const Puffer& antwort) = 0;
};
