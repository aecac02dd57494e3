/*
 * Builds sprite fonts from text configurations and dynamic fonts from a font file, and checks the
 * glyph boxes, kerning and fallback names that come out. For a sprite font the configuration is
 * written to the asset folder first, then the constructor reads it and maps glyph boxes through
 * the atlas frame. A dynamic font is created once per style name and kept in a static table, which
 * the name conversions consult. Its glyphs must be requested from the engine before they can be
 * measured.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/FConfigCore.h"
#include "text/FFont.h"
#include "text/FontFixture.h"

namespace text {
namespace {

class FFontTest : public FontFixture {};

// Holds the awkward cases on purpose: id 65 appears twice, the space has offsets, one kerning line
// has a first character of -1 and another has none at all. The lines end in a carriage return and
// a line feed.
constexpr const char* cConfig =
    "info face=\"Test\" size=32\r\n"
    "common lineHeight=40 base=30 scaleW=256 scaleH=256 pages=1\r\n"
    "page id=0 file=\"test.png\"\r\n"
    "chars count=3\r\n"
    "char id=65 x=1 y=1 width=5 height=5 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=0\r\n"
    "char id=65 x=10 y=20 width=8 height=16 xoffset=1 yoffset=2 xadvance=9 page=0 chnl=0 \r\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=3 yoffset=4 xadvance=7 letter=\" \" page=0\r\n"
    "kernings count=2\r\n"
    "kerning first=65 second=32 amount=-2\r\n"
    "kerning first=-1 second=65 amount=3\r\n"
    "kerning second=65 amount=3\r\n"
    "centering offset=2.5\r\n";

// Describes an element that fills a whole 256 by 256 texture, so the texture coordinates of a
// glyph are simply its pixels divided by 256.
FSpriteFontFrame Frame(bool rotated = false) {
    FSpriteFontFrame frame;
    frame.sourceSize = {256, 256};
    frame.uvRect = {0, 0, 1, 1};
    frame.textureSize = {256, 256};
    frame.rotated = rotated;
    return frame;
}

TEST_F(FFontTest, ASpriteFontReadsItsGlyphConfiguration) {
    WriteAsset("Atlases/Test.fnt", cConfig);
    auto font = engine::Make<FFont>("Test", nullptr, "Atlases/Test", FTextParams(32, 0), 1.0f, Frame());
    EXPECT_FLOAT_EQ(font->LineHeight(), 40.0f);
    EXPECT_FLOAT_EQ(font->VerticalCenteringOffset(), 2.5f);
    ASSERT_TRUE(font->CharInfosByID().contains(u'A'));
    const FCharInfo& a = *font->CharInfosByID().at(u'A');
    // The later line of a repeated id wins.
    EXPECT_FLOAT_EQ(a.width, 8.0f);
    EXPECT_FLOAT_EQ(a.xadvance, 9.0f);
    EXPECT_FLOAT_EQ(a.offsetY, 2.0f);
    EXPECT_FLOAT_EQ(a.uvBottomLeft.x, 10.0f / 256);
    // The configuration counts rows from the top and texture coordinates count from the bottom.
    // The glyph starts at row 20 and is 16 high, so its bottom is at 256 - 20 - 16 = 220 and its
    // top at 256 - 20 = 236.
    EXPECT_FLOAT_EQ(a.uvBottomLeft.y, 220.0f / 256);
    EXPECT_FLOAT_EQ(a.uvTopRight.x, 18.0f / 256);
    EXPECT_FLOAT_EQ(a.uvTopRight.y, 236.0f / 256);

    // The space loses its offsets and also serves the no-break space.
    const auto& space = font->CharInfosByID().at(u' ');
    EXPECT_EQ(space->offsetX, 0.0f);
    EXPECT_EQ(space->offsetY, 0.0f);
    // Both codes share one glyph object; it is not a copy.
    EXPECT_EQ(font->CharInfosByID().at(FFont::ASCII_NB_SPACE), space);

    ASSERT_NE(font->KerningInfos(), nullptr);
    // Of the three kerning lines only the one with two usable characters is kept.
    EXPECT_EQ(font->KerningInfos()->size(), 1u);
    EXPECT_FLOAT_EQ(font->KerningInfos()->at(FKerningPairs::Key('A', ' ')), -2.0f);

    // A newline counts as present although the configuration has no line for it, so control
    // characters never make a text look incomplete.
    EXPECT_TRUE(font->HasCharacter('\n'));
    EXPECT_FALSE(font->HasCharacter('B'));
    EXPECT_FALSE(font->HasMissingChars(u"A A\t\r\n"));
    EXPECT_TRUE(font->HasMissingChars(u"AB"));
    EXPECT_EQ(font->GetMissingChars(u"ABC\n"), (std::set<char16_t>{u'B', u'C'}));
}

TEST_F(FFontTest, LineEndingsDoNotChangeTheConfiguration) {
    std::string unix = cConfig;
    // Erases one character at each match, the carriage return, and leaves the line feed. The loop
    // ends when no pair is left.
    for (std::size_t at = unix.find("\r\n"); at != std::string::npos; at = unix.find("\r\n")) unix.erase(at, 1);
    WriteAsset("Atlases/Unix.fnt", unix);
    WriteAsset("Atlases/Windows.fnt", cConfig);
    auto a = engine::Make<FFont>("A", nullptr, "Atlases/Unix", FTextParams(32, 0), 1.0f, Frame());
    auto b = engine::Make<FFont>("B", nullptr, "Atlases/Windows", FTextParams(32, 0), 1.0f, Frame());
    EXPECT_EQ(a->CharInfosByID().size(), b->CharInfosByID().size());
    EXPECT_EQ(a->CharInfosByID().at('A')->xadvance, b->CharInfosByID().at('A')->xadvance);
    // Compares the tables by content. A carriage return left on the end of a line would show up
    // here or in the advance.
    EXPECT_EQ(*a->KerningInfos(), *b->KerningInfos());
}

TEST_F(FFontTest, ARotatedElementTurnsTheGlyphCorners) {
    WriteAsset("Atlases/Test.fnt", cConfig);
    auto font = engine::Make<FFont>("Test", nullptr, "Atlases/Test", FTextParams(32, 0), 1.0f, Frame(true));
    const FCharInfo& a = *font->CharInfosByID().at(u'A');
    // left = 1 - (20 + 16) / 256, bottom = 1 - (10 + 8) / 256; the box is 16 wide and 8 high in the texture.
    EXPECT_FLOAT_EQ(a.uvTopRight.x, 1.0f - 36.0f / 256 + 16.0f / 256);
    EXPECT_FLOAT_EQ(a.uvTopRight.y, 1.0f - 18.0f / 256);
    EXPECT_FLOAT_EQ(a.uvBottomRight.x, 1.0f - 36.0f / 256);
    EXPECT_FLOAT_EQ(a.uvBottomLeft.y, 1.0f - 18.0f / 256 + 8.0f / 256);
}

TEST_F(FFontTest, AMissingConfigurationLeavesAnEmptyFont) {
    // No configuration was written under this name. The constructor still finishes, and the font
    // then lacks every printable character it is asked about.
    auto font = engine::Make<FFont>("None", nullptr, "Atlases/None", FTextParams(), 1.0f, Frame());
    EXPECT_TRUE(font->CharInfosByID().empty());
    EXPECT_TRUE(font->HasMissingChars(u"a"));
}

TEST_F(FFontTest, WhileSpriteFontsAreDisabledOnlyTheLineHeightIsRead) {
    // The switch is static and is read while a font is being constructed, so it has to be set
    // first.
    FFont::SpriteFontsDisabled = true;
    WriteAsset("Atlases/Test.fnt", cConfig);
    auto font = engine::Make<FFont>("Test", nullptr, "Atlases/Test", FTextParams(32, 0), 1.0f, Frame());
    EXPECT_FLOAT_EQ(font->LineHeight(), 40.0f);
    EXPECT_TRUE(font->CharInfosByID().empty());
}

TEST_F(FFontTest, KerningTablesRoundTripAndAnswerZeroForAbsentPairs) {
    FKerningPairs pairs;
    pairs.AddPair('A', 'V', -3);
    pairs.AddPair(-1, 'V', 9);
    std::ostringstream out;
    pairs.Write(out);
    const std::string bytes = out.str();
    // The pair with a first character of -1 is not stored. What is written is a four byte count
    // and one pair of eight bytes.
    EXPECT_EQ(bytes.size(), 12u);
    FKerningPairs read;
    EXPECT_TRUE(read.Read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
    EXPECT_EQ(read.GetPair(FKerningPairs::Key('A', 'V')), -3);
    // The order of the two characters matters: the reversed pair is a different key and answers 0.
    EXPECT_EQ(read.GetPair(FKerningPairs::Key('V', 'A')), 0);
    const std::uint8_t empty[4] = {0, 0, 0, 0};
    EXPECT_TRUE(read.Read(empty));
    // Reading replaces what the table held, so the pair read above is gone.
    EXPECT_TRUE(read.Pairs.empty());
    // A count larger than the pairs that follow keeps what is there.
    const std::uint8_t cut[8] = {2, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_FALSE(read.Read(cut));
}

TEST_F(FFontTest, ADynamicFontMeasuresEngineGlyphsAtTheLabelSize) {
    const std::uint8_t kern[12] = {1, 0, 0, 0, 'V', 0, 'A', 0, 0xF6, 0xFF, 0xFF, 0xFF};
    // The table is written before the font is loaded, under the font's path with "Kern.bytes"
    // added, so that it is there when the font looks for it.
    WriteAsset("Fonts/SansKern.bytes", std::string(reinterpret_cast<const char*>(kern), sizeof kern));
    FFont* font = LoadSans("DefaultStyleStroke", 1.5f);
    ASSERT_NE(font, nullptr);
    // Asking for the same style again gives the existing font and adds no second entry to the
    // table.
    EXPECT_EQ(LoadSans("DefaultStyleStroke"), font);
    EXPECT_EQ(FFont::DynamicFonts.count("Dynamic_DefaultStyleStroke"), 1u);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_EQ(font->mKilnFontName, "Sans");
    // Still the scale given to the first load; the second call changed nothing.
    EXPECT_EQ(font->mDynamicPointScaleMult, 1.5f);
    ASSERT_NE(font->DynamicKerningPairs(), nullptr);
    EXPECT_EQ(font->DynamicKerningPairs()->GetPair(FKerningPairs::Key('A', 'V')), -10);
    EXPECT_TRUE(font->HasCharacter(u'\u05D0'));  // Hebrew
    EXPECT_TRUE(font->HasCharacter(u'\uFE91'));  // Arabic presentation forms
    EXPECT_FALSE(font->HasMissingChars(u"Ab\n"));
    EXPECT_EQ(font->LineHeight(), static_cast<float>(font->KilnFont()->LineHeight()));

    // The glyph is drawn at 48 points while the label below uses 24. It has to be requested before
    // its measurements can be read.
    ASSERT_TRUE(font->WrappedRequestCharactersInTexture(u"H", 48, engine::FontStyle::Normal));
    engine::GlyphInfo glyph;
    ASSERT_TRUE(font->WrappedGetCharacterInfo(u'H', glyph, 48, engine::FontStyle::Normal));
    FCharInfo info;
    info.Init(glyph, font, 24, 48);
    // Label size over drawn size, 24 / 48, scales each measurement taken from the engine glyph.
    EXPECT_FLOAT_EQ(info.DynamicScaleMult, 0.5f);
    EXPECT_FLOAT_EQ(info.width, glyph.GlyphWidth() * 0.5f);
    EXPECT_FLOAT_EQ(info.xadvance, glyph.advance * 0.5f);
    const engine::Font& engineFont = *font->KilnFont();
    // Scales the font's ascent to the label size and cuts it to a whole number. The offset is then
    // the distance from the line's top down to the glyph's top, so a taller glyph has a smaller
    // offset.
    const int ascent = static_cast<int>(24.0f / engineFont.NativeSize() * engineFont.Ascent());
    EXPECT_FLOAT_EQ(info.offsetY, ascent - 0.5f * glyph.maxY);
    EXPECT_EQ(info.mFont, font);
    // A capital's top is near the ascent, so it starts close below the line's top.
    EXPECT_GT(info.offsetY, 0.0f);
    EXPECT_LT(info.offsetY, 24.0f * 0.3f);
}

TEST_F(FFontTest, AMissingFontFileGivesNoFontAndIsAskedForOnce) {
    EXPECT_EQ(FFont::LoadDynamicFont("Plain", FFontShader::DynamicFont, "Fonts/None", 0, {}, 1, {}, {}, 1, 1), nullptr);
    // The failure is remembered under the path, so the file is not looked for again, while no font
    // is entered in the table of dynamic fonts.
    EXPECT_EQ(FFont::sKilnFonts.count("Fonts/None"), 1u);
    EXPECT_TRUE(FFont::DynamicFonts.empty());
}

TEST_F(FFontTest, StyleNamesMapToDynamicFontsAndFallBacks) {
    // No dynamic font exists for "Plain" yet, so the name falls back to the default stroke style.
    // After the load it maps to its own font.
    EXPECT_EQ(FFont::ConvertToDynamicFont("DynamicMax_Plain"), "Dynamic_DefaultStyleStroke");
    LoadSans("Plain");
    EXPECT_EQ(FFont::ConvertToDynamicFont("DynamicMax_Plain"), "Dynamic_Plain");
    EXPECT_EQ(FFont::ConvertToDynamicFont("Dynamic_Plain"), "Dynamic_Plain");
    EXPECT_EQ(FFont::ConvertToDynamicFontToSpriteFont("Dynamic_Plain"), "Plain");
    // Only the "Dynamic_" prefix is taken off; a "DynamicMax_" name passes unchanged.
    EXPECT_EQ(FFont::ConvertToDynamicFontToSpriteFont("DynamicMax_Plain"), "DynamicMax_Plain");
    // A name on the hybrid list goes to its dynamic font and others go to the sprite font, so the
    // answer turns round once "Plain" is put on the list.
    EXPECT_EQ(FFont::ConvertToDynamicFontHybridList("Dynamic_Plain"), "Plain");
    FFont::HybridListAlwaysDynamic("Plain");
    EXPECT_EQ(FFont::ConvertToDynamicFontHybridList("Plain"), "Dynamic_Plain");

    EXPECT_EQ(FFont::GetMaxFallBackFont("Plain"), "Plain");
    core::FConfigCore::DynamicMaxFonts = true;
    EXPECT_EQ(FFont::GetMaxFallBackFont("Plain"), "DynamicMax_DefaultStyleStroke");
    // Put back by hand because the setting is global and the checks below would see it.
    core::FConfigCore::DynamicMaxFonts = false;

    WriteAsset("Atlases/Test.fnt", cConfig);
    auto sprite = engine::Make<FFont>("Plain", nullptr, "Atlases/Test", FTextParams(32, 0), 1.0f, Frame());
    // Starts as true so that the false expected next proves the call wrote it.
    bool isMax = true;
    // The sprite font has no Hebrew letter but the loaded dynamic font has, so the text moves
    // there. U+E000 is in neither, so the name stays and the flag is set.
    EXPECT_EQ(FFont::GetFallBackFont(sprite.Get(), "Plain", u"\u05D0", isMax), "Dynamic_Plain");
    EXPECT_FALSE(isMax);
    EXPECT_EQ(FFont::GetFallBackFont(sprite.Get(), "Plain", u"\uE000", isMax), "Plain");
    EXPECT_TRUE(isMax);
    FFont::ClearDynamicFonts();
    EXPECT_TRUE(FFont::DynamicFonts.empty());
    // Clearing removes the fonts but keeps the list of names that prefer them.
    EXPECT_EQ(FFont::DynamicFontsHybridList.size(), 1u);
}

TEST_F(FFontTest, TuningTablesApplyOnlyToOutlinedFonts) {
    LoadSans("DefaultStyleStrokeDrop", 1.0f, FFontShader::DynamicFontOutline);
    LoadSans("HUDNumbers", 1.0f, FFontShader::DynamicFontOutlineShadow);
    LoadSans("FixedWidthStroke", 1.0f, FFontShader::DynamicFontOutline);
    LoadSans("Plain");
    FFont& drop = *FFont::DynamicFonts.at("Dynamic_DefaultStyleStrokeDrop");
    FFont& hud = *FFont::DynamicFonts.at("Dynamic_HUDNumbers");
    FFont& fixed = *FFont::DynamicFonts.at("Dynamic_FixedWidthStroke");
    FFont& plain = *FFont::DynamicFonts.at("Dynamic_Plain");
    engine::Vector4 a;
    engine::Vector3 o;
    // Sizes need not be whole: 30.9 finds an entry as well.
    EXPECT_TRUE(drop.TryGetVisualAdjustmentsBySize(30.9f, a));
    EXPECT_EQ(a, engine::Vector4(124, 321, 2, 0.8f));
    EXPECT_TRUE(drop.TryGetTypesettingOffsetsBySize(30, o));
    EXPECT_EQ(o, engine::Vector3(0, 0, -2));
    EXPECT_TRUE(hud.TryGetVisualAdjustmentsBySize(49, a));
    EXPECT_EQ(a, engine::Vector4(48, 56, 1, 1));
    EXPECT_TRUE(hud.TryGetTypesettingOffsetsBySize(64, o));
    EXPECT_EQ(o, engine::Vector3(2, 2, 4));
    // The offsets of this style reach up to size 64, and one point more finds none.
    EXPECT_FALSE(hud.TryGetTypesettingOffsetsBySize(65, o));
    EXPECT_TRUE(fixed.TryGetVisualAdjustmentsBySize(10, a));
    EXPECT_EQ(a, engine::Vector4(0, 300, 1, 1));
    EXPECT_TRUE(fixed.TryGetTypesettingOffsetsBySize(16, o));
    EXPECT_EQ(o, engine::Vector3(0, -8, 0));
    EXPECT_FALSE(plain.TryGetVisualAdjustmentsBySize(10, a));
    // A failed lookup still writes its output, replacing the values left from the check above with
    // neutral ones.
    EXPECT_EQ(a, engine::Vector4(0, 0, 1, 1));
    EXPECT_FALSE(plain.TryGetTypesettingOffsetsBySize(10, o));
}

}  // namespace
}  // namespace text
