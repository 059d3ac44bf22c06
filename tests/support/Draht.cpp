#include "support/Draht.h"

#include "link/Pruefsumme.h"

namespace Draht {

QByteArray bytes(std::initializer_list<int> werte)
{
    QByteArray b;
    for (int v : werte)
        b.append(char(v));
    return b;
}

QByteArray stopfen(const QByteArray& frame, int ab)
{
    QByteArray out;
    for (int i = 0; i < frame.size(); ++i) {
        out.append(frame[i]);
        if (i >= ab && quint8(frame[i]) == 0x02)
            out.append('\0');
    }
    return out;
}

QByteArray kurzframe(const QByteArray& inhalt)
{
    QByteArray f;
    f.append('\x02');
    f.append(char(inhalt.size()));
    f.append(inhalt);
    const auto* p = reinterpret_cast<const quint8*>(f.constData());
    f.append(char(Frame_Pruefsumme(p, int(inhalt.size()) + 1))); // over 0..LEN
    return stopfen(f, 1);
}

QByteArray langframe(QByteArray frame)
{
    const int l = int(frame.size()) - 1;
    frame[0] = '\x02';
    frame[4] = char(l >> 8);
    frame[5] = char(l & 0xFF);
    frame[l - 1] = 0;
    const auto* p = reinterpret_cast<const quint8*>(frame.constData());
    frame[l - 1] = char(Frame_Pruefsumme(p, l - 1)); // over 0..L-2
    return stopfen(frame, 1);
}

} // namespace Draht
