#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdint>

struct Sprachtexte;

// The kind of a lock's radio unit (Art of the unit record: "1", "2" or "3", the last with an
// opening duration) and of an attached unit (its module type), as the windows decide and show
// them.
namespace Einheitart {

// The kind of the unit whose answer carried type code `typcode`: 6 to 10 "1", 41 to 45 "3",
// every other code "2". Decided from the code itself, never from the wording of the language
// file, so that a translation cannot change what is stored.
QByteArray vonTyp(quint8 typcode);
// The screen text of a type code: 157 (6 to 10), 159 (41 to 45), 201 (51), 158 (any other).
int typText(quint8 typcode);
// Only units of type codes 41 to 45 take an opening duration.
bool mitDauer(quint8 typcode);

// The lock table's unit column for a kind: the first three letters of text 157, 158 or 159
// (leading and trailing blanks dropped first), " - " for any other kind.
QString kurz(const Sprachtexte& texte, const QByteArray& art);

// The module type of an attached unit by its serial number: "1" a keypad (0x01600001 to
// 0x01640000), "2" a unit of 0x00000001 to 0x00500000, "0" any other.
QByteArray modultyp(uint32_t sn);

} // namespace Einheitart
