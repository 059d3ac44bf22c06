#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The numbers that the key and template texts are made of: decimal byte values separated by ":".
namespace Zahlenliste {

// A decimal number 0..255 with white space around it allowed ("007" is 7); nothing for anything else.
std::optional<quint8> byteWert(const QByteArray& text);

// Exactly `anzahl` byte values separated by ":" into `werte`; false when the text holds more or
// fewer items, or an item that is no byte value (an empty item included). `werte` is left alone
// then.
bool lesen(const QByteArray& text, quint8* werte, int anzahl);

} // namespace Zahlenliste
