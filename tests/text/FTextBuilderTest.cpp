/*
 * Lays short texts out with FTextBuilder and checks the resulting lines, groups and glyph quads:
 * where they break, what is cut, and where each glyph lands. The expected widths are measured with
 * the same font through an unlimited layout, so the tests hold for whichever sans font the system
 * supplies. Line tops start at y 0 and go down into negative values. Layout also depends on static
 * switches in FLoc and FConfigCore, which the tests set for a few calls and put back before any
 * assertion can end the test early.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "core/FConfigCore.h"
#include "text/FLoc.h"
#include "text/FTextBuilder.h"
#include "text/FontFixture.h"
#include "text/Utf16.h"

namespace text {
namespace {

constexpr int cSize = 32;

/// Lays text out in the system's sans font at 32 points.
class FTextBuilderTest : public FontFixture {
protected:
    void SetUp() override {
        FontFixture::SetUp();
        mFont = LoadSans();
        ASSERT_NE(mFont, nullptr);
    }
    void TearDown() override {
        FLoc::Reset();
        FontFixture::TearDown();
    }
    // The list owns its spans, while the font is passed on as a plain pointer that has to outlive
    // the layout.
    FTextSpans Spans(const std::u16string& text) const {
        FTextSpans spans;
        auto span = std::make_unique<FTextSpanString>();
        span->Text = text;
        span->Font = mFont;
        spans.push_back(std::move(span));
        return spans;
    }
    // Meant for texts that must lay out: a failure or a missing result fails the test. It then
    // returns an empty list, so check the size before using front() where the result is in doubt.
    FLetterQuadLines Lay(const std::u16string& text, const FTextParams& params, bool dots = false) {
        bool failed = false;
        auto lines = FTextBuilder::GetQuadInfoForText(Spans(text), params, false, 1.0f, dots, mFont, failed, false,
                                                      cSize, engine::FontStyle::Normal);
        EXPECT_FALSE(failed);
        EXPECT_TRUE(lines);
        return lines ? std::move(*lines) : FLetterQuadLines();
    }
    // Reads the characters from the glyphs used, not from the input. A replaced glyph shows up as
    // its replacement, and a character without a quad is absent.
    static std::u16string Drawn(const FLetterQuadLine& line) {
        std::u16string drawn;
        for (const auto& group : line.LetterQuadGroups)
            for (const auto& quad : group->Quads) drawn.push_back(quad->charInfo->charID);
        return drawn;
    }
    static float RightEdge(const FLetterQuadLine& line) {
        // A line without quads returns this start value, not 0.
        float right = -1e9f;
        for (const auto& group : line.LetterQuadGroups)
            for (const auto& quad : group->Quads) right = std::max(right, quad->rect.XMax());
        return right;
    }
    // Measures the first line up to the right edge of its last quad, with no clip, so a trailing
    // advance is not included.
    float Width(const std::u16string& text) {
        const FLetterQuadLines lines = Lay(text, FTextParams());
        return lines.empty() ? 0.0f : RightEdge(*lines.front());
    }
    // Wrapping starts at 95 % of the clip width. Tests therefore divide a measured width by 0.95:
    // text 76 wide just fits a clip of 80.
    static FTextParams Wrapped(float width) {
        FTextParams params;
        params.SetClipWidth(width);
        params.SetWrap(true);
        return params;
    }

    FFont* mFont = nullptr;
};

TEST_F(FTextBuilderTest, ASplineLiftsAndTurnsEachGlyphByItsPlaceAlongTheLine) {
    const FLetterQuadLines flat = Lay(u"bend", FTextParams());
    constexpr float cRise = 50.0f, cSpan = 200.0f;
    // Two keys make a straight ramp, so height grows evenly along it and the angle is the same
    // everywhere.
    const std::array<engine::Vector2, 2> keys{engine::Vector2(0, 0), engine::Vector2(cSpan, cRise)};
    const std::array<float, 2> times{0, 1};
    FTextParams params;
    params.SetSpline(std::make_shared<const math::FHermiteSpline2>(
        math::FVector2SplineHelper::CreateCatmullRom(keys, times, false)));
    const FLetterQuadLines bent = Lay(u"bend", params);
    ASSERT_EQ(bent.size(), 1u);
    const auto& before = flat[0]->LetterQuadGroups[0]->Quads;
    const auto& after = bent[0]->LetterQuadGroups[0]->Quads;
    ASSERT_EQ(after.size(), 4u);
    const float lineWidth = bent[0]->Bounds.width;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const float u = ((cSpan - lineWidth) * 0.5f + after[i]->rect.x + after[i]->rect.width * 0.5f) / cSpan;
        EXPECT_NEAR(after[i]->rect.y - before[i]->rect.y, cRise * u, 1e-3) << i;
        EXPECT_NEAR(after[i]->rect.x, before[i]->rect.x, 1e-4);
        // The slope of 50 over 200 gives about 14 degrees for each glyph. The x positions stay
        // those of the flat line.
        EXPECT_NEAR(after[i]->rotation, std::atan2(cRise, cSpan) * engine::cRadToDeg, 1e-4);
    }
}

TEST_F(FTextBuilderTest, NoCharactersGiveNoLinesButAResult) {
    // Starts as true to show that the call clears it. An empty list means there was nothing to
    // draw, unlike a missing result, which goes with a failure.
    bool failed = true;
    FTextSpans none;
    auto lines = FTextBuilder::GetQuadInfoForText(none, FTextParams(), false, 1, false, mFont, failed, false, cSize,
                                                  engine::FontStyle::Normal);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->empty());
    EXPECT_FALSE(failed);
    EXPECT_TRUE(Lay(u"", FTextParams()).empty());
}

TEST_F(FTextBuilderTest, ALineFeedStartsALineOneLineHeightLower) {
    const FLetterQuadLines lines = Lay(u"ab\ncd", FTextParams());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Drawn(*lines[0]), u"ab");
    EXPECT_EQ(Drawn(*lines[1]), u"cd");
    // The font's line height is scaled to the point size and rounded to whole points, so that line
    // tops stay on whole positions. With a height of 37 the lines sit at y -37 and -74.
    const float lineHeight = std::nearbyint(mFont->LineHeight() * cSize / mFont->KilnFont()->NativeSize());
    EXPECT_FLOAT_EQ(lines[0]->Bounds.YMax(), 0.0f);
    EXPECT_FLOAT_EQ(lines[0]->Bounds.height, lineHeight);
    EXPECT_FLOAT_EQ(lines[0]->Bounds.y - lines[1]->Bounds.y, lineHeight);
}

TEST_F(FTextBuilderTest, TabsAndCarriageReturnsMakeNoQuadsButSpacesDo) {
    const FLetterQuadLines lines = Lay(u"a\tb c\r", FTextParams());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Drawn(*lines[0]), u"ab c");
    // The space has to move the b to the right, not just leave a quad behind.
    EXPECT_GT(RightEdge(*Lay(u"a b", FTextParams()).front()), RightEdge(*Lay(u"ab", FTextParams()).front()));
}

TEST_F(FTextBuilderTest, AWordWiderThanTheClipBreaksAtTheOverflowingCharacter) {
    // The extra 0.5 keeps rounding from pushing the d over the limit. It is far less than a
    // letter, so the e still overflows.
    const float clip = Width(u"abcd") / 0.95f + 0.5f;
    const FLetterQuadLines lines = Lay(u"abcdefgh", Wrapped(clip));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(Drawn(*lines[0]), u"abcd");
    EXPECT_EQ(Drawn(*lines[1]).substr(0, 1), u"e");
}

TEST_F(FTextBuilderTest, WrappingAfterASpaceDropsTheSpace) {
    // The second o is the one that overflows. The break goes back to the space, so the letters t
    // and w move down with it and the space is drawn on neither line.
    const float clip = Width(u"one tw") / 0.95f;
    const FLetterQuadLines lines = Lay(u"one two", Wrapped(clip));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Drawn(*lines[0]), u"one");
    EXPECT_EQ(Drawn(*lines[1]), u"two");
    EXPECT_FLOAT_EQ(lines[0]->Bounds.y - lines[1]->Bounds.y, lines[0]->Bounds.height);
}

TEST_F(FTextBuilderTest, WrappingKeepsEveryLetterWhateverTheWhiteSpace) {
    // Tabs make no quads and leading blanks stand before any letter: neither may cost a letter when lines wrap.
    const std::u16string texts[] = {u"aa\tbb cc\tdd ee", u" \tleading blank words", u"x\t\t\tyy zz ww", u"  a  b  c"};
    for (const std::u16string& text : texts) {
        std::u16string letters;
        for (char16_t c : text)
            if (!UnicodeClass::IsWhiteSpace(c)) letters.push_back(c);
        // The widths run from little more than one short word to several words, so breaks fall
        // inside words as well as at blanks.
        for (float clip : {Width(u"aa") * 1.2f, Width(u"aa bb") * 1.1f, Width(u"yy zz ww") * 1.1f}) {
            std::u16string drawn;
            for (const auto& line : Lay(text, Wrapped(clip)))
                for (char16_t c : Drawn(*line))
                    if (c != u' ') drawn.push_back(c);
            // Spaces were left out on both sides, so this compares the letters and their order,
            // whatever the number of lines.
            EXPECT_EQ(drawn, letters) << ToUtf8(text) << " at " << clip;
        }
    }
}

TEST_F(FTextBuilderTest, DotsEndALineThatIsTooLong) {
    FTextParams params;
    params.SetClipWidth(Width(u"abcdefg"));
    const FLetterQuadLines lines = Lay(u"abcdefghijklmnop", params, true);
    ASSERT_EQ(lines.size(), 1u);
    const std::u16string drawn = Drawn(*lines[0]);
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(drawn.substr(drawn.size() - 3), u"...");
    // How many letters give way to the dots depends on the font, so this accepts any prefix of the
    // text.
    EXPECT_EQ(drawn.substr(0, drawn.size() - 3), std::u16string(u"abcdefg").substr(0, drawn.size() - 3));
    EXPECT_LE(RightEdge(*lines[0]), params.ClipWidth() + 1.0f);
    // Before the fifth character nothing is taken back for the dots.
    params.SetClipWidth(Width(u"ab") / 0.95f + 0.5f);
    // Only two letters fit, and both stay. The dots are added after them, so a very narrow clip
    // does not bound the drawn width.
    EXPECT_EQ(Drawn(*Lay(u"abcdefgh", params, true).front()), u"ab...");
}

TEST_F(FTextBuilderTest, CuttingClipsOnlyAGlyphThatCrossesTheClipWidth) {
    const float full = Width(u"abc");
    const float cLeft = Width(u"ab");
    FTextParams params;
    // Past the clip: the glyph is cut there and its right texture edge moves in proportion.
    params.SetClipWidth((cLeft + full) / 2);
    FLetterQuadLines lines = Lay(u"abcdef", params);
    ASSERT_EQ(lines.size(), 1u);
    const FLetterQuad& cut = *lines[0]->LetterQuadGroups.back()->Quads.back();
    EXPECT_EQ(cut.charInfo->charID, u'c');
    // Rectangle and texture edge have to shrink together, otherwise the visible part of the letter
    // would be squeezed instead of cut.
    EXPECT_FLOAT_EQ(cut.rect.XMax(), params.ClipWidth());
    EXPECT_LT(cut.uvTopRight.x, cut.charInfo->uvTopRight.x);
    EXPECT_GT(cut.uvTopRight.x, cut.charInfo->uvTopLeft.x);
    // Within the clip but past 95 % of it: the glyph stays whole and the text ends there.
    params.SetClipWidth(full / 0.96f);
    lines = Lay(u"abcdef", params);
    const FLetterQuad& whole = *lines[0]->LetterQuadGroups.back()->Quads.back();
    EXPECT_EQ(whole.charInfo->charID, u'c');
    EXPECT_FLOAT_EQ(whole.rect.width, whole.charInfo->width);
    EXPECT_EQ(whole.uvTopRight, whole.charInfo->uvTopRight);
}

TEST_F(FTextBuilderTest, AClipHeightEndsTheTextAtTheLineThatCrossesIt) {
    const float lineHeight = Lay(u"a", FTextParams()).front()->Bounds.height;
    FTextParams params;
    params.SetClipHeight(lineHeight * 1.5f);
    const FLetterQuadLines lines = Lay(u"ab\ncd\nef\ngh", params);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Drawn(*lines[0]), u"ab");
    EXPECT_FLOAT_EQ(lines[1]->Bounds.y, -lineHeight * 1.5f);
    bool failed = false;
    // With the third argument true the clip height does not end the text, so all three lines come
    // back.
    auto shrinking = FTextBuilder::GetQuadInfoForText(Spans(u"ab\ncd\nef"), params, true, 1, false, mFont, failed,
                                                      false, cSize, engine::FontStyle::Normal);
    EXPECT_EQ(shrinking->size(), 3u);
}

TEST_F(FTextBuilderTest, RightToLeftParagraphsShowTheirLastLaidOutLineOnTop) {
    FLoc::IsRightToLeft = true;
    const FLetterQuadLines lines = Lay(u"aaa bbb ccc\nddd", Wrapped(Width(u"aaa b") / 0.95f));
    // Cleared before the first assertion, since a failing ASSERT returns at once and would leave
    // the static flag set for later tests.
    FLoc::IsRightToLeft = false;
    ASSERT_EQ(lines.size(), 4u);
    // The order turns around inside a paragraph only: ccc, bbb, aaa come from the first one, and
    // ddd stays below as the second.
    EXPECT_EQ(Drawn(*lines[0]), u"ccc");
    EXPECT_EQ(Drawn(*lines[1]), u"bbb");
    EXPECT_EQ(Drawn(*lines[2]), u"aaa");
    EXPECT_EQ(Drawn(*lines[3]), u"ddd");
    // The positions have to follow the new order too, with the top line back at y 0.
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_LT(lines[i]->Bounds.y, lines[i - 1]->Bounds.y);
    EXPECT_FLOAT_EQ(lines[0]->Bounds.YMax(), 0.0f);
}

TEST_F(FTextBuilderTest, ReversedTextIsMeasuredFromItsEndForItsWrapPoints) {
    const FTextParams params = Wrapped(Width(u"bbb ") / 0.95f + 0.5f);
    auto breaks = FTextBuilder::GetTextWrappingBreaks(Spans(u"aaa bbb"), params, 1, false, mFont, false, cSize,
                                                      engine::FontStyle::Normal);
    ASSERT_TRUE(breaks);
    // Entry 3 is the space, and the break lies after it. Measured from the end, bbb and the space
    // fit and the next letter overflows.
    EXPECT_EQ((*breaks)[3], FLineBreakStatus::MustBreakAndReverse);
    EXPECT_EQ(std::count((*breaks).begin(), (*breaks).end(), FLineBreakStatus::MustBreakAndReverse), 1);
    // A word with no break inside is broken at the character that overflows. The last character always ends the
    // text and is not measured, so "efg" is what fills the width here.
    breaks = FTextBuilder::GetTextWrappingBreaks(Spans(u"abcdefgh"), Wrapped(Width(u"efg") / 0.95f + 0.5f), 1, false,
                                                 mFont, false, cSize, engine::FontStyle::Normal);
    ASSERT_TRUE(breaks);
    EXPECT_EQ((*breaks)[3], FLineBreakStatus::MustBreakAndReverse);
    // Those letters stay on the lines they end.
    FLoc::IsRightToLeft = true;
    std::u16string drawn;
    // The top line holds the end of the text, so each following line goes in front to restore the
    // reading order.
    for (const auto& line : Lay(u"abcdefgh", Wrapped(Width(u"efg") / 0.95f + 0.5f))) drawn = Drawn(*line) + drawn;
    FLoc::IsRightToLeft = false;
    EXPECT_EQ(drawn, u"abcdefgh");
}

TEST_F(FTextBuilderTest, AnInlineImageIsOneLineHighAndAsWideAsItsAspect) {
    FTextSpans spans = Spans(u"a");
    auto image = std::make_unique<FTextSpanImage>();
    // Twice as wide as high, so the quad is 2h wide when its height is h.
    image->AtlasElement.sourceSize = {30, 15};
    spans.push_back(std::move(image));
    bool failed = false;
    auto lines = FTextBuilder::GetQuadInfoForText(spans, FTextParams(), false, 1, false, mFont, failed, false, cSize,
                                                  engine::FontStyle::Normal);
    ASSERT_TRUE(lines);
    const FLetterQuad& quad = *lines->front()->LetterQuadGroups.back()->Quads.back();
    EXPECT_TRUE(quad.IsImage);
    EXPECT_EQ(quad.shader, FFontShader::Normal);
    // Not rounded here, unlike the line bounds: the image takes the exact scaled line height.
    const float h = mFont->LineHeight() * cSize / mFont->KilnFont()->NativeSize();
    EXPECT_FLOAT_EQ(quad.rect.height, h);
    EXPECT_FLOAT_EQ(quad.rect.width, 2 * h);
}

TEST_F(FTextBuilderTest, AMissingGlyphFallsBackOrShowsAQuestionMark) {
    bool failed = false;
    auto lines = FTextBuilder::GetQuadInfoForText(Spans(u"a\uE000"), FTextParams(), false, 1, false, mFont, failed,
                                                  false, cSize, engine::FontStyle::Normal);
    ASSERT_TRUE(lines);
    EXPECT_EQ(Drawn(*lines->front()), u"a?");
    // With this switch on, a missing glyph makes the whole layout fail, so the caller gets no
    // lines and failed is set. With it off, the glyph becomes a question mark.
    core::FConfigCore::DynamicFontsFallback = true;
    lines = FTextBuilder::GetQuadInfoForText(Spans(u"a\uE000"), FTextParams(), false, 1, false, mFont, failed, false,
                                             cSize, engine::FontStyle::Normal);
    EXPECT_FALSE(lines);
    EXPECT_TRUE(failed);
    // The argument after failed is true here. It asks for a result even with the switch on, so the
    // question mark returns.
    lines = FTextBuilder::GetQuadInfoForText(Spans(u"a\uE000"), FTextParams(), false, 1, false, mFont, failed, true,
                                             cSize, engine::FontStyle::Normal);
    // Put back before the ASSERT below, which could otherwise leave the static switch on for other
    // tests.
    core::FConfigCore::DynamicFontsFallback = false;
    ASSERT_TRUE(lines);
    EXPECT_EQ(Drawn(*lines->front()), u"a?");
    EXPECT_EQ(Drawn(*Lay(u"b\uE001", FTextParams()).front()), u"b?");
}

TEST_F(FTextBuilderTest, SpriteFontsKernByTheirPairTable) {
    // One pair is listed, A before V with 2 extra points. The reverse pair is absent on purpose,
    // so AVA shows that the order of the pair counts.
    WriteAsset("Atlases/Kerned.fnt",
               "common lineHeight=20 base=16 scaleW=64 scaleH=64\n"
               "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=9\n"
               "char id=86 x=8 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=9\n"
               "kernings count=1\nkerning first=65 second=86 amount=2\n");
    FSpriteFontFrame frame;
    frame.sourceSize = {64, 64};
    frame.uvRect = {0, 0, 1, 1};
    frame.textureSize = {64, 64};
    auto sprite = engine::Make<FFont>("Kerned", nullptr, "Atlases/Kerned", FTextParams(20, 0), 1.0f, frame);
    FTextSpans spans;
    auto span = std::make_unique<FTextSpanString>();
    span->Text = u"AVA";
    span->Font = sprite;
    spans.push_back(std::move(span));
    bool failed = false;
    auto lines = FTextBuilder::GetQuadInfoForText(spans, FTextParams(), false, 1, false, sprite.Get(), failed, false,
                                                  24, engine::FontStyle::Normal);
    ASSERT_TRUE(lines);
    const auto& quads = lines->front()->LetterQuadGroups.front()->Quads;
    ASSERT_EQ(quads.size(), 3u);
    // Advance 9, kerning 2 and the V's own xoffset 1 make 12. The last A sits at two advances plus
    // the same kerning, 20, since V before A adds nothing.
    EXPECT_FLOAT_EQ(quads[1]->rect.x, 9 + 2 + 1);
    EXPECT_FLOAT_EQ(quads[2]->rect.x, 18 + 2);
    EXPECT_FLOAT_EQ(quads[0]->rect.YMax(), -2.0f);
    // The table's own lineHeight: the size 24 passed in does not scale this sprite font.
    EXPECT_FLOAT_EQ(lines->front()->Bounds.height, 20.0f);
}

TEST_F(FTextBuilderTest, TheLineBreakerCountsFromOne) {
    const auto breaks = FTextBuilder::LineBreaks(u"ab c\nd", "en");
    // Entry i tells whether a break may follow character i. Entry 2 is the space, entry 4 the line
    // feed, and the last entry is a forced break because the text ends there.
    const FLineBreakStatus want[] = {FLineBreakStatus::NoBreak,    FLineBreakStatus::NoBreak,
                                     FLineBreakStatus::AllowBreak, FLineBreakStatus::NoBreak,
                                     FLineBreakStatus::MustBreak,  FLineBreakStatus::MustBreak};
    EXPECT_EQ(breaks, std::vector<FLineBreakStatus>(std::begin(want), std::end(want)));
}

}  // namespace
}  // namespace text
