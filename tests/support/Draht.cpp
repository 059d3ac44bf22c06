/*
 * Each helper forwards to the simulator's codec or to Netzsimulator::antwortDraht, so test frames
 * follow the simulator's layout, stuffing and checksum rules.
 */
#include "support/Draht.h"

#include "support/funksim/Netzsimulator.h"
#include "support/funksim/SimCodec.h"

namespace Draht {

QByteArray bytes(std::initializer_list<int> werte) { return SimCodec::bytes(werte); }

QByteArray stopfen(const QByteArray& frame, int ab) { return SimCodec::stopfen(frame, ab); }

QByteArray kurzframe(const QByteArray& inhalt) { return SimCodec::antwort(inhalt); }

QByteArray langframe(QByteArray frame) { return Netzsimulator::antwortDraht(std::move(frame)); }

} // namespace Draht
