#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// Whether a lock's station is a network gateway: from the station's identity as the station
// scan keeps it (decimal byte values each followed by "/"), the first four values read as the
// serial number decide. A field runs up to the next "/" (or the end) and is trimmed; an empty
// field, one that is no decimal number 0..255, and 255 itself count as missing.
//
// Returns 1 and sets `adapterart` to 173 (Netzwerkzustand::Gateway) when the serial lies in the
// gateways' range 0x03E00001..0x03F00000, to 221 otherwise; returns 0 and leaves `adapterart`
// as it was when the identity is empty or one of its first three fields is missing (the fourth
// is not tested: a missing one reads 0xFF). With 1, `adresse` (when given) receives the four
// values: the station's own radio address.
quint8 NetzwAdapter_Pruefen(const QString& identitaet, quint8& adapterart, std::array<quint8, 4>* adresse = nullptr);
