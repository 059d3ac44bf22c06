#pragma once

#include "link/frames/Rahmenzustand.h"

// The frame checksum: s := 0; for each byte b: s := 2s, less 255 when above 255; s := s + b,
// less 255 when above 255. The result is 0..255 (255 stays 255).
quint8 Frame_Pruefsumme(const quint8* bytes, int count);

// Over TxBuf(0..LEN), LEN being TxBuf(1).
quint8 Pruefsumme_Tx(const Rahmenzustand& z);
// Over RxBuf(0..n); 0 for n below 0.
quint8 Pruefsumme_Rx(const Rahmenzustand& z, int n);
// Over the n+1 positions start..start+n of TxBuf or RxBuf: (127, 32) covers 32..159. Positions
// outside the buffer are not read (they count as absent, not as zero).
quint8 Pruefsumme_Tx_Bereich(const Rahmenzustand& z, int n, int start);
quint8 Pruefsumme_Rx_Bereich(const Rahmenzustand& z, int n, int start);
