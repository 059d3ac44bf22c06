#include "support/Draht.h"

#include "support/funksim/SimCodec.h"

namespace Draht {

QByteArray bytes(std::initializer_list<int> werte) { return SimCodec::bytes(werte); }

QByteArray stopfen(const QByteArray& frame, int ab) { return SimCodec::stopfen(frame, ab); }

QByteArray kurzframe(const QByteArray& inhalt) { return SimCodec::antwort(inhalt); }

QByteArray langframe(QByteArray frame)
{
    const int l = int(frame.size()) - 1;
    frame[0] = '\x02';
    frame[4] = char(l >> 8);
    frame[5] = char(l & 0xFF);
    frame[l - 1] = char(SimCodec::pruefsumme(frame, 0, l - 2)); // over 0..L-2
    return SimCodec::stopfen(frame, 1);
}

} // namespace Draht
