#include "core/FLzmaAlone.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::FBytes;
using core::FLzmaAlone;

constexpr std::uint64_t cLimit = 1 << 20;
// Far below what the damaged header below asks for (almost 4 GiB of dictionary).
constexpr std::uint64_t cMostDecoderMemory = 1 << 20;

TEST(FLzmaAloneTest, AHugeDictionaryInTheHeaderCostsNoMoreThanTheData) {
    const std::string text(5000, 'd');
    const FBytes data(text.begin(), text.end());
    FBytes stored = FLzmaAlone::Compress(data);
    // The header's dictionary size, damaged to almost 4 GiB; the stream itself is whole.
    for (std::size_t i = 1; i <= 4; ++i) stored[i] = 0xFF;

    EXPECT_LT(FLzmaAlone::DecoderMemory(stored, cLimit), cMostDecoderMemory);
    EXPECT_EQ(FLzmaAlone::Decompress(stored, cLimit), data);
}

}  // namespace
