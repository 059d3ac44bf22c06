#pragma once

// Where the fields of a time-group record lie. The person groups ("TIMGRP33T7.PBG") and the lock
// groups ("TIMGRP44T8_S.SBS") share the layout but for the width of the slot mask:
//   Nr 3 | Name 40 | Maske (one character a slot: "X" in the group, "-" not) | Anzahl 3 | ID 15
// Every field is single-byte text, blank-padded; a record never filled holds NUL bytes.
struct GruppenLayout {
    const char* dateiname;
    int laenge;
    int maskeBreite;

    static constexpr int Nr = 0, Nr_Breite = 3;
    static constexpr int Name = 3, Name_Breite = 40;
    static constexpr int Maske = 43;
    static constexpr int Anzahl_Breite = 3;
    static constexpr int ID_Breite = 15;

    constexpr int anzahl() const { return Maske + maskeBreite; }
    constexpr int id() const { return anzahl() + Anzahl_Breite; }
};
