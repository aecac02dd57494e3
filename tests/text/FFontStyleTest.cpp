/*
 * Loads font styles from small XML strings and checks how a style picks among its point sizes. The
 * fixture answers the text host's font lookups from its own map, so no atlas is needed and the
 * sizes come from the XML alone. Size queries and font choice run on the sorted entries, while a
 * dynamic font element creates a font in the static table of dynamic fonts. That font takes over
 * sprite sizes only if its style can already be found by name when it loads.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/FCoreUtil.h"
#include "text/FFontStyle.h"
#include "text/FontFixture.h"

namespace text {
namespace {

/// Sprite fonts of one point each, handed out by name as the atlas manager would.
class FFontStyleTest : public FontFixture {
protected:
    void SetUp() override {
        FontFixture::SetUp();
        // Creates a font the first time its name is asked for and hands out the same one later.
        // The map owns it and callers get a bare pointer. "Missing" gives null, which stands for
        // an entry whose font cannot be had.
        FTextHost::GetOrLoadFontWithNameSize = [this](const std::string& name, int) -> FFont* {
            if (name == "Missing") return nullptr;
            auto& font = mFonts[name];
            if (!font) font = engine::Make<FFont>(name, nullptr);
            return font.Get();
        };
        // Only looks a font up and never creates one.
        FTextHost::FontWithName = [this](const std::string& name) -> FFont* {
            auto it = mFonts.find(name);
            return it == mFonts.end() ? nullptr : it->second.Get();
        };
    }
    void TearDown() override {
        // Lets go of the fonts before the base fixture is torn down.
        mFonts.clear();
        FontFixture::TearDown();
    }
    // A failed load is reported but does not stop the test; the style is returned either way.
    FFontStyle Load(const std::string& xml) {
        FFontStyle style;
        EXPECT_TRUE(style.LoadXML(core::FCoreUtil::LoadXmlString(xml)));
        return style;
    }

    std::map<std::string, engine::Ref<FFont>> mFonts;
};

TEST_F(FFontStyleTest, SizeQueriesWalkTheEntriesLargestFirst) {
    const FFontStyle style = Load(
        "<Style Name='Big'><Font Name='F32' PointSize='32'/><Font Name='F64' PointSize='64'/>"
        "<Font Name='Missing' PointSize='40'/><!-- note --><Font Name='F24' PointSize='24'/>"
        "<Font Name='F48' PointSize='48'/></Style>");
    EXPECT_EQ(style.Name, "Big");
    // The entries are written out of order and come back sorted from the largest. Size 40 is
    // absent because its font could not be loaded, and the XML comment is passed over.
    EXPECT_EQ(style.GetAvailableSizes(), (std::vector<int>{64, 48, 32, 24}));
    EXPECT_EQ(style.SmallestPointSize(), 24.0f);
    // Each pair is a start size and the expected answer. 40 lies between two entries and gives 48.
    // Starts with nothing larger, 64 and 100, stay at 64, and 10, below the whole list, gives 64
    // as well.
    const std::pair<int, int> larger[] = {{32, 48}, {40, 48}, {64, 64}, {100, 64}, {10, 64}};
    for (auto [start, want] : larger) EXPECT_EQ(style.GetNextLargerPointSize(start), want) << start;
    // Going down, 40 gives 32, while 10 and 100, both outside the list, end at the smallest entry,
    // 24.
    const std::pair<int, int> smaller[] = {{32, 24}, {40, 32}, {64, 48}, {10, 24}, {100, 24}};
    for (auto [start, want] : smaller) EXPECT_EQ(style.GetNextSmallerPointSize(start), want) << start;
}

TEST_F(FFontStyleTest, AFontIsChosenByTheLargestEntryThatFits) {
    const FFontStyle style =
        Load("<Style Name='S'><Font Name='F24' PointSize='24'/><Font Name='F48' PointSize='48'/></Style>");
    // 30 takes F24 because 48 would not fit. Nothing fits 10, so the smallest entry serves.
    const std::pair<float, const char*> cases[] = {{30, "F24"}, {48, "F48"}, {100, "F48"}, {10, "F24"}};
    for (auto [size, name] : cases) {
        float inverse = 0;
        FFont* font = style.GetFontBySize(size, inverse);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->Name(), name);
        // The fonts here are one point each.
        EXPECT_EQ(inverse, font->Name() == std::string("F24") ? 24.0f : 48.0f);
    }
}

TEST_F(FFontStyleTest, OneEntryAnswersItsOwnSizeBothWays) {
    const FFontStyle style = Load("<Style Name='S'><Font Name='F30' PointSize='30'/></Style>");
    EXPECT_EQ(style.GetNextLargerPointSize(10), 30);
    EXPECT_EQ(style.GetNextSmallerPointSize(50), 30);
}

TEST_F(FFontStyleTest, AStyleWithOnlyADynamicFontHasNoSizes) {
    const FFontStyle style =
        Load("<Style Name='Plain'><DynamicFont FontFile='Fonts/Sans' ScaleHack='1.25' LineHeightOffset='3'/></Style>");
    EXPECT_EQ(style.SmallestPointSize(), FFontStyle::cNoEntries);
    EXPECT_EQ(style.GetNextLargerPointSize(10), -1);
    EXPECT_EQ(style.GetNextSmallerPointSize(10), -1);
    float inverse = 0;
    // With no entries there is no font, and the factor is set to a neutral 1 in place of the 0 it
    // held.
    EXPECT_EQ(style.GetFontBySize(10, inverse), nullptr);
    EXPECT_EQ(inverse, 1.0f);

    ASSERT_EQ(FFont::DynamicFonts.count("Dynamic_Plain"), 1u);
    FFont& font = *FFont::DynamicFonts.at("Dynamic_Plain");
    EXPECT_EQ(font.FontShader(), FFontShader::DynamicFont);
    EXPECT_EQ(font.mDynamicPointScaleMult, 1.25f);
    // The offset from the XML is added to the engine font's own line height.
    EXPECT_EQ(font.LineHeight(), font.KilnFont()->LineHeight() + 3.0f);
    EXPECT_EQ(font.ShadowColor, engine::Vector4(0.33f, 0.28f, 0.29f, 1.0f));
    // The style is not registered while it loads, so its dynamic font finds no sprite sizes.
    EXPECT_FALSE(font.mAvailablePointSizes);
}

TEST_F(FFontStyleTest, ADynamicFontTakesTheSpriteSizesOfARegisteredStyle) {
    const FFontStyle sprites =
        Load("<Style Name='Plain'><Font Name='F24' PointSize='24'/><Font Name='F12' PointSize='12'/></Style>");
    // Both lookups have to be in place before the font is loaded below, since it collects its
    // sprite sizes then.
    FTextHost::StyleWithName = [&](const std::string& name) { return name == "Plain" ? &sprites : nullptr; };
    FTextHost::BaseFontWithStyleAndSize = [&](const std::string&, int size) {
        float inverse = 0;
        return sprites.GetFontBySize(static_cast<float>(size), inverse);
    };
    FFont* font = LoadSans("Plain");
    ASSERT_TRUE(font->mAvailablePointSizes);
    // The font keeps the sizes from the smallest up, the reverse of the order a style uses.
    EXPECT_EQ(*font->mAvailablePointSizes, (std::vector<int>{12, 24}));
    EXPECT_EQ(font->mSpritFontRefs.at(24)->Name(), "F24");
}

}  // namespace
}  // namespace text
