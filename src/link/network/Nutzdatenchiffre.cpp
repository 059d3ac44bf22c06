#include "link/network/Nutzdatenchiffre.h"

#include <algorithm>

namespace {

constexpr int Kopf = 32;
constexpr int Einheit = 16;
constexpr int Block = 128;

} // namespace

bool Nutzdaten_Verschluesseln(Puffer& tx, BlockCipher& cipher, const BlockCipher::Key& key)
{
    const int L = tx[4] * 256 + tx[5];
    if (L >= PufferLaenge)
        return false;
    const int P = L - Kopf;
    BlockCipher::Block einheit{};

    if (P < Einheit) {
        if (tx[27] != 10)
            return true;
        tx[4] = 0;
        tx[5] = 48;
        einheit.fill(0);
        if (P >= 0)
            std::copy(tx.begin() + Kopf, tx.begin() + L + 1, einheit.begin());
        if (!cipher.encryptData(einheit, key))
            return false;
        std::copy(einheit.begin(), einheit.end(), tx.begin() + Kopf);
        return true;
    }

    // Every unit is read before it is written and units never overlap, so the buffer itself is
    // the work copy.
    const int daten = P - (P + Block) / (Block + 1); // P - ceil(P / 129)
    const int einheiten = daten / Einheit;
    int i = 0; // offset from 32
    int s = 0; // data bytes since the last block checksum
    for (int c = 0; c < einheiten; ++c) {
        if (i > 0 && s == Block) {
            ++i; // the block checksum stays in clear
            s = 0;
        }
        std::copy(tx.begin() + Kopf + i, tx.begin() + Kopf + i + Einheit, einheit.begin());
        if (!cipher.encryptData(einheit, key))
            return false;
        std::copy(einheit.begin(), einheit.end(), tx.begin() + Kopf + i);
        i += Einheit;
        s += Einheit;
    }
    return true;
}
