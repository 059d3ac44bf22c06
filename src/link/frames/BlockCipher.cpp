/*
 * Runs AES-128 in ECB mode on one 16-byte block through OpenSSL's EVP interface, in either
 * direction, and draws job keys from OpenSSL's random generator. Both directions share one helper
 * that writes the block back only on success.
 */
#include "link/frames/BlockCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

bool aes(BlockCipher::Block& block, const BlockCipher::Key& key, bool encrypt)
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        return false;
    BlockCipher::Block out{};
    int n = 0;
    int n2 = 0;
    // Padding is off, so Update plus Final must produce exactly 16 bytes; any other count fails
    // the call.
    const bool ok = EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
                    EVP_CipherUpdate(ctx, out.data(), &n, block.data(), int(block.size())) == 1 &&
                    EVP_CipherFinal_ex(ctx, out.data() + n, &n2) == 1 && n + n2 == int(block.size());
    EVP_CIPHER_CTX_free(ctx);
    if (ok)
        block = out;
    return ok;
}

} // namespace

bool AesBlockCipher::encryptData(Block& block, const Key& key)
{
    return aes(block, key, true);
}

bool AesBlockCipher::decryptData(Block& block, const Key& key)
{
    return aes(block, key, false);
}

bool Zufallsschluessel(BlockCipher::Key& key)
{
    return RAND_bytes(key.data(), int(key.size())) == 1;
}
