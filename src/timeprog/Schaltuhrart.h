#pragma once

#include "common/GruppenLayout.h"
#include "common/Zeitgruppen.h"

// What tells the two time switches apart: the person time switch F4 (slots 1-10 = records 1-10
// of the time-slot file, seven person groups of which rows 1 and 2 are the fixed Timer-A and
// Timer-B) and the lock time switch F41 (slots 1-5 = records 11-15, five lock groups).
// Lengths in twips.
struct Schaltuhrart {
    const char* fenster;          // the window's name
    const char* popup;            // its group grid's popup menu
    const char* loeschen;         // the popup's delete item
    int slotZahl;                 // slot rows, and characters of a group's mask
    int ersterSlotSatz;           // record of slot 1 in the time-slot file
    int gruppen;                  // group rows
    int ersteGruppe;              // first group row the operator edits
    int ersterGruppenSatz;        // first group record read when the window opens
    GruppenLayout layout;
    Zeitgruppen::Tabelle Zeitgruppen::*tabelle;
    bool nachAnzahlSortieren;     // the sort's second key is the slot count

    // Layout.
    int spalte0;                  // width of the number columns
    int slotZusatz;               // slot grid: (slots + 1) rows high plus this
    int gruppenZusatz;            // group grid: (gruppen + 1) rows high plus this
    int gruppenOben;              // top of the group grid and of the info grid when shown
    int infoBreite;
    int infoHoehe;                // 0: (slots + 1) rows high plus gruppenZusatz
    int labelOben;                // the labels over the group grid
    int bildOben;                 // the second picture
    int linieOben;                // the white line

    // Leaving.
    bool schliessfeld;            // a title bar with a close box (F41)
    bool positionAbgeben;         // hands its own position to FensterLinks, FensterOben (F4)

    // The text naming the window in its title line and title bar, so that the two are told apart.
    int titel;

    static const Schaltuhrart Person;
    static const Schaltuhrart Schloss;
};

inline const Schaltuhrart Schaltuhrart::Person{
    "F4", "F4_FGK3", "F5_FGK3_Loeschen", 10, 1, 7, 3, 2, PbGruppe::Layout, &Zeitgruppen::PbGruppen, true,
    550, 264, 256, 7080, 6350, 3850, 6600, 6480, 6120, false, true, 177};

inline const Schaltuhrart Schaltuhrart::Schloss{
    "F41", "F41_FGK3", "F41_FGK3_Loeschen", 5, 11, 5, 1, 1, SbGruppe::Layout, &Zeitgruppen::SbGruppen, false,
    600, 222, 192, 6600, 6110, 0, 6120, 6000, 5280, true, false, 178};
