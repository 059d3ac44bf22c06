#pragma once

#include "programming/Programmierumgebung.h"

#include <optional>

class GridModel;
class Stapellauf;

// The transfer list's keys "Prog." (program the marked locks) and "SaveHistory" (read their
// history) without widgets: the questions, the batch's job values, and the hand-over of the marked
// rows to the batch. The admin-code window then starts it.
//
// What differs from the list's first form: Cancel at a question cancels the key (nothing is set,
// nothing handed over, the marks stay); the marks stay at the hand-over and are cleared only when
// the batch starts; "Prog." programs (Upload_Modus 0) whatever an earlier read left; nothing is
// handed over while another radio job or a batch holds the radio, nor when no lock is marked (the
// operator is told, before any question).
class Stapeluebergabe {
public:
    Stapeluebergabe(Programmierumgebung& umgebung, Stapellauf& stapel);

    // True when rows were handed over: the admin-code window is to open for the batch.
    bool Prog(const GridModel& liste);
    bool SaveHistory(const GridModel& liste);

private:
    bool frei();
    // Whether a lock is marked; the operator is told when none is (text 381).
    bool markiert(const GridModel& liste);
    // A question Yes/No/Cancel titled text 90, No the default: Yes or No, nothing on Cancel.
    std::optional<bool> fragen(int text);
    bool uebergeben(const GridModel& liste, bool spaet);

    Programmierumgebung& m_u;
    Stapellauf& m_stapel;
};
