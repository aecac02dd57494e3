/*
 * Checks how the shared atlas manager turns Data/Fonts.xml into font styles, and how a style and a
 * size then lead to one loaded font. Most tests first call LoadSpriteStyle to have real sprite
 * fonts at hand, then change the fonts file and call LoadFonts again, so they see what a second
 * reading replaces and what it keeps. The resource cache has to be cleared between changing a file
 * and reading it. Failures show in three ways: a null or -1 answer, a line in the captured log, or
 * an exception.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/CapturedLog.h"
#include "support/SpriteFontFiles.h"
#include "support/TestFonts.h"
#include "text/LabelStageFixture.h"
#include "ui2d/FAtlasManager.h"

namespace {

using text::FFont;
using ui2d::FAtlasManager;

class FAtlasManagerFontsTest : public text::LabelStageFixture {
protected:
    // Replaces the fonts file and empties the resource cache, so that the next LoadFonts sees the
    // new text and not a copy read earlier. It loads nothing itself.
    void WriteFonts(const std::string& xml) {
        std::filesystem::create_directories(mAssets.Path() / "Data");
        // The temporary stream ends with this statement, which flushes and closes the file before
        // anything reads it.
        std::ofstream(mAssets.Path() / "Data" / "Fonts.xml") << xml;
        engine::Resources::ClearCache();
    }
};

// The three Font lines below name only two different fonts, both loaded already by
// LoadSpriteStyle, so the font count must stay at 2 while the set of styles is replaced as a
// whole.
TEST_F(FAtlasManagerFontsTest, StylesComeFromTheFontsFileAndLoadEachSpriteFontOnce) {
    LoadSpriteStyle("Plain", {32, 16}, u"abc");
    FAtlasManager& manager = FAtlasManager::Shared();
    WriteFonts(R"(<Fonts>
  <!-- a comment between styles -->
  <Style Name="Small"><Font Name="Plain16" PointSize="16"/></Style>
  <Style Name="Both"><Font Name="Plain16" PointSize="16"/><Font Name="Plain32" PointSize="32"/></Style>
  <Other Name="Ignored"/>
</Fonts>)");
    ASSERT_TRUE(manager.LoadFonts());
    // The earlier file's styles are gone; the fonts it loaded stay, each once.
    EXPECT_EQ(manager.GetFontStyle("Plain"), nullptr);
    // Only Style elements make styles; an element of another name is passed over without failing
    // the reading.
    EXPECT_EQ(manager.GetFontStyle("Ignored"), nullptr);
    ASSERT_NE(manager.GetFontStyle("Both"), nullptr);
    EXPECT_EQ(manager.Fonts().size(), 2u);
    // Starts at 0 so that the 1 expected below proves the call wrote it. With sizes 16 and 32 on
    // offer, a request for 20 gets the 16: the largest size that is not above the request wins.
    float inverse = 0.0f;
    FFont* font = manager.GetBaseFontWithStyleAndSize("Both", 20, inverse);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), "Plain16");
    EXPECT_EQ(inverse, 1.0f);
    EXPECT_EQ(font->element()->Name, "Plain16HD.png");
    EXPECT_EQ(manager.GetNextLargerPointSize("Both", 16), 32);
    EXPECT_EQ(manager.GetNextSmallerPointSize("Both", 32), 16);
    // A font already loaded is found by its name alone; the size 99 plays no part.
    EXPECT_EQ(manager.GetOrLoadFontWithNameSize("Plain16", 99), font);
    EXPECT_TRUE(font->HasCharacter(u'b'));
    EXPECT_FALSE(font->HasCharacter(u'z'));
}

TEST_F(FAtlasManagerFontsTest, UnknownNamesAnswerNothing) {
    FAtlasManager& manager = FAtlasManager::Shared();
    testing_support::CapturedLog log;
    float inverse = 0.0f;
    EXPECT_EQ(manager.GetBaseFontWithStyleAndSize("Nope", 12, inverse), nullptr);
    // The out value is set even when no font is found, so a caller may use it without checking the
    // pointer first.
    EXPECT_EQ(inverse, 1.0f);
    // Here -1 means that the style is unknown.
    EXPECT_EQ(manager.GetNextLargerPointSize("Nope", 12), -1);
    EXPECT_EQ(manager.GetNextSmallerPointSize("Nope", 12), -1);
    EXPECT_EQ(manager.GetFontWithName("Nope"), nullptr);
    EXPECT_EQ(log.CountContaining("Font not loaded: Nope"), 1u);
}

TEST_F(FAtlasManagerFontsTest, AMissingFontsFileIsReportedAndClearsTheStyles) {
    LoadSpriteStyle("Plain", {16}, u"abc");
    std::filesystem::remove(mAssets.Path() / "Data" / "Fonts.xml");
    // Without this the deleted file could still be answered from the cache.
    engine::Resources::ClearCache();
    testing_support::CapturedLog log;
    EXPECT_FALSE(FAtlasManager::Shared().LoadFonts());
    EXPECT_EQ(log.CountContaining("Failed to load/parse Fonts.xml"), 1u);
    // The old styles go even though the reading failed, so no style from an earlier file lingers.
    EXPECT_EQ(FAtlasManager::Shared().GetFontStyle("Plain"), nullptr);
}

// The first A stays, the second stops the reading, and B, which comes after it, is never reached.
// A style without any font still counts as a style.
TEST_F(FAtlasManagerFontsTest, ASecondStyleOfOneNameEndsTheReading) {
    LoadSpriteStyle("Plain", {16}, u"abc");
    WriteFonts(R"(<Fonts><Style Name="A"/><Style Name="A"/><Style Name="B"/></Fonts>)");
    testing_support::CapturedLog log;
    EXPECT_FALSE(FAtlasManager::Shared().LoadFonts());
    EXPECT_EQ(log.CountContaining("Duplicate font style name found! Style=A"), 1u);
    EXPECT_NE(FAtlasManager::Shared().GetFontStyle("A"), nullptr);
    EXPECT_EQ(FAtlasManager::Shared().GetFontStyle("B"), nullptr);
}

// Four of the six fonts are refused, each for a different fault, yet LoadFonts still succeeds and
// the style is left with the sizes 32 and 16.
TEST_F(FAtlasManagerFontsTest, AFontWhoseFilesAreMissingOrHoldNoGlyphsAddsNoEntryAndItsSizeTakesTheNextOne) {
    LoadSpriteStyle("Plain", {32, 16}, u"abc");
    // The glyph table of this one is written, but its picture lies in an atlas that is never loaded.
    testing_support::WriteSpriteFont(mAssets.Path(), "Atlases/Unloaded24Atlas", "Unloaded24",
                                     testing_support::cSansFontPath, 24, u"abc");
    // These two have their pictures loaded, but their glyph tables are empty or hold no glyph line.
    const std::pair<const char*, const char*> damagedTables[] = {
        {"Empty28", ""},
        {"Garbled20", "\x89PNG\r\n\x1a\nnot a glyph table\ncommon lineHeight=20 base=16 scaleW=64 scaleH=64\n"},
    };
    for (auto [name, table] : damagedTables) {
        const std::string atlas = std::string("Atlases/") + name + "Atlas";
        testing_support::WriteSpriteFont(mAssets.Path(), atlas, name, testing_support::cSansFontPath, 20, u"abc");
        // The table is overwritten after the whole font has been written, so the picture stays
        // good and the table alone is at fault.
        std::ofstream(mAssets.Path() / "Atlases" / (std::string(name) + "HD.fnt"), std::ios::binary) << table;
        FAtlasManager::Shared().LoadAtlas(atlas, ui2d::FAtlas::eUnloadStrategy::NeverUnload,
                                          engine::FilterMode::Bilinear);
    }
    WriteFonts(R"(<Fonts><Style Name="Mixed">
  <Font Name="Gone48" PointSize="48"/><Font Name="Plain32" PointSize="32"/><Font Name="Empty28" PointSize="28"/>
  <Font Name="Unloaded24" PointSize="24"/><Font Name="Garbled20" PointSize="20"/><Font Name="Plain16" PointSize="16"/>
</Style></Fonts>)");
    testing_support::CapturedLog log;
    FAtlasManager& manager = FAtlasManager::Shared();
    ASSERT_TRUE(manager.LoadFonts());
    EXPECT_EQ(log.CountContaining("The font Gone48 has no glyph table Atlases/Gone48HD"), 1u);
    EXPECT_EQ(log.CountContaining("The font Unloaded24 has no glyph picture Unloaded24HD.png"), 1u);
    EXPECT_EQ(log.CountContaining("The font Empty28 has an empty glyph table Atlases/Empty28HD"), 1u);
    EXPECT_EQ(log.CountContaining("The font Garbled20 finds no glyph in its glyph table Atlases/Garbled20HD"), 1u);
    // 48 and 60 lie above the remaining sizes and get the largest, 32. 28, 24 and 20 would have
    // matched a refused font exactly; since 32 is above them, they fall to 16.
    const std::pair<float, const char*> labels[] = {
        {48, "Plain32"}, {60, "Plain32"}, {28, "Plain16"}, {24, "Plain16"}, {20, "Plain16"}};
    for (auto [size, name] : labels) {
        float inverse = 0.0f;
        FFont* font = manager.GetBaseFontWithStyleAndSize("Mixed", size, inverse);
        ASSERT_NE(font, nullptr) << size;
        EXPECT_EQ(font->Name(), name) << size;
    }
    // At the largest size the answer is that size itself, not -1.
    EXPECT_EQ(manager.GetNextLargerPointSize("Mixed", 32), 32);
    EXPECT_EQ(manager.GetNextSmallerPointSize("Mixed", 32), 16);
    EXPECT_EQ(manager.GetFontStyle("Mixed")->GetAvailableSizes(), (std::vector<int>{32, 16}));
    EXPECT_EQ(manager.Fonts().size(), 2u) << "a font without glyphs is not registered either";
    // The reading keeps, against the style, the file each refused font lacked, for a start that must say why.
    std::vector<std::string> faults;
    // The faults are kept in the order in which the style lists its fonts. The lookup with at()
    // throws if the style has no entry, which fails the test here.
    for (const ui2d::FFontFault& fault : manager.LastFontsReading().faultsByStyle.at("Mixed"))
        faults.push_back(fault.font + ": " + fault.file + " " + fault.why);
    EXPECT_EQ(faults, (std::vector<std::string>{"Gone48: Atlases/Gone48HD.fnt is missing",
                                                "Empty28: Atlases/Empty28HD.fnt is empty",
                                                "Unloaded24: Unloaded24HD.png is in no loaded atlas",
                                                "Garbled20: Atlases/Garbled20HD.fnt holds no glyph"}));
}

TEST_F(FAtlasManagerFontsTest, ASecondFontOfOneNameIsRefused) {
    LoadSpriteStyle("Plain", {16}, u"abc");
    EXPECT_THROW(FAtlasManager::Shared().LoadFont("Plain16", "Plain16HD.png", "Atlases/Plain16HD", 1.0f),
                 std::runtime_error);
    // The refused font leaves no second entry behind.
    EXPECT_EQ(FAtlasManager::Shared().Fonts().size(), 1u);
}

TEST_F(FAtlasManagerFontsTest, ADynamicFontShowsItsGlyphPageThroughAnAtlasThatStays) {
    LoadSpriteStyle("Plain", {16}, u"abc");
    core::FConfigCore::DynamicFonts = true;
    FFont* dynamic = LoadDynamicSans("Plain");
    ASSERT_NE(dynamic, nullptr);
    ASSERT_NE(dynamic->element(), nullptr);
    // The atlas of the glyph page is registered under "Dynamic_" followed by the style's name.
    ui2d::FAtlas* atlas = FAtlasManager::Shared().GetAtlas("Dynamic_Plain");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(dynamic->element()->Atlas.Get(), atlas);
    EXPECT_EQ(atlas->UnloadStrategy, ui2d::FAtlas::eUnloadStrategy::NeverUnload);
    EXPECT_EQ(FAtlasManager::Shared().GetFontWithStyleAndSize("Plain", 16), dynamic);
    // The flag is consulted at each lookup, not at loading: the same style and size give the
    // dynamic font while it is on and the sprite font again once it is off.
    core::FConfigCore::DynamicFonts = false;
    EXPECT_EQ(FAtlasManager::Shared().GetFontWithStyleAndSize("Plain", 16)->Name(), "Plain16");
}

}  // namespace
