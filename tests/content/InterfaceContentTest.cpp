// The interface content the build lays out (fonts, atlases, colours, strings, sounds) as the game loads it: every
// file parses with the game's own loaders, and every name that the menus, dialogs and loading pages ask for exists.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/LaidOutAssets.h"
#include "content/SoundSetsPlayedByName.h"

#include "anim/audio/FSoundManager.h"
#include "core/FConfigCore.h"
#include "core/FXmlElementExtensions.h"
#include "engine/font/Font.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Resources.h"
#include "support/DataFoldersFixture.h"
#include "text/FFont.h"
#include "text/FFontStyle.h"
#include "text/FKerningPairs.h"
#include "text/FLoc.h"
#include "text/FTextHost.h"
#include "text/Utf16.h"
#include "ui2d/FAtlas.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FUtil.h"
#include "ui2d/Tessera.h"

namespace content_tests {
namespace {

using Strategy = ui2d::FAtlas::eUnloadStrategy;

// Paths are relative to the assets folder and carry no extension. All three are loaded into one
// manager before any element is looked up, and the lookups ask the manager, not a single atlas, so
// an element may sit in any of them.
const std::vector<std::string> cAtlases = {"Atlases/UIAtlas", "Atlases/PregameAtlas", "Atlases/MainMenuAtlas"};

// Atlas elements the pages draw.
const std::vector<std::string> cElements = {"WhiteSquare.png",
                                            "BlackSquare.png",
                                            "UIBox001.png",
                                            "UIBorder001.png",
                                            "Dialog002.png",
                                            "Dialog003.png",
                                            "DialogBorderOverlayH002.png",
                                            "DialogBorderOverlayV002.png",
                                            "TitleLine.png",
                                            "Button002.png",
                                            "Button003.png",
                                            "Button004.png",
                                            "ButtonClose.png",
                                            "ButtonMenu.png",
                                            "ButtonOn.png",
                                            "ButtonOff.png",
                                            "UIButtonBug.png",
                                            "UIButtonOptions.png",
                                            "Spinner.png",
                                            "ScrollBarGutter.png",
                                            "ScrollBarPip.png",
                                            "HUDHeartFull.png",
                                            "HUDCoin.png",
                                            "HUDKeyCard.png",
                                            "AppLoadHD.png",
                                            "StaticStars.png",
                                            "SideBar.png",
                                            "TopBar.png"};

// Elements drawn as nine-slice sprites with the borders of the atlas's info file.
const std::vector<std::string> cSlicedElements = {"UIBox001.png",  "UIBorder001.png",     "Dialog002.png",
                                                  "Dialog003.png", "Button002.png",       "Button003.png",
                                                  "Button004.png", "ScrollBarGutter.png", "ButtonInternal.png"};

// The title's letter plates, at the sizes the title page stacks them: drawn at any other size they would stretch.
struct PlateSize {
    // Whole pixels, compared for exact equality with the element's SourceSize.
    int width, height;
};
// The position in this list gives the file name: the first entry is Letter01.png and the
// fourteenth Letter14.png. An entry put in or taken out of the middle therefore shifts every later
// size onto another plate.
const std::vector<PlateSize> cLetterPlates = {{92, 104},  {64, 76}, {84, 76}, {72, 76}, {76, 76}, {80, 76}, {68, 76},
                                              {108, 104}, {64, 76}, {80, 76}, {36, 76}, {72, 76}, {76, 76}, {68, 76}};

// Names that must resolve in Data/ColorNames. The lookups' results are not examined one by one; a
// name that fails is noticed through the log's problem count.
const std::vector<std::string> cColors = {
    "Black",       "White",           "Red",          "Green",          "Blue",       "DarkGray", "SpindleText",
    "UITitle",     "UITitleDark",     "UIEmphasis",   "UIEmphasisDark", "UINormal",   "UIError",  "UIBetterStat",
    "UIWorseStat", "UIDamage",        "UIHeal",       "UIDisabled",     "UISelf",     "UIAlly",   "UIEnemy",
    "MeridianRed", "LoadingBackdrop", "LoadingTrack", "LoadingFill",    "LoadingText"};

// Styles that Data/Fonts must define at least; the file may hold more, and those are checked for
// their letters too. DefaultStyle is also the one whose font is tested against the whole English
// table.
const std::vector<std::string> cFontStyles = {"DefaultStyle", "DefaultStyleStroke", "FixedWidthStroke", "Plain"};

// String ids that must give non-empty text in English. An id that a page starts to use has to be
// added here by hand, or its absence from the table goes unnoticed by this test.
const std::vector<std::string> cStrings = {"Loading",
                                           "OkButton",
                                           "CancelButton",
                                           "CloseButton",
                                           "YesButton",
                                           "NoButton",
                                           "Version",
                                           "StartButton",
                                           "TheGame",
                                           "CopyrightInfo",
                                           "SaveOutOfDate.Title",
                                           "SaveOutOfDate.Details",
                                           "SaveRecovery.Prompt.Title",
                                           "SaveRecovery.Prompt.Desc",
                                           "SelectGameMode.Title",
                                           "SelectGameMode.Reset",
                                           "NormalButton",
                                           "ClassicButton",
                                           "SelectGameMode.Normal.Details",
                                           "SelectGameMode.Classic.Details",
                                           "TimeSpentFormatSingleLine",
                                           "PercentCompleteFormatSingleLine",
                                           "PercentCompleteFormat",
                                           "BugReport.Title",
                                           "BugReport.Name",
                                           "BugReport.Details",
                                           "SubmitButton",
                                           "ItemLink.Title",
                                           "NewsDialog.Title",
                                           "NewsDialog.MoreInfoButton",
                                           "BuildNotesDialog.Title",
                                           "BuildNotesDialog.FoundersBuildNotesTitle",
                                           "BuildNotesDialog.FoundersBuildNotesText",
                                           "BuildNotesDialog.Build",
                                           "BuildNotesDialog.BuildWithDate",
                                           "SelectSave",
                                           "NewSaveSlotButton",
                                           "SaveType.Title",
                                           "SaveType.Details",
                                           "SaveRecovery.Title",
                                           "SaveRecovery.Warning",
                                           "Options",
                                           "AboutButton",
                                           "SoundFXButtonOn",
                                           "SoundFXButtonOff",
                                           "MusicButtonOn",
                                           "MusicButtonOff",
                                           "ResetSaveButton",
                                           "ResetSave.Title",
                                           "ResetSave.Details",
                                           "Paused",
                                           "QuitGameButton",
                                           "Pause.QuitGame.Title",
                                           "Pause.QuitGame.Details",
                                           "Resolution.Title",
                                           "Resolution.BodyText",
                                           "Resolution.Keep",
                                           "Resolution.Revert",
                                           "About.LinkedPage.PageLegal",
                                           "Credits.Title"};

// Each of these needs at least one entry in Data/TextNuggets; further categories there are
// allowed.
const std::vector<std::string> cTextNuggetCategories = {"About", "Legal", "Credit"};

// Letters a player's name or a translated menu may hold, beyond the string table's own.
const std::u16string cLatinLetters =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;!?'\"-()[]{}<>/\\|_~^`$&%+=*#@"
    u"\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6\u00c7\u00c8\u00c9\u00ca\u00cb\u00cc\u00cd\u00ce\u00cf\u00d1\u00d2"
    u"\u00d3\u00d4\u00d5\u00d6\u00d8\u00d9\u00da\u00db\u00dc\u00dd\u00df\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5\u00e6"
    u"\u00e7\u00e8\u00e9\u00ea\u00eb\u00ec\u00ed\u00ee\u00ef\u00f1\u00f2\u00f3\u00f4\u00f5\u00f6\u00f8\u00f9\u00fa"
    u"\u00fb\u00fc\u00fd\u00ff\u0152\u0153\u0160\u0161\u017d\u017e\u0141\u0142\u0104\u0105\u0118\u0119\u010c\u010d"
    u"\u0218\u0219\u021a\u021b\u010f\u0165\u013e\u013d\u00a9\u2026\u2013\u2014\u2018\u2019\u201c\u201d\u00ab\u00bb"
    u"\u00bf\u00a1\u20ac\u00a3";

/// The assets folder the build laid out, with the engine's loaders and the framework's settings as at launch.
class InterfaceContentTest : public testing_support::DataFoldersFixture {
protected:
    // The base fixture is set up first, and the assets folder and loaders come before anything is
    // loaded, since the tests name their files relative to that folder.
    void SetUp() override {
        DataFoldersFixture::SetUp();
        engine::Resources::SetAssetsFolder(LaidOutAssets());
        engine::RegisterEngineLoaders();
        ui2d::Tessera::ResourceSuffix = "HD";
        ui2d::Tessera::ResourceScaleInverse = 1.0f;
        core::FConfigCore::ForceKilnLog(true);
        // Fonts and text hosts are kept in static state that outlives a test, such as
        // FFont::DynamicFonts, which the font test searches. It is reset here as well as in
        // TearDown, so that nothing an earlier test in the same process loaded can satisfy a
        // check.
        text::FFont::ResetStatics();
        text::FTextHost::Reset();
    }
    void TearDown() override {
        // The manager goes first, while the rest of the set-up still stands. Left to the fixture's
        // destructor, it would outlive the resets below and the base fixture's TearDown.
        mManager.reset();
        text::FFont::ResetStatics();
        text::FTextHost::Reset();
        text::FLoc::Reset();
        ui2d::FColorNames::Clear();
        // Undoes the switch made in SetUp, so the forced log does not carry over into other tests
        // of the process.
        core::FConfigCore::ForceKilnLog(false);
        DataFoldersFixture::TearDown();
    }

    // The failure recorded here does not stop the test, because a function that returns a value
    // cannot use the ASSERT macros. Callers must therefore assert on the returned element before
    // they walk its nodes.
    static core::FXmlElement LoadXml(const std::string& path) {
        core::FXmlElement root = ui2d::FUtil::LoadXmlAsset(path);
        EXPECT_TRUE(root) << path << " is missing or does not parse";
        return root;
    }
    // What the log has counted as problems so far. Tests compare it with zero as their last or
    // nearly last step, so that a fault which a loader only logs, without returning it, still
    // fails them.
    std::size_t Problems() const { return mLog->Problems(); }

    // Built in place along with the fixture, so it already holds a manager when the test body
    // starts. It is optional only so that TearDown can destroy it early. GoogleTest makes a new
    // fixture for each test, so no atlas is shared between tests.
    std::optional<ui2d::FAtlasManager> mManager{std::in_place};
};

// Everything is loaded first, then looked up by name alone, as elements are found across all
// loaded atlases. The problem count at the end covers the loads and the lookups together.
TEST_F(InterfaceContentTest, TheAtlasesHoldEveryElementThePagesDrawWithTheirBordersAndSizes) {
    for (const std::string& atlas : cAtlases) {
        ui2d::FAtlas* loaded = mManager->LoadAtlas(atlas, Strategy::NeverUnload, engine::FilterMode::Point);
        ASSERT_NE(loaded, nullptr) << atlas;
        // An atlas can come back as an object and still lack its texture, so a non-null result is
        // not enough; the element list is checked apart from both.
        EXPECT_TRUE(loaded->IsLoaded()) << atlas << " has no texture";
        EXPECT_FALSE(loaded->Elements().empty()) << atlas;
    }
    // A single picture is held by the manager as an atlas under its own path, which is why the
    // next line can ask GetAtlas for it.
    ASSERT_NE(mManager->LoadImage("Backgrounds/AppLoad", engine::FilterMode::Bilinear), nullptr);
    EXPECT_TRUE(mManager->GetAtlas("Backgrounds/AppLoad")->IsLoaded());

    for (const std::string& name : cElements) EXPECT_NE(mManager->GetElementWithName(name, true), nullptr) << name;
    for (const std::string& name : cSlicedElements) {
        const ui2d::FAtlasElement* element = mManager->GetElementWithName(name, true);
        ASSERT_NE(element, nullptr) << name;
        const engine::Vector4 border = element->BorderSize;
        // One product tests all four sides: borders of 8, 8, 8 and 0 multiply to 0 and fail, so a
        // sprite sliced on three sides only is caught.
        EXPECT_GT(border.x * border.y * border.z * border.w, 0.0f) << name << " has no slice borders";
        // The left and right borders must leave some middle to stretch. For a picture 32 wide,
        // borders of 16 and 16 fail, as 32 is not less than 32, while 15 and 16 leave one column
        // and pass. The next line asks the same of the height.
        EXPECT_LT(border.x + border.z, element->SourceSize.x) << name;
        EXPECT_LT(border.y + border.w, element->SourceSize.y) << name;
    }
    // The frame laid over a box leaves the box showing through.
    EXPECT_FALSE(mManager->GetElementWithName("UIBorder001.png", true)->ShowSlicedInterior);

    for (std::size_t i = 0; i < cLetterPlates.size(); ++i) {
        // Numbers start at one and are padded to two digits: index 8 gives Letter09.png and index
        // 9 gives Letter10.png.
        const std::string name = "Letter" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + ".png";
        const ui2d::FAtlasElement* letter = mManager->GetElementWithName(name, true);
        ASSERT_NE(letter, nullptr) << name;
        EXPECT_EQ(letter->SourceSize.x, cLetterPlates[i].width) << name;
        EXPECT_EQ(letter->SourceSize.y, cLetterPlates[i].height) << name;
    }
    EXPECT_EQ(Problems(), 0u);
}

TEST_F(InterfaceContentTest, EveryColourThePagesNameIsInTheColourFile) {
    ui2d::FColorNames::AddColorsXml("Data/ColorNames");
    // Called only for its effect on the log; the colour returned is dropped, and the count below
    // tells whether a name was missing.
    for (const std::string& name : cColors) ui2d::FColorNames::Get(name);
    EXPECT_EQ(Problems(), 0u) << "a colour is missing or the file did not load";
    // Checks that values are read and not just names. Red has a single full channel, so swapped
    // channels would show: red and blue exchanged would give 0, 0, 1.
    EXPECT_EQ(ui2d::FColorNames::Get("Red"), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

// Loading a style is expected to register a font of its own in FFont::DynamicFonts, so the styles
// must be loaded before the map is searched. The fonts are then tried twice: every style against
// the fixed letters, and the default style against the real English texts.
TEST_F(InterfaceContentTest, TheFontStylesLoadTheirOwnFontsWhichHoldEveryLetterOfTheEnglishTexts) {
    const core::FXmlElement fonts = LoadXml("Data/Fonts");
    ASSERT_TRUE(fonts);
    std::set<std::string> styles;
    for (pugi::xml_node child : fonts.Node().children("Style")) {
        text::FFontStyle style;
        ASSERT_TRUE(style.LoadXML(fonts.Wrap(child)));
        styles.insert(style.Name);
        // The key is the prefix followed by the style's name, the same form as the
        // Dynamic_DefaultStyle used further down.
        const auto font = text::FFont::DynamicFonts.find(text::FFont::cDynamicPrefix + style.Name);
        ASSERT_NE(font, text::FFont::DynamicFonts.end()) << style.Name << " has no font of its own";
        EXPECT_FALSE(font->second->HasMissingChars(cLatinLetters)) << style.Name;
    }
    // Checked after the loop, since the file may list its styles in any order.
    for (const std::string& required : cFontStyles) EXPECT_TRUE(styles.count(required)) << required;

    // The language must be chosen before GetString is called below. The raw table is read only for
    // its ids; the text itself comes through FLoc, so the letters tested are those the game would
    // show.
    text::FLoc::SetLocaleAndLanguage("en", "en");
    const core::FXmlElement table = LoadXml("Languages/en/StringTable");
    ASSERT_TRUE(table);
    // If the file has no DefaultStyle, at() throws and ends the test here instead of handing on a
    // null font.
    const text::FFont& font = *text::FFont::DynamicFonts.at("Dynamic_DefaultStyle");
    ASSERT_NE(font.DynamicKerningPairs(), nullptr) << "the menus' font has no kerning table";
    // A and V slope alike and are set closer together, so their kerning must be negative. Zero
    // would mean that the table is there but gives this pair no adjustment.
    EXPECT_LT(font.DynamicKerningPairs()->GetPair(text::FKerningPairs::Key(u'A', u'V')), 0);
    for (pugi::xml_node entry : table.Node().children("string")) {
        const std::string id = entry.attribute("name").value();
        EXPECT_FALSE(font.HasMissingChars(text::ToUtf16(text::FLoc::GetString(id)))) << id;
    }
    EXPECT_EQ(Problems(), 0u);
}

// Works on the engine's fonts directly, without styles, and measures glyphs and line at one pixel
// size, so that their numbers can be compared.
TEST_F(InterfaceContentTest, EveryLetterStaysInsideTheLineAndTheConsoleFontKeepsOneAdvance) {
    constexpr int cPixelSize = 48;
    for (const char* path : {"Fonts/Vesper", "Fonts/VesperMono"}) {
        const auto font = engine::Resources::Load<engine::Font>(path, engine::ResourceKind::Font);
        ASSERT_NE(font, nullptr) << path;
        // The letters are requested at the same size that the metrics and glyph queries below use;
        // a glyph asked for at another size would not be the one requested here.
        ASSERT_TRUE(font->RequestCharactersInTexture(cLatinLetters, cPixelSize)) << path;
        const engine::FontMetrics line = font->MetricsAt(cPixelSize);
        std::set<int> advances;
        for (const char16_t letter : cLatinLetters) {
            engine::GlyphInfo glyph;
            ASSERT_TRUE(font->GetCharacterInfo(letter, glyph, cPixelSize)) << path << " " << int(letter);
            // A label that clips to its box would cut a mark that rises above the line.
            EXPECT_LE(glyph.maxY, line.ascent) << path << " U+" << std::hex << int(letter);
            // Heights are measured from the baseline with up as positive, so descent is a negative
            // number. With a descent of -12, a tail reaching -10 passes and one reaching -13
            // fails.
            EXPECT_GE(glyph.minY, line.descent) << path << " U+" << std::hex << int(letter);
            // Equal advances collapse into one entry of the set, so its size is the number of
            // different widths.
            advances.insert(glyph.advance);
        }
        // Only the console's font must keep one width: advances of 29 and 30 would make two
        // entries and fail. For the other font the set is filled but not judged.
        if (std::string(path) == "Fonts/VesperMono") {
            EXPECT_EQ(advances.size(), 1u) << "the console's columns drift";
        }
    }
}

// Two sources of ids are checked against the same table: the fixed list above, and whatever the
// nuggets file names, so a new nugget is covered without a change here.
TEST_F(InterfaceContentTest, TheEnglishTableHoldsEveryStringOfThePagesAndTheTextNuggets) {
    text::FLoc::SetLocaleAndLanguage("en", "en");
    // Confirms that the language chosen maps to the folder from which the font test reads its
    // table by path.
    EXPECT_EQ(text::FLoc::LanguageDirectoryStem(), "Languages/en");
    for (const std::string& id : cStrings) EXPECT_NE(text::FLoc::GetString(id), "") << id;

    const core::FXmlElement nuggets = LoadXml("Data/TextNuggets");
    ASSERT_TRUE(nuggets);
    std::set<std::string> categories;
    for (pugi::xml_node entry : nuggets.Node().children()) {
        // The walk takes children of any name, so nodes that are not elements have to be passed
        // over; they have no attributes and would add an empty category.
        if (entry.type() != pugi::node_element) continue;
        categories.insert(entry.attribute("Category").value());
        // Either key may be left out. pugixml gives an empty value for an absent attribute, so a
        // nugget with only a title has just its title checked.
        for (const char* key : {"LocTitle", "LocText"}) {
            const std::string id = entry.attribute(key).value();
            if (id.empty()) continue;
            EXPECT_NE(text::FLoc::GetString(id), "") << id;
        }
    }
    for (const std::string& category : cTextNuggetCategories) EXPECT_TRUE(categories.count(category)) << category;
    // Read last, so that it covers the lookups of both loops as well as the loading of the tables.
    EXPECT_EQ(Problems(), 0u) << "a string is missing or duplicated, or a table did not load";
}

TEST_F(InterfaceContentTest, EverySoundSetTheGamePlaysByNamePlaysAClipThatLoads) {
    // No player template here: the sets load all the same, and only the pool stays empty.
    const std::unique_ptr<game::FSoundManager> sounds =
        game::FSoundManager::CreateFromXmlFile("Data/SoundSets", nullptr);
    // The list of names comes from a shared header, so a set added there is tested here without
    // further change.
    for (const std::string name : cSoundSetsPlayedByName) {
        const game::FSoundSet* set = sounds->GetSoundSet(name);
        ASSERT_NE(set, nullptr) << name;
        // An empty list of entries counts as a failure of its own, since the loop below would
        // otherwise run zero times and pass.
        EXPECT_FALSE(set->Entries.empty()) << name << " has no clip that loads";
        for (const game::FSoundSetEntry& entry : set->Entries) {
            ASSERT_NE(entry.Clip, nullptr) << name;
            EXPECT_GT(entry.Clip->Length(), 0.0f) << name;
        }
    }
    // Only these two messages are counted, not all problems as in the atlas test, so anything else
    // logged while loading without a player template does not fail this one.
    EXPECT_EQ(mLog->CountContaining("failed to load sound"), 0u);
    EXPECT_EQ(mLog->CountContaining("Duplicate sound set name"), 0u);
}

}  // namespace
}  // namespace content_tests
