/*
 * Checks CRC-32 digests against fixed values, both through static calls on a whole text or byte
 * range and through an object whose register Update feeds piece by piece.
 */
#include "core/FCRC32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::FCRC32;

TEST(FCRC32Test, TagNamesGiveTheirCheckValues) {
    struct Case {
        const char* text;
        std::uint32_t crc;
    };
    for (const Case& c : {Case{"123456789", 0xCBF43926u}, Case{"FRandom", 0x1AE2E17Du}, Case{"EnumMap", 0x157E9EA2u},
                          Case{"", 0u}, Case{"A", 0xD3D99E8Bu}})
        EXPECT_EQ(FCRC32::CalculateDigest(std::string_view(c.text)), c.crc) << c.text;
}

TEST(FCRC32Test, CharactersOutsideAsciiCountAsOneQuestionMark) {
    EXPECT_EQ(FCRC32::CalculateDigest(std::string_view("Caf\xC3\xA9")),
              FCRC32::CalculateDigest(std::string_view("Caf?")));
    // The three bytes of one character give one question mark. The literal is split because a hex
    // escape would otherwise take the digit 1 as its own.
    EXPECT_EQ(FCRC32::CalculateDigest(std::string_view("\xE2\x82\xAC"
                                                       "1")),
              FCRC32::CalculateDigest(std::string_view("?1")));
}

TEST(FCRC32Test, RunningRegisterMatchesTheStaticDigestOfARange) {
    const std::string text = "xx123456789yy";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    FCRC32 crc;
    // The arguments are offset and count: 2 and 4 cover 1234, then 6 and 5 cover 56789.
    crc.Update(bytes, 2, 4);
    crc.Update(bytes, 6, 5);
    EXPECT_EQ(crc.GetDigest(), 0xCBF43926u);
    EXPECT_TRUE(FCRC32::VerifyDigest(0xCBF43926u, bytes, 2, 9));
    EXPECT_FALSE(FCRC32::VerifyDigest(0xCBF43926u, bytes, 1, 9));
    // Init takes the register back to its start, whose digest is 0, as for empty text.
    crc.Init();
    EXPECT_EQ(crc.GetDigest(), 0u);
}

}  // namespace
