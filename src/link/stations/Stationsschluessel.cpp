/*
 * Unscrambles a station's radio key: key byte i is scrambled byte (i*7)%16 XORed with table entry
 * i and serial byte i%4.
 */
#include "link/stations/Stationsschluessel.h"

namespace Stationsschluessel {

namespace {
constexpr std::array<quint8, 16> Tabelle{0x5A, 0x3C, 0xA7, 0x19, 0xE2, 0x4D, 0x86, 0x71,
                                         0xB3, 0x0F, 0xD8, 0x62, 0x2E, 0x95, 0xC4, 0x7B};
} // namespace

Schluessel Entwuerfeln(const Schluessel& verwuerfelt, const std::array<quint8, 4>& seriell)
{
    Schluessel k{};
    // 7 and 16 share no factor, so each scrambled position is read once; for example, i=3 reads
    // position 5 and serial byte 3.
    for (size_t i = 0; i < k.size(); ++i)
        k[i] = quint8(verwuerfelt[(i * 7) % 16] ^ Tabelle[i] ^ seriell[i % 4]);
    return k;
}

} // namespace Stationsschluessel
