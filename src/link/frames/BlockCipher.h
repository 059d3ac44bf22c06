#pragma once

#include <array>
#include <cstdint>

// The cipher of the enciphered frames (fingerprint template blocks, network payloads): one
// 16-byte block enciphered in place with a 16-byte key.
class BlockCipher {
public:
    using Block = std::array<uint8_t, 16>;
    using Key = std::array<uint8_t, 16>;

    virtual ~BlockCipher() = default;
    // Enciphers the block in place; false (block unchanged) when the cipher is not available.
    virtual bool encryptData(Block& block, const Key& key) = 0;
};

// AES-128 on one block through OpenSSL.
class AesBlockCipher : public BlockCipher {
public:
    bool encryptData(Block& block, const Key& key) override;
    // The inverse, for the peers of the tests and for checking what was sent.
    static bool decryptData(Block& block, const Key& key);
};

// A fresh random key for one job, from the system's cryptographic random source. False when no
// random bytes can be had (the caller must not go on with a weak key).
bool Zufallsschluessel(BlockCipher::Key& key);
