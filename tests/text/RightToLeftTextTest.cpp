/*
 * Checks how Arabic, Hebrew and Devanagari text is rewritten for a renderer that simply draws
 * characters from left to right. Arabic letters are swapped for their joined forms and the line is
 * reversed, Hebrew is only reordered, and Devanagari clusters become glyph codes of the font.
 * Expected strings are therefore in drawing order, the first character being the leftmost. Two
 * tests switch static flags of the Arabic shaper and set them back, since the other tests rely on
 * the usual values.
 */
#include <gtest/gtest.h>

#include "text/ArabicShaper.h"
#include "text/DevanagariShaper.h"
#include "text/RightToLeftText.h"
#include "text/Utf16.h"

namespace text {
namespace {

// The fixers take and return UTF-8, while the tables here use UTF-16 so that each letter can be
// written as one escape.
std::u16string Ar(const std::u16string& s) {
    return ToUtf16(RightToLeftText::FixAr(ToUtf8(s)));
}
std::u16string He(const std::u16string& s) {
    return ToUtf16(RightToLeftText::FixHe(ToUtf8(s)));
}

struct ShapingCase {
    const char* what;
    std::u16string input;
    std::u16string arabic;
};

TEST(RightToLeftText, ArabicLettersTakeTheirContextualFormsAndTheLineIsReversed) {
    // Read the expected strings backwards: three behs give FE91 (initial), FE92 (medial), FE90
    // (final), stored last to first.
    const ShapingCase cases[] = {
        {"a lone letter keeps its base code point", u"\u0628", u"\u0628"},
        {"initial, medial and final forms", u"\u0628\u0628\u0628", u"\uFE90\uFE92\uFE91"},
        {"lam and alef become one isolated ligature", u"\u0644\u0627", u"\uFEFB"},
        {"the ligature after a joining letter takes its final form", u"\u0628\u0644\u0627", u"\uFEFC\uFE91"},
        {"lam with alef madda", u"\u0644\u0622", u"\uFEF5"},
        {"a non-joining letter starts a new word shape", u"\u0628\u062F\u0628", u"\u0628\uFEAA\uFE91"},
        {"shadda then fatha return as one mark at the shadda's place", u"\u0628\u0651\u064E", u"\uFC60\u0628"},
        {"fatha then shadda combine too", u"\u0628\u064E\u0651", u"\uFC60\u0628"},
        {"a closing bracket beside a Latin run goes straight out", u"a[b", u"]ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(Ar(c.input), c.arabic) << c.what;
}

TEST(RightToLeftText, ReorderingKeepsLatinWordsAndNumbersInTheirOwnOrder) {
    // Digits keep their order within a number, and a point between digits belongs to it, but a
    // hyphen splits: 12-34 is two numbers that change places. Brackets are mirrored as the line
    // turns, so they still enclose the same letter.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"\u05E9\u05DC\u05D5\u05DD abc 123", u"abc 123 \u05DD\u05D5\u05DC\u05E9"},
        {u"\u05D0(\u05D1)", u"(\u05D1)\u05D0"},
        {u"\u05D0 1.5", u"1.5 \u05D0"},
        {u"12-34", u"34-12"},
        // Brackets join the Latin run in Hebrew but not in Arabic (see above).
        {u"a[b", u"a]b"},
        // Hebrew drops Arabic marks rather than putting them back.
        {u"\u05D0\u064E\u05D1", u"\u05D1\u05D0"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(He(input), expected) << ToUtf8(input);
}

TEST(RightToLeftText, EscapedLineFeedsSplitTheTextIntoLinesFixedOneByOne) {
    // The first input holds a backslash and an n, which come out as a real line feed. The second
    // holds real ones, and its blank line is kept.
    EXPECT_EQ(He(u"\u05D0\u05D1\\n\u05D2\u05D3"), u"\u05D1\u05D0\n\u05D3\u05D2");
    EXPECT_EQ(He(u"\u05D0\u05D1\n\n\u05D2"), u"\u05D1\u05D0\n\n\u05D2");
}

TEST(RightToLeftText, ArabicIndicDigitsOnlyWhenAskedFor) {
    ArabicShaper::useHinduNumbers = true;
    EXPECT_EQ(ArabicShaper::FixLineAr(u"\u0628 12"), u"\u0661\u0662 \u0628");
    ArabicShaper::useHinduNumbers = false;
    EXPECT_EQ(ArabicShaper::FixLineAr(u"\u0628 12"), u"12 \u0628");
}

TEST(RightToLeftText, RemovedMarksRememberWhereTheyStood) {
    // Shadda and fatha would otherwise merge into one mark, and the list would not hold three.
    ArabicShaper::combineTashkeel = false;
    std::vector<TashkeelLocation> marks;
    EXPECT_EQ(ArabicShaper::RemoveTashkeel(u"\u0628\u0651\u064E\u062A\u0652", marks), u"\u0628\u062A");
    // Set back before the first ASSERT, because a failing one leaves the test at once.
    ArabicShaper::combineTashkeel = true;
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].tashkeel, 0x0651);
    EXPECT_EQ(marks[0].position, 1);
    // Positions count in the text with its marks: beh 0, shadda 1, fatha 2, teh 3, sukun 4.
    // Putting the marks back in ascending order therefore makes each index right again.
    EXPECT_EQ(marks[2].position, 4);
    EXPECT_EQ(ArabicShaper::ReturnTashkeel(u"\u0628\u062A", marks), u"\u0628\u0651\u064E\u062A\u0652");
}

TEST(DevanagariShaper, ClustersBecomeFontGlyphsAndTheShortISignMovesFirst) {
    // Order matters in these rows: a sign moves ahead of the character before it, even a tab, and
    // ra with virama moves behind the consonant that follows.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"\u0915\u093F", u"\uF311\u0915"},
        // Not in the table: the sign is only moved.
        {u"\u0919\u093F \u0919\u093F", u"\u093F\u0919 \u093F\u0919"},
        // Only a plain space separates words.
        {u"\u0919\t\u093F", u"\u0919\u093F\t"},
        // The conjunct is replaced before the half form of its first consonant could be.
        {u"\u0915\u094D\u0937", u"\uF337"},
        {u"\u0915\u094D", u"\uF33A"},
        {u"\u0930\u094D\u092A", u"\u092A\uF306"},
        {u"\u0926\u094D\u0926", u"\uF45A"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(DevanagariShaper::Correct(input), expected);
}

}  // namespace
}  // namespace text
