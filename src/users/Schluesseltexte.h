#pragma once

#include "link/frames/Rahmenzustand.h"

#include <QString>

// The texts the station's key answers are written as, from the answer's bytes: each value in
// decimal without leading zeros, followed by its separator. The stored form drops the last
// separator's closing characters: an E-Key ID or data text ends in one blank after the last value,
// a transponder text ends in its last value.
namespace Schluesseltexte {

// Answer 129: the ID (bytes 14..17) and data (18..33), each value followed by " : ".
QString ekeyId(const Puffer& rx);
QString ekeyDaten(const Puffer& rx);
// Answer 163: "#", byte 3, "-ID#", then bytes 4..13 (ID), or bytes 14..29 (data), each followed by ":".
QString transponderId(const Puffer& rx);
QString transponderDaten(const Puffer& rx);

// The stored forms.
inline QString ekeyGespeichert(const QString& gebaut) { return gebaut.chopped(2); }
inline QString transponderGespeichert(const QString& gebaut) { return gebaut.chopped(1); }

} // namespace Schluesseltexte
