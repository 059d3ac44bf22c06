#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

class Dialogs;
struct Sprachtexte;

// Small routines that windows and protocol code all over the program call. They keep no state.
namespace Hilfsroutinen {

// True when path names an existing plain file. A folder, a hidden file (a name beginning with
// ".") and a path that cannot be examined count as missing.
bool Datei_Existiert(const QString& path);

// Key filters: take the typed key's code (Windows-1252) by reference, leave it when it may pass
// and set it to 0 otherwise; return the resulting code.
int Ziffern_Filter(int& keyCode);
int Namen_Filter(int& keyCode);
// The characters of `name` that Namen_Filter lets pass, without its editing keys Backspace and
// Del: what a name may hold however it comes in (typed, pasted, or read from a file).
QString Namen_Filtern(const QString& name);

// The characters of text before its first NUL, at most max - 1 of them (at least the first one
// when max is 1 or less, unless it is NUL).
QByteArray Bis_Null_Kopieren(const QByteArray& text, int max);

// The date formed from day, month and year (texts of decimal numbers; a day or month beyond its
// range carries over, 0 steps back) as "dd.mm.yyyy". A part that is no number, or a year beyond
// 9999, shows text 170 as a warning and gives the empty text.
QString Datum_Text(const QString& day, const QString& month, const QString& year, Dialogs& dialogs,
                   const Sprachtexte& texte);
// The same date followed by " 00:00:00"; on error the message is "ERROR".
QString DatumZeit_Text(const QString& day, const QString& month, const QString& year, Dialogs& dialogs);
// The date alone, or nothing when the parts form no date (no message).
std::optional<QDate> datumBilden(const QString& day, const QString& month, const QString& year);

// 1 when the serial value b1 b2 b3 b4 (b1 most significant) lies in the range of kind:
// 0 = Seriennummerbereiche::Sechsstellig, 1 = Seriennummerbereiche::Gateway; any other kind
// gives 0.
uint8_t SN_Bereich_Pruefen(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, int kind);

// The number that `digits` gives in base `from`, written in base `to` (upper-case digits, no
// leading zeros). "Error" for an empty text, a base outside 2..36, or a character that is no
// digit of base `from`.
QString Basis_Umrechnen(const QString& digits, int from, int to);

// value x 2^n as a 16-bit signed number; nothing when the result does not fit (or n < 0).
std::optional<int16_t> Shift_Links(int value, int n);
// value / 2^n cut toward zero (-1 gives 0); nothing for n < 0 or a value outside 16 bits.
std::optional<int16_t> Shift_Rechts(int value, int n);

} // namespace Hilfsroutinen
