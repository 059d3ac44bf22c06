#pragma once

#include "common/GruppenLayout.h"

// The records of the person time-group file "TIMGRP33T7.PBG" in DAT: 71 bytes of single-byte
// text, blank-padded (a record never filled holds NUL bytes). Records 1 and 2 are the fixed groups
// "PB_2008TimA" and "PB_2008TimB", 3 to 7 the operator's groups, 8 is never filled.
namespace PbGruppe {

inline constexpr char Dateiname[] = "TIMGRP33T7.PBG";
constexpr int Laenge = 71;
constexpr int Gruppen = 7; // records 1..7 hold groups

// Field offsets and widths.
constexpr int Nr = 0, Nr_Breite = 3;
constexpr int Name = 3, Name_Breite = 40;
constexpr int Maske = 43, Maske_Breite = 10; // character k "X": person time slot k belongs to the group
constexpr int Anzahl = 53, Anzahl_Breite = 3;
constexpr int ID = 56, ID_Breite = 15;

inline constexpr GruppenLayout Layout{Dateiname, Laenge, Maske_Breite};
static_assert(Layout.anzahl() == Anzahl && Layout.id() == ID && ID + ID_Breite == Laenge);

// The two fixed groups: timer A is slots 1-5, timer B slots 6-10.
inline constexpr char TimerA_Name[] = "Timer-A";
inline constexpr char TimerA_ID[] = "PB_2008TimA";
inline constexpr char TimerA_Maske[] = "XXXXX-----";
inline constexpr char TimerB_Name[] = "Timer-B";
inline constexpr char TimerB_ID[] = "PB_2008TimB";
inline constexpr char TimerB_Maske[] = "-----XXXXX";

} // namespace PbGruppe
