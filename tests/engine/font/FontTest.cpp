/*
 * Exercises font loading, metrics and the on-demand glyph atlas against a real sans font, with the
 * engine started around each test. The fixture loads the font after hooking the log, so a test can
 * read load failures from the captured lines. Glyph tests follow one path: request characters at a
 * size and style, look each one up, then sum atlas pixels inside and around its rectangle. Growth
 * or overflow of the atlas moves or drops glyphs, so a looked-up rectangle may go stale with the
 * next request.
 */
#include "engine/font/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/EngineFixture.h"
#include "support/TestFonts.h"

namespace {

using engine::Font;
using engine::FontStyle;
using engine::GlyphAtlas;
using engine::GlyphInfo;
using engine::RectInt;
using engine::Ref;

class FontTest : public testing_support::EngineFixture {
protected:
    // The callback goes in before the load and the lines are cleared after it, so a test sees only
    // what its own calls log. The fatal assertion keeps a test body from running on a null font.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Log::SetCallback([this](engine::LogLevel, std::string_view message, std::string_view,
                                        const engine::Object*) { logged.emplace_back(message); });
        font = Font::LoadFile(testing_support::cSansFontPath);
        ASSERT_TRUE(font);
        logged.clear();
    }
    // Undoes the setup in reverse: the font goes while the engine still runs, and the shared
    // rebuild event is cleared because a listener may hold references to a finished test's locals.
    // The log callback captures this, so it must be removed before the fixture dies.
    void TearDown() override {
        font = nullptr;
        engine::Font::TextureRebuilt().Clear();
        engine::Log::SetCallback(nullptr);
        EngineFixture::TearDown();
    }

    // Covers x up to but not including rect.x + rect.width, and y likewise, so an empty rectangle
    // sums to 0.
    static long CoverageIn(const GlyphAtlas& atlas, const RectInt& rect) {
        long sum = 0;
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x) sum += atlas.PixelAt(x, y);
        return sum;
    }
    // Subtracts the inner sum from that of a rectangle one pixel larger on each side, leaving the
    // ring: 10 by 12 grows to 12 by 14, so 168 - 120 = 48 pixels count. The rectangle must lie at
    // least one pixel inside the atlas, or the ring would reach outside it.
    static long CoverageOfBorder(const GlyphAtlas& atlas, const RectInt& rect) {
        const RectInt outer{rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2};
        return CoverageIn(atlas, outer) - CoverageIn(atlas, rect);
    }

    Ref<Font> font;
    std::vector<std::string> logged;
};

TEST_F(FontTest, AMissingOrDamagedFontGivesNullAndOneLineNamingItAndWhy) {
    std::ifstream sans(testing_support::cSansFontPath, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(sans)), std::istreambuf_iterator<char>());
    // A font cut within its last table still opens: its glyphs are what would be lost.
    const struct {
        const char* name;
        const char* bytes;  // null: no file
        std::size_t size;
        const char* why;
    } cases[] = {
        {"Nowhere.ttf", nullptr, 0, "cannot open"},
        {"Empty.ttf", "", 0, "is empty"},
        {"Text.ttf", "not a font at all", 17, "not a font"},
        {"CutShort.ttf", whole.data(), whole.size() - 500, "cut short"},
    };
    const auto folder = std::filesystem::temp_directory_path() / "meridian-damaged-fonts";
    std::filesystem::create_directories(folder);
    for (const auto& damage : cases) {
        const std::string path = (folder / damage.name).string();
        // The temporary stream closes at the end of this statement, so the bytes are flushed
        // before LoadFile opens the path. A null pointer leaves the file absent, while an empty
        // string with size 0 still creates one.
        if (damage.bytes) std::ofstream(path, std::ios::binary).write(damage.bytes, static_cast<long>(damage.size));
        logged.clear();
        EXPECT_FALSE(Font::LoadFile(path)) << damage.name;
        ASSERT_EQ(logged.size(), 1u) << damage.name;
        EXPECT_NE(logged[0].find(path), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(damage.why), std::string::npos) << logged[0];
    }
    std::filesystem::remove_all(folder);
}

TEST_F(FontTest, MeasuresAndCharacterCoverage) {
    EXPECT_EQ(font->NativeSize(), Font::cDefaultNativeSize);
    EXPECT_GT(font->Ascent(), 0);
    EXPECT_LT(font->Descent(), 0);
    EXPECT_GE(font->LineHeight(), font->Ascent() - font->Descent());
    const auto large = font->MetricsAt(4 * Font::cDefaultNativeSize);
    EXPECT_NEAR(large.ascent, 4 * font->Ascent(), 4);
    EXPECT_NEAR(large.lineHeight, 4 * font->LineHeight(), 4);

    EXPECT_TRUE(font->HasCharacter(U'A'));
    EXPECT_TRUE(font->HasCharacter(U'ß'));
    EXPECT_FALSE(font->HasCharacter(U'\u4E2D')) << "no CJK in this font";

    // Kerning pulls the pair together, and grows with the size.
    const float small = font->Kerning(U'A', U'V', 32);
    EXPECT_LT(small, 0.0f);
    EXPECT_NEAR(font->Kerning(U'A', U'V', 64), 2 * small, 0.1f);
    EXPECT_EQ(font->Kerning(U'H', U'H', 32), 0.0f);
}

TEST_F(FontTest, RequestedGlyphsSitPaddedInTheAtlasWithMatchingUvs) {
    GlyphInfo info;
    EXPECT_FALSE(font->GetCharacterInfo(U'A', info, 32)) << "nothing until it is requested";
    EXPECT_TRUE(font->RequestCharactersInTexture(u"AVA g\n\t", 32));

    ASSERT_TRUE(font->GetCharacterInfo(U'A', info, 32));
    EXPECT_EQ(info.size, 32);
    EXPECT_GT(info.advance, 0);
    EXPECT_GT(info.GlyphWidth(), 10);
    EXPECT_EQ(info.minY, 0) << "a capital sits on the baseline";
    EXPECT_NEAR(info.maxY, 23, 1);
    const GlyphAtlas& atlas = font->Atlas();
    const RectInt& rect = info.atlasRect;
    EXPECT_EQ(rect.width, info.GlyphWidth());
    EXPECT_EQ(rect.height, info.GlyphHeight());
    // UVs mark the rectangle's outer edges, not pixel centres: x 64 and width 16 in an atlas 256
    // wide would give 0.25 and 0.3125.
    EXPECT_FLOAT_EQ(info.uvBottomLeft.x, static_cast<float>(rect.x) / atlas.Width());
    EXPECT_FLOAT_EQ(info.uvBottomLeft.y, static_cast<float>(rect.y) / atlas.Height());
    EXPECT_FLOAT_EQ(info.uvTopRight.x, static_cast<float>(rect.x + rect.width) / atlas.Width());
    EXPECT_FLOAT_EQ(info.uvTopRight.y, static_cast<float>(rect.y + rect.height) / atlas.Height());
    EXPECT_GT(CoverageIn(atlas, rect), 0);
    EXPECT_EQ(CoverageOfBorder(atlas, rect), 0) << "a clear pixel around every glyph";
    // Row 0 is the bottom: the apex of the A is in its top row, its feet spread along the bottom row.
    const RectInt topRow{rect.x, rect.y + rect.height - 1, rect.width, 1};
    const RectInt bottomRow{rect.x, rect.y, rect.width, 1};
    EXPECT_LT(CoverageIn(atlas, topRow), CoverageIn(atlas, bottomRow));

    GlyphInfo descender, space;
    ASSERT_TRUE(font->GetCharacterInfo(U'g', descender, 32));
    EXPECT_LT(descender.minY, 0);
    ASSERT_TRUE(font->GetCharacterInfo(U' ', space, 32));
    EXPECT_GT(space.advance, 0);
    EXPECT_EQ(space.GlyphWidth(), 0);
    EXPECT_FALSE(font->GetCharacterInfo(U'A', info, 33)) << "each size is its own request";
}

TEST_F(FontTest, SizesStylesAndMissingCharacters) {
    EXPECT_TRUE(font->RequestCharactersInTexture(u"H", 20));
    EXPECT_TRUE(font->RequestCharactersInTexture(u"H", 40));
    EXPECT_TRUE(font->RequestCharactersInTexture(u"H", 40, FontStyle::Bold));
    EXPECT_TRUE(font->RequestCharactersInTexture(u"H", 40, FontStyle::Italic));
    GlyphInfo small, large, bold, italic;
    ASSERT_TRUE(font->GetCharacterInfo(U'H', small, 20));
    ASSERT_TRUE(font->GetCharacterInfo(U'H', large, 40));
    ASSERT_TRUE(font->GetCharacterInfo(U'H', bold, 40, FontStyle::Bold));
    ASSERT_TRUE(font->GetCharacterInfo(U'H', italic, 40, FontStyle::Italic));
    // Heights are whole pixels, so twice the rounded small height can miss the large one by a
    // pixel or two.
    EXPECT_NEAR(large.GlyphHeight(), 2 * small.GlyphHeight(), 2);
    EXPECT_GT(CoverageIn(font->Atlas(), bold.atlasRect), CoverageIn(font->Atlas(), large.atlasRect));
    EXPECT_GT(italic.GlyphWidth(), large.GlyphWidth()) << "slanted, it leans out of its box";

    // A character the font lacks fails the request; the others are still drawn.
    EXPECT_FALSE(font->RequestCharactersInTexture(u"x\u4E2Dy", 20));
    GlyphInfo info;
    EXPECT_TRUE(font->GetCharacterInfo(U'x', info, 20));
    EXPECT_TRUE(font->GetCharacterInfo(U'y', info, 20));
    EXPECT_FALSE(font->GetCharacterInfo(U'\u4E2D', info, 20));
    // A lone surrogate is no character: it shows as the replacement character.
    EXPECT_TRUE(font->RequestCharactersInTexture(u"a\xD800", 20));
    EXPECT_TRUE(font->GetCharacterInfo(U'\uFFFD', info, 20));
}

TEST_F(FontTest, AFullAtlasGrowsAndTellsItsUsers) {
    std::vector<Font*> rebuilt;
    // The lambda holds a reference to the local vector, so this registration must not outlive the
    // test; TearDown clears the event.
    Font::TextureRebuilt().Add(font.Get(), "test", [&](Font* which) { rebuilt.push_back(which); });
    engine::Texture* texture = font->AtlasTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Format(), engine::TextureFormat::Alpha8);

    ASSERT_TRUE(font->RequestCharactersInTexture(u"Q", 24));
    GlyphInfo q;
    ASSERT_TRUE(font->GetCharacterInfo(U'Q', q, 24));
    // Pointer equality means the texture shares the atlas's pixels without a copy, so a growth
    // must repoint it, as checked again below.
    EXPECT_EQ(texture->RawData(), font->Atlas().Pixels()) << "the texture follows the atlas";
    EXPECT_TRUE(rebuilt.empty());

    std::u16string alphabet;
    // Runs from code 33 to 126, giving 94 characters; at size 64 they outgrow the initial atlas in
    // one request, which must report one rebuild.
    for (char16_t c = u'!'; c <= u'~'; ++c) alphabet.push_back(c);
    ASSERT_TRUE(font->RequestCharactersInTexture(alphabet, 64));
    EXPECT_GT(font->Atlas().Width(), Font::cInitialAtlasSize);
    EXPECT_EQ(font->RebuildCount(), 1);
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(rebuilt[0], font.Get());
    EXPECT_EQ(font->AtlasTexture(), texture) << "one texture across rebuilds";
    EXPECT_EQ(texture->Width(), font->Atlas().Width());
    EXPECT_EQ(texture->RawData(), font->Atlas().Pixels());

    // Earlier glyphs survive a growth, at new places.
    ASSERT_TRUE(font->GetCharacterInfo(U'Q', q, 24));
    // The info was fetched again above, since the rectangle from before the growth would index the
    // old layout.
    EXPECT_GT(CoverageIn(font->Atlas(), q.atlasRect), 0);
    EXPECT_EQ(CoverageOfBorder(font->Atlas(), q.atlasRect), 0);
    EXPECT_FLOAT_EQ(q.uvBottomLeft.x, static_cast<float>(q.atlasRect.x) / font->Atlas().Width());
}

TEST_F(FontTest, AnAtlasAtItsLargestKeepsOnlyTheRequestThatOverflowedIt) {
    ASSERT_TRUE(font->RequestCharactersInTexture(u"x", 16));
    constexpr int cHugeSize = 1600;
    // Twenty wide capitals this tall do not fit into the largest atlas.
    const std::u16string capitals = u"ABCDEFGHKMNOQRSUVWXY";
    EXPECT_FALSE(font->RequestCharactersInTexture(capitals, cHugeSize));
    EXPECT_EQ(font->Atlas().Width(), Font::cMaxAtlasSize);
    GlyphInfo info;
    EXPECT_FALSE(font->GetCharacterInfo(U'x', info, 16)) << "dropped, to be asked for again";
    int kept = 0;
    // Some but not all of the twenty must be kept, so the count is bounded on both sides rather
    // than tied to the packing order.
    for (char16_t c : capitals) kept += font->GetCharacterInfo(c, info, cHugeSize) ? 1 : 0;
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 20);
    EXPECT_TRUE(font->RequestCharactersInTexture(u"x", 16)) << "and a later request still finds room";
}

}  // namespace
