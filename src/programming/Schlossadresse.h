#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// A lock's radio address as the transfer list shows it: four hexadecimal parts joined by "."
// ("01 .50 .0C .06 ", each part as the lock list stores it, trailing blank included).
namespace Schlossadresse {

using Bytes = std::array<quint8, 4>;

// Einstellung_AEsn's split: the parts before the first ".", between the first and the second,
// between the second and the third, and after the third up to a further "." or the end; each,
// without the blanks around it, read as a hexadecimal number (a unit's address, Seriennummer).
// Nothing when a part is empty, holds anything but blanks and hexadecimal digits, or is no number
// of 0 to 255: such an address reaches no lock.
std::optional<Bytes> lesen(const QString& text);

// The serial number of the address, first byte most significant (a.b.c.d = 0xaabbccdd).
inline quint32 wert(const Bytes& b)
{
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

// Hex_SN: the serial as eight hexadecimal digits, upper case.
QString Hex_SN(const Bytes& b);

} // namespace Schlossadresse
