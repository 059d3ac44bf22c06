#pragma once

#include "link/frames/BlockCipher.h"
#include "link/frames/Rahmenzustand.h"

// Enciphers the payload of the network frame in TxBuf in place, before it goes out. The header
// (0..31) stays in clear. With P = L - 32 (L the length field at 4..5): when P is 16 or more,
// the data bytes from 32 on go through the cipher in consecutive 16-byte units, jumping over the
// block checksum after every 128 data bytes; there are floor(D / 16) units, D = P - ceil(P / 129)
// being the number of data bytes, so the data bytes after the last whole unit, the last block
// checksum and the final checksum stay in clear. When P is below 16 a history start request
// (type 10) gets the length field 48 and positions 32..47 become the cipher of positions 32..37
// followed by ten zero bytes; every other short frame stays in clear.
//
// False when the cipher failed or the length field lies beyond the buffer: the frame is then
// partly enciphered at most and must not go out. The key is a secret: it is only handed to the
// cipher.
bool Nutzdaten_Verschluesseln(Puffer& tx, BlockCipher& cipher, const BlockCipher::Key& key);
