/*
 * Computes the frame checksum, and the checksum over ranges of the transmit or receive buffer; all
 * four buffer variants clamp their range in one helper before summing.
 */
#include "link/frames/Pruefsumme.h"

#include <algorithm>

quint8 Frame_Pruefsumme(const quint8* bytes, int count)
{
    int s = 0;
    for (int i = 0; i < count; ++i) {
        // Example: bytes 200, 100 give s = 200, then 400 less 255 = 145, plus 100 = 245.
        s *= 2;
        if (s > 255)
            s -= 255;
        s += bytes[i];
        if (s > 255)
            s -= 255;
    }
    return quint8(s);
}

namespace {

quint8 bereich(const Puffer& buf, int n, int start)
{
    const int von = std::max(start, 0);
    // Start 1395 with n 10 covers 1395..1400: positions past the buffer are left out, not read as
    // zero.
    const int bis = std::min(start + n, PufferLaenge - 1); // inclusive
    if (n < 0 || bis < von)
        return 0;
    return Frame_Pruefsumme(buf.data() + von, bis - von + 1);
}

} // namespace

quint8 Pruefsumme_Tx(const Rahmenzustand& z)
{
    return bereich(z.TxBuf, z.TxBuf[1], 0);
}

quint8 Pruefsumme_Rx(const Rahmenzustand& z, int n)
{
    return bereich(z.RxBuf, n, 0);
}

quint8 Pruefsumme_Tx_Bereich(const Rahmenzustand& z, int n, int start)
{
    return bereich(z.TxBuf, n, start);
}

quint8 Pruefsumme_Rx_Bereich(const Rahmenzustand& z, int n, int start)
{
    return bereich(z.RxBuf, n, start);
}
