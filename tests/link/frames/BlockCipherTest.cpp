/*
 * Checks the block cipher against a known AES-128 example block, enciphering in place and
 * deciphering back, and checks that two job keys drawn one after another differ.
 */
#include "link/frames/BlockCipher.h"

#include <gtest/gtest.h>

// The FIPS-197 example block: the cipher is plain AES-128 on one block.
TEST(BlockCipher, EnciphersOneBlockInPlaceAsAes128)
{
    BlockCipher::Key key{};
    BlockCipher::Block block{};
    for (int i = 0; i < 16; ++i) {
        key[size_t(i)] = uint8_t(i);
        block[size_t(i)] = uint8_t(i * 0x11);
    }
    const BlockCipher::Block expected{0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30,
                                      0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a};
    AesBlockCipher cipher;
    const BlockCipher::Block plain = block;
    // encryptData is called on an instance while decryptData is static; both change the block in
    // place.
    ASSERT_TRUE(cipher.encryptData(block, key));
    EXPECT_EQ(block, expected);
    ASSERT_TRUE(AesBlockCipher::decryptData(block, key));
    EXPECT_EQ(block, plain);
}

TEST(BlockCipher, JobKeysAreFreshEachTime)
{
    BlockCipher::Key a{}, b{};
    ASSERT_TRUE(Zufallsschluessel(a));
    ASSERT_TRUE(Zufallsschluessel(b));
    EXPECT_NE(a, b);
}
