#pragma once

// A fault the simulated station puts into its answers on demand. It waits for a frame of code
// `befehl` (any code with JederBefehl), lets `nach` such frames pass, then acts on the next `mal`
// of them (Immer: on all) and is used up.
struct SimEingriff {
    enum class Art {
        Schweigen,        // no answer at all (not even a status report)
        Status,           // status report 105 with status `wert` instead of the answer
        CodeNull,         // the answer carries code 0
        PruefsummeFalsch, // the answer's checksum is wrong
        StopfungKaputt,   // the answer's stuffing is broken
        Ergebnis,         // position 14 of the answer := `wert` (login, code change, template status)
        Slot,             // positions 14, 15 of the answer := `wert` high, low (answer 10)
        Gekuerzt,         // the answer cut to LEN `wert` (its data end at `wert` + 1), checksum good
        Fremdadresse,     // the answer names another device at 7..10: `wert`, most significant byte first
        Unverlangt,       // after the answer the same device sends an unasked answer of code `wert`
                          // (no payload), `abstandMs` after it; 0: right behind it, in one write
    };
    static constexpr int JederBefehl = -1;
    static constexpr int Immer = -1;

    Art art = Art::Schweigen;
    int befehl = JederBefehl;
    int wert = 0;
    int mal = 1;
    int nach = 0;
    int abstandMs = 0; // Unverlangt only
};
