#pragma once

#include <QByteArray>

// The user file "BX10X52WUJ9.UZG" in DAT: one record of 419 bytes per user slot, record k = slot
// k (1 to 250), no header. Single-byte text, left-justified. Name, Bezeichnung, EKeyID, EKeyData
// and FsId are followed by NUL bytes when not empty (they go to the locks) and are blanks when
// empty; the other fields are blank-padded. The lock programming reads this file too, so every
// width and padding rule here binds it.
namespace Benutzersatz {

inline constexpr char Dateiname[] = "BX10X52WUJ9.UZG";
constexpr int Laenge = 419;
constexpr int Slots = 250;

struct Feld {
    int offset;
    int breite;
};
constexpr Feld Name{0, 16};
constexpr Feld PbGruppeID{16, 15};  // identifier of the person time group, or "-"
constexpr Feld Status{31, 4};       // "1", "0", "1/2", "1/3", "ADMI", "FS+"
constexpr Feld Code{35, 10};        // PIN code
constexpr Feld Bezeichnung{45, 16}; // E-Key designation, or "Slot_Nr: " and the fingerprint slot
constexpr Feld EKeyID{61, 41};      // radio key "a : b : c : d", transponder "#t-ID#v1:...:v10"
constexpr Feld EKeyData{102, 93};   // sixteen values in the form of the ID
constexpr Feld FsMarker{195, 2};    // "FS", "NO" or "--"
constexpr Feld FsId{197, 21};       // enrolment seconds since 01.01.2000, "PR" before them for a premium finger
constexpr Feld Zutritt{218, 201};   // character k = lock k: "X", "F" or "-"; the 201st a blank
static_assert(Zutritt.offset + Zutritt.breite == Laenge);

// The field's text: cut at its first NUL, trailing blanks dropped.
QByteArray lesen(const QByteArray& satz, Feld f);
// Writes the text left-justified: cut to the width, then padded with blanks (Fuellung::Blank) or,
// when not empty, with NUL bytes (blanks the cut leaves at the end dropped first, as a reader
// drops them).
enum class Fuellung { Blank, Null };
void schreiben(QByteArray& satz, Feld f, const QByteArray& wert, Fuellung fuellung);

} // namespace Benutzersatz
