#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <optional>

// Codes as the locks take them: two characters per byte, the first in the high half. A digit 0
// goes out as 0xA, so that no half of a code is 0.

// The code with every "0" replaced by "A".
QByteArray Nullen_Ersetzen(const QByteArray& code);

// A user's PIN text into five bytes: characters 2i-1 and 2i make byte i; "1".."9" give 1..9, "A"
// gives 0xA, any other character and a missing one 0xE. Characters after the tenth are not
// packed. With "0" replaced by "A" first, a six-digit PIN fills three bytes and leaves 0xEE 0xEE.
std::array<quint8, 5> PIN_Packen(const QByteArray& code);

// A six-digit admin code into three bytes, a digit 0 as 0xA ("120345" gives 0x12 0xA3 0x45).
// Nothing for a text that is not exactly six digits 0..9.
std::optional<std::array<quint8, 3>> AdmCode_Packen(const QByteArray& code);
