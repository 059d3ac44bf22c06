#pragma once

#include "common/GruppenLayout.h"

// The records of the lock time-group file "TIMGRP44T8_S.SBS" in DAT: 66 bytes of single-byte
// text, blank-padded (a record never filled holds NUL bytes). Records 1 to 5 are the lock groups;
// 6 to 8 are never filled. Character k of the mask stands for lock time slot k, which is record
// 10 + k of the time-slot file.
namespace SbGruppe {

inline constexpr char Dateiname[] = "TIMGRP44T8_S.SBS";
constexpr int Laenge = 66;
constexpr int Gruppen = 5; // records 1..5 hold groups

constexpr int Nr = 0, Nr_Breite = 3;
constexpr int Name = 3, Name_Breite = 40;
constexpr int Maske = 43, Maske_Breite = 5;
constexpr int Anzahl = 48, Anzahl_Breite = 3;
constexpr int ID = 51, ID_Breite = 15;

inline constexpr GruppenLayout Layout{Dateiname, Laenge, Maske_Breite};
static_assert(Layout.anzahl() == Anzahl && Layout.id() == ID && ID + ID_Breite == Laenge);

} // namespace SbGruppe
