#pragma once

#include <QByteArray>

// The telephone keypad of the locks: the characters a code may be typed with, mapped to the
// digit of their key. Used for the user codes of a lock's data set and for the admin codes.
namespace Tastenfeld {

// F13_ASCII_FILTER: Backspace (8), Esc (27), Del (127) and the digits stay; "+", ",", "-", "."
// give "1"; the letters give the digit of their key (ABC 2, DEF 3, GHI 4, JKL 5, MNO 6, PQRS 7,
// TUV 8, WXYZ 9, either case); ":", ";", "_" and every other character give "0".
char Ziffer(char zeichen);

// Every character of a code mapped, in order.
QByteArray Code_Umsetzen(const QByteArray& code);

} // namespace Tastenfeld
