/*
 * Drives the glyph requests of one dynamic font and checks the tracker that remembers the
 * characters for an engine font, size and style. A string goes in through the font, the tracker
 * adds what is new to its request string, and the result depends on whether the tracker was
 * already used in the current frame. Other tests raise the engine's texture rebuild event by hand
 * and watch which labels are redrawn and which trackers count it. Tracker tables and text host
 * callbacks are static, so they are shared by all fonts in the process.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "text/FFont.h"
#include "text/FontFixture.h"

namespace text {
namespace {

using Style = engine::FontStyle;

/// Stands in for a label that shows a dynamic font.
class Shown final : public engine::Object {};

class FFontRequestsTest : public FontFixture {
protected:
    void SetUp() override {
        FontFixture::SetUp();
        mFont = LoadSans();
        ASSERT_NE(mFont, nullptr);
        // Moves past the frame in which the font was loaded, so the first request of a test opens
        // a frame of its own.
        StepFrames(1);
    }
    // Fetches the tracker that normal style requests at this size go through, so a test can look
    // at the state behind them.
    FFont::KilnCharacterFontTracking& Tracker(int size = 24) {
        return FFont::GetTracking(mFont->KilnFont(), size, Style::Normal, mFont->mKilnFontName);
    }

    FFont* mFont = nullptr;
};

TEST_F(FFontRequestsTest, TheFirstRequestOfAFrameDrawsTheWholeStringAtOnce) {
    EXPECT_TRUE(mFont->WrappedRequestCharactersInTexture(u"ab", 24, Style::Normal));
    FFont::KilnCharacterFontTracking& tracker = Tracker();
    // The tracker puts '?' in front of the characters asked for, so "ab" is tracked as "?ab".
    EXPECT_EQ(tracker.mMinimalRequestString, u"?ab");
    EXPECT_EQ(tracker.LastTrackedFrame, engine::Time::FrameCount());
    EXPECT_EQ(tracker.RequestCount, 0);
    EXPECT_TRUE(tracker.mExpectingTextureRebuild);

    // Nothing new in the same frame: no request at all.
    EXPECT_TRUE(mFont->WrappedRequestCharactersInTexture(u"ba", 24, Style::Normal));
    // Both characters of "ba" are known already; their order makes no difference.
    EXPECT_EQ(tracker.RequestCount, 0);

    // Something new in the same frame: a full request that gathers every glyph but the control characters.
    EXPECT_TRUE(mFont->WrappedRequestCharactersInTexture(u"c\t\n", 24, Style::Normal));
    EXPECT_EQ(tracker.RequestCount, 1);
    // The control characters stay in the tracked string although no glyph is gathered for them.
    EXPECT_EQ(tracker.mMinimalRequestString, u"?abc\t\n");
    EXPECT_TRUE(tracker.HasGlyph(u'c'));
    EXPECT_TRUE(tracker.HasGlyph(u'?'));
    EXPECT_FALSE(tracker.HasGlyph(u'\n'));
    engine::GlyphInfo glyph;
    EXPECT_TRUE(tracker.TryGetCharInfo(u'a', glyph));
    EXPECT_EQ(glyph.character, U'a');
    EXPECT_EQ(mFont->mThisFontsTrackers.size(), 1u);
}

TEST_F(FFontRequestsTest, TrackersAreKeptPerEngineFontSizeAndStyle) {
    engine::Ref<engine::Font> mono = engine::Font::LoadFile(testing_support::cMonoFontPath);
    ASSERT_TRUE(mono);
    FFont::KilnCharacterFontTracking* sans = &Tracker();
    EXPECT_EQ(&Tracker(), sans);
    EXPECT_NE(&FFont::GetTracking(mono.Get(), 24, Style::Normal, "Mono"), sans);
    EXPECT_NE(&Tracker(25), sans);
    EXPECT_NE(&FFont::GetTracking(mFont->KilnFont(), 24, Style::Bold, "Sans"), sans);
    // Keys are handed out in the order fonts are first seen, and a font keeps its key when asked
    // again: 1, 2, then 1.
    EXPECT_EQ(FFont::KilnFontKey(mFont->KilnFont()), 1);
    EXPECT_EQ(FFont::KilnFontKey(mono.Get()), 2);
    EXPECT_EQ(FFont::KilnFontKey(mFont->KilnFont()), 1);
    // Empties the tracker table while the local reference still keeps the second font alive.
    FFont::mFontTracking2.clear();
}

TEST_F(FFontRequestsTest, ACharacterTheFontLacksIsForgottenAndFailsNoLaterRequest) {
    EXPECT_TRUE(mFont->WrappedRequestCharactersInTexture(u"a", 24, Style::Normal));
    // U+E000 is a private use character. The request still succeeds, because 'x' can be had, and
    // only the absent character is dropped from the tracked set.
    EXPECT_TRUE(mFont->WrappedRequestCharactersInTexture(u"x\uE000", 24, Style::Normal));
    EXPECT_EQ(Tracker().mMinimalRequestString, u"?ax");
    EXPECT_FALSE(Tracker().usedCharacters.contains(u'\uE000'));
    EXPECT_TRUE(mFont->WrappedRequestCharactersInTexture(u"y", 24, Style::Normal));
    EXPECT_TRUE(Tracker().HasGlyph(u'y'));
}

TEST_F(FFontRequestsTest, ARebuildRedrawsTheLiveLabelsOfEveryDynamicFont) {
    std::vector<engine::Object*> redrawn;
    FTextHost::RedrawLabelAfterRebuild = [&](engine::Object* label) { redrawn.push_back(label); };
    engine::Ref<Shown> kept = engine::Make<Shown>();
    engine::Ref<Shown> dropped = engine::Make<Shown>();
    mFont->TrackLabel(kept.Get());
    mFont->TrackLabel(dropped.Get());
    // A label tracked twice gets two entries, and so is redrawn twice by one rebuild.
    mFont->TrackLabel(kept.Get());
    EXPECT_TRUE(mFont->IsTracking(dropped.Get()));
    dropped = nullptr;
    StepFrames(1);

    engine::Ref<engine::Font> other = engine::Font::LoadFile(testing_support::cMonoFontPath);
    // The event names a font other than the tracked labels' own, and they are redrawn all the
    // same.
    engine::Font::TextureRebuilt().Raise(other.Get());
    EXPECT_EQ(redrawn, (std::vector<engine::Object*>{kept.Get(), kept.Get()}));
    // The rebuild has already swept out the entry of the dropped label, so nothing is left to
    // clear.
    EXPECT_EQ(mFont->ClearOldLabelRefs(), 0);
    kept = nullptr;
    StepFrames(1);
    EXPECT_EQ(mFont->ClearOldLabelRefs(), 2);
}

TEST_F(FFontRequestsTest, NewCharactersBringARenderOfWaitingLayersFirst) {
    int renders = 0;
    FTextHost::ForceRenderActiveNodes = [&] { ++renders; };
    mFont->WrappedRequestCharactersInTexture(u"ab", 24, Style::Normal);
    mFont->WrappedRequestCharactersInTexture(u"ab", 24, Style::Normal);
    StepFrames(1);
    mFont->WrappedRequestCharactersInTexture(u"ab", 24, Style::Normal);
    // Three calls bring one render: the second repeats known characters in the same frame and the
    // third does so in a later one. Only the 'c' below brings another.
    EXPECT_EQ(renders, 1);
    mFont->WrappedRequestCharactersInTexture(u"abc", 24, Style::Normal);
    EXPECT_EQ(renders, 2);
}

TEST_F(FFontRequestsTest, TrackersOf3DTextCountRebuildsOfTheirFont) {
    FFont::KilnCharacterFontTracking& tracker = Tracker();
    tracker.RegisterCallbacksFor3DNodes();
    // Registering again must not bind the tracker twice, or one rebuild would count double.
    tracker.RegisterCallbacksFor3DNodes();
    EXPECT_EQ(FFont::m3DBoundTrackers.size(), 1u);
    engine::Font::TextureRebuilt().Raise(mFont->KilnFont());
    EXPECT_EQ(tracker.TextureRebuildCount, 1);
    engine::Ref<engine::Font> other = engine::Font::LoadFile(testing_support::cMonoFontPath);
    engine::Font::TextureRebuilt().Raise(other.Get());
    EXPECT_EQ(tracker.TextureRebuildCount, 1);
    // Tracking new text makes the tracker expect a rebuild. The next event then counts even though
    // it names another font, and it ends the waiting.
    tracker.Track(u"new");
    engine::Font::TextureRebuilt().Raise(other.Get());
    EXPECT_EQ(tracker.TextureRebuildCount, 2);
    EXPECT_FALSE(tracker.mExpectingTextureRebuild);
}

TEST_F(FFontRequestsTest, RequestHistoryCountsNewCharactersPerSize) {
    EXPECT_FALSE(mFont->RequestCharacters(u"ab", 24));
    mFont->RequestCharacters(u"bc", 24);
    mFont->RequestCharacters(u"a", 32);
    // At size 24 "ab" adds two characters and "bc" only 'c', which makes 3. With the one at size
    // 32 the total over all sizes is 4.
    EXPECT_EQ(mFont->GetAlasVersion(24), 3);
    EXPECT_EQ(mFont->GetAlasVersion(32), 1);
    EXPECT_EQ(mFont->GetAlasVersion(99), 0);
    EXPECT_EQ(mFont->CrossSizeAtlasVersion, 4);
}

}  // namespace
}  // namespace text
