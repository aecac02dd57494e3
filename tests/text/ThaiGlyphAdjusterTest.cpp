#include <gtest/gtest.h>

#include "text/ThaiGlyphAdjuster.h"
#include "text/Utf16.h"

namespace text {
namespace {

TEST(ThaiGlyphAdjuster, TellsThaiText) {
    EXPECT_TRUE(ThaiGlyphAdjuster::IsThaiString("ok \xE0\xB8\x81"));
    EXPECT_FALSE(ThaiGlyphAdjuster::IsThaiString("plain"));
    EXPECT_FALSE(ThaiGlyphAdjuster::IsThaiString(""));
}

TEST(ThaiGlyphAdjuster, MovesMarksThatWouldCollide) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        // A tone mark without an upper vowel sits low, and further left on a tall consonant.
        {u"\u0E01\u0E48", u"\u0E01\uF70A"},
        {u"\u0E1B\u0E48", u"\u0E1B\uF705"},
        // Over an upper vowel it stays high, moving left only beside a tall consonant.
        {u"\u0E01\u0E35\u0E48", u"\u0E01\u0E35\u0E48"},
        {u"\u0E1B\u0E35\u0E48", u"\u0E1B\uF702\uF713"},
        {u"\u0E1D\u0E31", u"\u0E1D\uF710"},
        // Lower vowels drop below a tail, or the tail is taken off.
        {u"\u0E0E\u0E38", u"\u0E0E\uF718"},
        {u"\u0E0D\u0E38", u"\uF70F\u0E38"},
        {u"\u0E10\u0E39", u"\uF700\u0E39"},
        // A mark after a non-Thai character has no consonant to sit on.
        {u"a\u0E48", u"a\u0E48"},
        {u"\u0E01 \u0E48", u"\u0E01 \u0E48"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(ThaiGlyphAdjuster::Adjust(input), expected) << ToUtf8(input);
}

}  // namespace
}  // namespace text
