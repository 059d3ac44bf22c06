#pragma once

#include <QtGlobal>

#include <array>

// The radio key of a station travels in the answer to the station query in a scrambled form
// that only this program and the stations know: the 16 key bytes are taken in a fixed order,
// each combined with an entry of a fixed table of 16 values and with one of the station's first
// four serial bytes. The stations scramble the key the same way when they answer.
namespace Stationsschluessel {

using Schluessel = std::array<quint8, 16>;

// The key from its scrambled form `verwuerfelt` (answer positions 30..45) and the station's
// serial bytes `seriell` (answer positions 3..6).
Schluessel Entwuerfeln(const Schluessel& verwuerfelt, const std::array<quint8, 4>& seriell);

} // namespace Stationsschluessel
