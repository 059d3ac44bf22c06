#pragma once

#include "common/Grenzen.h"

#include <QColor>

// The user grid FGK4 of the user window: 252 rows by 212 columns. Row 0 holds the lock names,
// row 1 the column headers, rows 2 to 251 the user slots 1 to 250 (slot = row - 1 = record of the
// user file). Lock k (1 to 200) stands in column k + 7; columns 208 to 211 are hidden.
namespace Benutzerspalten {

constexpr int Slot = 0;        // slot number
constexpr int Name = 1;
constexpr int Gruppe = 2;      // the person time group's 40-character name field, or "-"
constexpr int Status = 3;
constexpr int Code = 4;        // PIN code
constexpr int Bezeichnung = 5; // E-Key designation, or "Slot_Nr: " and the fingerprint slot
constexpr int Schluessel = 6;  // E-Key or transponder ID
constexpr int Finger = 7;      // fingerprint picture
constexpr int ErstesSchloss = 8;
constexpr int LetztesSchloss = Grenzen::MaxSchlossAnz + 6; // 207: lock 200
constexpr int Daten = Grenzen::MaxSchlossAnz + 7;          // 208, hidden: the key data
constexpr int FsId = Grenzen::MaxSchlossAnz + 8;           // 209, hidden: the fingerprint identifier
// Hidden: what the row keeps of its record without showing it (Behaltenes).
constexpr int BehalteneMarken = Grenzen::MaxSchlossAnz + 9;  // 210: marks of locks without a name
constexpr int BehalteneGruppe = Grenzen::MaxSchlossAnz + 10; // 211: a group identifier that names no group
constexpr int Spalten = Grenzen::MaxSchlossAnz + 11;         // 212

constexpr int Namenszeile = 0;
constexpr int Kopfzeile = 1;
constexpr int ErsteZeile = 2;
constexpr int LetzteZeile = Grenzen::MaxBenutzerZeilen; // 251: slot 250
constexpr int Zeilen = Grenzen::MaxBenutzerZeilen + 1;

constexpr int Schlosse = Grenzen::MaxSchlossAnz - 1; // 200
constexpr int spalteVon(int schloss) { return schloss + 7; }
constexpr bool istSchlossspalte(int spalte) { return spalte >= ErstesSchloss && spalte <= LetztesSchloss; }
constexpr bool istBenutzerzeile(int zeile) { return zeile >= ErsteZeile && zeile <= LetzteZeile; }

// The pictures of the finger column, told apart by their value (the window's Image2 to Image5).
enum Bild : int {
    KeinBild = 0,
    BildNO = 2,      // a fingerprint identifier marked "NO"
    BildFinger = 3,  // standard finger
    BildLeer = 4,    // no finger
    BildPremium = 5, // premium finger
};

// The three states of an access mark: text, text colour, font size.
inline const QColor Gruen(0, 192, 0);     // "X": access, 16 points
inline const QColor Grau(128, 128, 128);  // "F": access by fingerprint, 16 points
inline const QColor Weiss(255, 255, 255); // "": no access, 8 points

} // namespace Benutzerspalten
