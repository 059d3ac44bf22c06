#pragma once

#include "link/frames/Rahmenzustand.h"

#include <QString>

// The direct history reading as the door transfer uses it: every answer to command 23 is handed
// over, and the answer says how the transfer goes on. The history files are written behind it.
class Historienleser {
public:
    enum class Schritt {
        NaechsterSatz, // ask for the next record (command 23 with 2)
        Ende,          // the history part is over
        Verloren,      // the history part is over, not whole: a record could not be written, or the
                       // lock's answer was cut short (the operator was told)
    };

    virtual ~Historienleser() = default;

    // One answer to command 23 (the frame as received).
    virtual Schritt Historie_Naechster(const Puffer& antwort) = 0;
    // The next record read opens a new history file (HistDatei_Status := 0).
    virtual void neueDatei() = 0;
    // Bytes of a cut record kept from a gateway's history reply are dropped (the batch moves on).
    virtual void restVerwerfen() = 0;
    // The name of the file in HIST the direct reading under way writes (empty while it has
    // written none).
    virtual QString Datei() const = 0;
};
