#pragma once

#include "common/Seriennummerbereiche.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

// The serial number of a lock as the lock table holds it: a text of four groups of hexadecimal
// digits joined by "." ("0B.4A.00.01"; after loading from the lock list every group carries its
// stored trailing blank, "0B .4A .00 .01 ").
namespace Seriennummer {

// The four groups: up to the first ".", up to the second, up to the third, and the rest (which
// may hold further dots). A missing group is empty.
std::array<QString, 4> gruppen(const QString& text);
// The four parts: the texts between the dots, the fourth up to the next "." or the end.
std::array<QString, 4> teile(const QString& text);
// The four groups or parts as four 3-character fields of a record from `offset` on, each cut to
// 3 characters and padded with blanks.
void felderSchreiben(QByteArray& satz, int offset, const std::array<QString, 4>& teile);

// The four serial groups of a record (3 characters each from `offset` on) as stored, each up to
// a NUL or a "." of its own, so that a damaged group can neither swallow nor shift the others
// (the serial text joins the groups with "." and the save splits it at its dots again); whether
// group 1 to 4 holds nothing but blanks; and the serial text the groups give, joined by ".".
std::array<QByteArray, 4> gruppenAusSatz(const QByteArray& satz, int offset);
bool gruppeLeer(const QByteArray& satz, int offset, int gruppe);
QString ausSatz(const QByteArray& satz, int offset);

// The serial text as the four bytes a radio frame carries, group 1 first: an empty or missing
// group gives 0; nothing when no group holds anything or a group is no hexadecimal byte.
std::optional<std::array<uint8_t, 4>> bytes(const QString& text);

// The edit lock of the time-group, guest-offset and door-mode columns: true when the serial lies
// in 0x01D00001..0x02000000. An empty first, second or third group, a group "FF" among them, or a
// group that is no hexadecimal byte means no serial: no lock.
bool SN_Sperre_Pruefen(const QString& text);

// The value of the four serial boxes, each read as one byte (an empty box as 0), first box most
// significant.
uint32_t wert(const QStringList& boxen);

// The value of the four serial boxes of an attached unit: their texts joined and read as one
// hexadecimal number (boxes holding 5, "", "" and "" give 5); 0 when all are empty or the text
// is no hexadecimal number.
uint32_t verbunden(const QStringList& boxen);

// A unit's radio address from a dotted serial of four parts (teile), each one or two hexadecimal
// digits with blanks around it ignored; nothing when a part is empty or no such byte (a serial
// typed with empty parts names no unit).
std::optional<std::array<uint8_t, 4>> adresse(const QString& text);

// The EMI option is not available for locks of 0x0B4A0000..0x0DFFB9EE.
inline bool emiNichtVerfuegbar(uint32_t sn) { return Seriennummerbereiche::OhneEmi(sn); }

// The key filter of the serial editors (SN_ASCII_FILTER, ASCII_FILTER_F12): hexadecimal digits
// pass, "a" to "f" become upper-case, Backspace 8, Esc 27 and Del 127 pass, any other code
// becomes 0; the result is also stored back.
int SN_ASCII_FILTER(int& code);

// A text as a serial box keeps it whatever way it got in (typed, pasted, dropped): only
// hexadecimal digits, upper-case.
QString hexText(const QString& text);

} // namespace Seriennummer
