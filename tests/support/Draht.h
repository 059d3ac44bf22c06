#pragma once

#include <QByteArray>

// Frames as a station, lock or gateway puts them on the wire, for the simulated peers of the tests
// (through the simulator's own codec, not the program's frame layer).
#include <initializer_list>

namespace Draht {

// The bytes of the values, in order.
QByteArray bytes(std::initializer_list<int> werte);

// Every 0x02 from position `ab` on followed by one 0x00.
QByteArray stopfen(const QByteArray& frame, int ab = 1);

// A short answer frame: STX, LEN, then `inhalt` (answer code and data, positions 2..LEN+1, so
// LEN = inhalt.size()), the checksum over 0..LEN at LEN+2; stuffed from the LEN byte on.
QByteArray kurzframe(const QByteArray& inhalt);

// A long network reply of positions 0..L (L = frame.size() - 1): the length field (positions 4
// and 5) and the checksum at L-1 are filled in; stuffed from position 1 on.
QByteArray langframe(QByteArray frame);

} // namespace Draht
