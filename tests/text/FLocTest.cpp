/*
 * Writes small XML tables into a temporary assets folder, switches FLoc to a locale and language,
 * and checks the looked-up texts, the formatting and the logged errors. A switch tries the
 * locale's folder, then the language's, then English, and the error lines show which step was
 * reached. FLoc keeps its state in statics, so the fixture resets it on both sides of a test.
 * Tables have to be written before the switch that loads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FLog.h"
#include "support/DataFoldersFixture.h"
#include "text/FLoc.h"

namespace text {
namespace {

using core::FLog;

/// String tables in a test assets folder, with the log's error lines collected.
class FLocTest : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, then a cleared FLoc, and the listener last, so that
        // mErrors holds what the test itself causes.
        DataFoldersFixture::SetUp();
        FLoc::Reset();
        FLog::ErrorEvent.Add(this, "errors", [this](std::string_view line, bool) { mErrors.emplace_back(line); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to leave the static event before the
        // fixture is destroyed.
        FLog::ErrorEvent.Remove(this, "errors");
        FLoc::Reset();
        DataFoldersFixture::TearDown();
    }
    // The body goes in as raw XML: a test has to escape its own ampersands and angle brackets.
    void WriteTable(const std::string& folder, const std::string& body) const {
        WriteAsset("Languages/" + folder + "/StringTable.xml", "<strings>" + body + "</strings>");
    }
    // Counts lines, not occurrences: a line that holds the text twice still adds one. The match is
    // exact, down to the double space in one of the messages.
    std::size_t ErrorsContaining(std::string_view text) const {
        std::size_t n = 0;
        for (const auto& e : mErrors) n += e.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> mErrors;
};

TEST_F(FLocTest, LocaleAndLanguageAreNormalised) {
    struct Case {
        std::string locale, language, wantLocale, wantLanguage;
    };
    // Underscores become hyphens, old codes such as iw and in become he and id, and empty input
    // ends as en-US and en. The csb row guards against matching by prefix: it starts with cs but
    // has to stay as it is.
    const Case cases[] = {
        {"pt_BR", "pt", "pt-BR", "pt"},    {"zh-Hans-CN", "zh", "zh-Hans-CN", "zh-CN"},
        {"zh-CN", "zh", "zh-CN", "zh-TW"}, {"he-IL", "iw", "he-IL", "he"},
        {"id-ID", "in", "id-ID", "id"},    {"cs-CZ", "cs", "cs-CZ", "cz"},
        {"", "", "en-US", "en"},           {"en-GB", "csb", "en-GB", "csb"},
    };
    // Taken by value because the call rewrites both strings in place and the table is const.
    for (Case c : cases) {
        FLoc::CorrectLocalaleAndLanguageStrings(c.locale, c.language);
        EXPECT_EQ(c.locale, c.wantLocale);
        EXPECT_EQ(c.language, c.wantLanguage);
    }
}

TEST_F(FLocTest, TheLanguageFolderServesARegionalLocale) {
    WriteTable("pt", "<string name='Hi'>Olá</string>");
    // There is no pt-BR folder, so one error is logged and the pt table serves instead. The locale
    // itself has become pt-BR, and its culture gives the decimal comma.
    FLoc::SetLocaleAndLanguage("pt_BR", "pt");
    EXPECT_EQ(FLoc::GetString("Hi"), "Olá");
    EXPECT_EQ(FLoc::LanguageDirectoryStem(), "Languages/pt");
    EXPECT_EQ(FLoc::UILanguageShort(), "pt");
    EXPECT_EQ(ErrorsContaining("Could not find string table for locale! Trying language."), 1u);
    EXPECT_EQ(FLoc::UICulture().decimalSeparator, ',');
}

TEST_F(FLocTest, EnglishIsTheLastFallBackAndTheRequestedLanguageIsKept) {
    WriteTable("en", "<string name='Hi'>Hello</string>");
    // Neither the locale nor the language has a folder here. English supplies the texts, yet
    // UILanguage still reports what was asked for, so the two can differ.
    FLoc::SetLocaleAndLanguage("pt_BR", "pt-BR");
    EXPECT_EQ(FLoc::GetString("Hi"), "Hello");
    EXPECT_EQ(FLoc::UILanguage(), "pt-BR");
    EXPECT_EQ(FLoc::UILanguageShort(), "pt");
    EXPECT_EQ(ErrorsContaining("Could not find string table for locale!  Defaulting to English."), 1u);
    EXPECT_EQ(ErrorsContaining("still could not load"), 0u);
}

TEST_F(FLocTest, WithoutAnyTableEveryLookUpIsEmpty) {
    FLoc::SetLocaleAndLanguage("xx-YY", "xx");
    EXPECT_EQ(ErrorsContaining("Tried to fall back to english and still could not load strings."), 1u);
    EXPECT_EQ(FLoc::GetString("Anything", true), "");
}

TEST_F(FLocTest, AnUnknownLocaleNameFormatsAsUnitedStatesEnglish) {
    WriteTable("en", "<string name='N'>{0:N1}</string>");
    // An unknown name costs one error and the culture falls back to en-US: N1 groups by thousands
    // and keeps one decimal, so 1234.5 gives 1,234.5.
    FLoc::SetLocaleAndLanguage("not a locale", "en");
    EXPECT_EQ(ErrorsContaining("Tried to set an unknown locale!"), 1u);
    EXPECT_EQ(FLoc::Format("N", 1234.5), "1,234.5");
}

TEST_F(FLocTest, TextsKeepTheirMarkupAndUndoBackslashEscapesUnlessTold) {
    WriteTable("en",
               "<string name='Markup'>a <color hex='FF0000'>b</color> &amp; c</string>"
               "<string name='Escaped'>one\\ntwo\\u0041\\\\</string>"
               "<string name='Kept' CEscape='false'>one\\ntwo</string>"
               "<string name='Spaces'>  two  </string>"
               "<string>no name</string><other name='x'>ignored</other>");
    FLoc::SetLocaleAndLanguage("en-US", "en");
    // Inner markup is written out again from the parsed elements, so single quotes come back as
    // double ones while &amp; stays escaped.
    EXPECT_EQ(FLoc::GetString("Markup"), "a <color hex=\"FF0000\">b</color> &amp; c");
    EXPECT_EQ(FLoc::GetString("Escaped"), "one\ntwoA\\");
    EXPECT_EQ(FLoc::GetString("Kept"), "one\\ntwo");
    EXPECT_EQ(FLoc::GetString("Spaces"), "  two  ");
    // An element that is not a string adds no entry, even with a name.
    EXPECT_EQ(FLoc::GetString("x", true), "");
}

TEST_F(FLocTest, DuplicatesKeepTheFirstAndNameTheTable) {
    WriteTable("en",
               "<string name='A'>first</string><string name='A'>second</string>"
               "<remap from='Old.' to='New.'/><remap from='Old.' to='Other.'/><remap to='x'/><remap from='y'/>"
               "<string name='New.Title'>Title</string>");
    FLoc::SetLocaleAndLanguage("en-US", "en");
    EXPECT_EQ(FLoc::GetString("A"), "first");
    // The en-US folder is tried first but holds no table, so the duplicate is reported under
    // Languages/en alone.
    EXPECT_EQ(ErrorsContaining("Duplicate name : A in string table: Languages/en-US/StringTable -- ignoring"), 0u);
    EXPECT_EQ(ErrorsContaining("Duplicate name : A in string table: Languages/en/StringTable -- ignoring"), 1u);
    EXPECT_EQ(ErrorsContaining("Duplicate remap name : Old."), 1u);
    EXPECT_EQ(ErrorsContaining("remap missing from"), 1u);
    EXPECT_EQ(ErrorsContaining("remap missing to"), 1u);
    // The remap swaps the prefix: Old.Title is looked up as New.Title. The first remap for a
    // prefix wins, otherwise this would search for Other.Title.
    EXPECT_EQ(FLoc::GetString("Old.Title"), "Title");
    EXPECT_EQ(FLoc::GetString("Old.Missing", true), "");
}

// Texts are stored in display order, left to right. Two behs therefore come out as the final form
// followed by the initial form, while Hebrew letters have no joining forms to pick and are just
// reversed.
TEST_F(FLocTest, RightToLeftTablesAreShapedAsTheyLoad) {
    WriteTable("ar", "<string name='Word'>\xD8\xA8\xD8\xA8</string>");  // beh beh
    WriteTable("he", "<string name='Word'>\xD7\x90\xD7\x91</string>");  // alef bet
    FLoc::SetLocaleAndLanguage("ar-EG", "ar");
    EXPECT_TRUE(FLoc::IsRightToLeft);
    EXPECT_EQ(FLoc::GetString("Word"), "\xEF\xBA\x90\xEF\xBA\x91");  // final beh, then initial beh
    // The old code iw has to reach the he folder, the one written above.
    FLoc::SetLocaleAndLanguage("he-IL", "iw");
    EXPECT_TRUE(FLoc::IsRightToLeft);
    EXPECT_EQ(FLoc::GetString("Word"), "\xD7\x91\xD7\x90");
    // Loading a left-to-right language has to clear the flag again, since it is static and would
    // otherwise carry over from Hebrew.
    WriteTable("en", "<string name='Word'>w</string>");
    FLoc::SetLocaleAndLanguage("en-US", "en");
    EXPECT_FALSE(FLoc::IsRightToLeft);
}

TEST_F(FLocTest, FormatsUseTheUICultureAndAFaultyFormatGivesNothing) {
    WriteTable("de", "<string name='Count'>{0:D3} / {1:0.0} / {2}</string><string name='Bad'>{1}</string>");
    FLoc::SetLocaleAndLanguage("de-DE", "de");
    // D3 pads 7 to 007. The German culture writes a decimal comma, and 1.25, which binary floats
    // hold exactly, is a tie that goes to 1,2 and not 1,3.
    EXPECT_EQ(FLoc::Format("Count", 7, 1.25f, "x"), "007 / 1,2 / x");
    // Index 1 does not exist when one argument is given. The failure is logged with the key and
    // the format text, and the caller gets an empty string instead of an exception.
    EXPECT_EQ(FLoc::Format("Bad", 1), "");
    EXPECT_EQ(ErrorsContaining("FLoc.Format exception for Bad('{1}'): "), 1u);
    // A positive width pads on the left, a negative one on the right, and doubled braces stand for
    // single ones. The N2 case below still uses the German culture, hence its points and comma.
    EXPECT_EQ(FLoc::FormatRaw("{0,4}|{0,-4}|{{}}", 12), "  12|12  |{}");
    EXPECT_EQ(FLoc::FormatRaw("{0:N2}", 1234567), "1.234.567,00");
    EXPECT_EQ(FLoc::FormatRaw("{0", 1), "");
    EXPECT_EQ(ErrorsContaining("FLoc.FormatRaw exception for ('{0'): "), 1u);
}

TEST_F(FLocTest, PlayTimeShowsHoursFromOneHourOn) {
    // Seconds are cut, not rounded: 59.9 stays 00:59. Hours do not wrap at a day either, so 360000
    // seconds, which is 100 hours, takes three digits.
    EXPECT_EQ(FLoc::GetFormattedTime(59.9f), "00:59");
    EXPECT_EQ(FLoc::GetFormattedTime(61.0f), "01:01");
    EXPECT_EQ(FLoc::GetFormattedTime(3600.0f), "01:00:00");
    EXPECT_EQ(FLoc::GetFormattedTime(360000.0f), "100:00:00");
}

TEST_F(FLocTest, ImageNamesLayerTheLocaleOverEnglish) {
    WriteAsset("Languages/en/LocImageNames.xml",
               "<names><Image Name='Logo'>LogoEn</Image><Image Name='Sign'>SignEn</Image>"
               "<AdditionalAtlas Name='EnAtlas'/><FontColor Name='Title'>FF000080</FontColor></names>");
    WriteAsset("Languages/fr/LocImageNames.xml",
               "<names><Image Name='Logo'>LogoFr</Image><AdditionalAtlas Name='FrAtlas'/><AdditionalAtlas/>"
               "<FontColor Name='Bad'>GG0000</FontColor></names>");
    FLoc::SetLocaleAndLanguage("fr-FR", "fr");
    EXPECT_EQ(FLoc::GetImageName("Logo"), "LogoFr");
    // Sign is missing from the French file, so the English one answers. Atlases do not layer that
    // way: the French list replaces the English one, and an entry without a name is skipped.
    EXPECT_EQ(FLoc::GetImageName("Sign"), "SignEn");
    EXPECT_EQ(FLoc::GetImageName("None", true), "");
    EXPECT_EQ(FLoc::AdditionalAtlases(), std::vector<std::string>{"FrAtlas"});
    const engine::Color title = FLoc::GetFontColor("Title", engine::Color::White());
    EXPECT_FLOAT_EQ(title.r, 1.0f);
    // The last two of the eight hex digits are alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(title.a, 0.5f, 0.01f);
    // An entry that exists but is not valid hex gives black. The colour passed in is returned just
    // for a name that has no entry.
    EXPECT_EQ(FLoc::GetFontColor("Bad", engine::Color::White()), engine::Color::Black());
    EXPECT_EQ(FLoc::GetFontColor("Absent", engine::Color::White()), engine::Color::White());
}

TEST_F(FLocTest, SpecialTagResolversAreInstalledOnce) {
    const core::FXmlElement none;
    EXPECT_FALSE(FLoc::ParseSpecialTag(none));
    int calls = 0;
    FLoc::AddSpecialXMLNodeFunc(this, "stats", [&](const core::FXmlElement&) {
        ++calls;
        return std::optional<std::string>("first");
    });
    // Same owner and same key, so this replaces the first resolver. If both were kept, calls could
    // reach 2.
    FLoc::AddSpecialXMLNodeFunc(this, "stats", [&](const core::FXmlElement&) {
        ++calls;
        return std::optional<std::string>("second");
    });
    EXPECT_EQ(FLoc::ParseSpecialTag(none), "second");
    EXPECT_EQ(calls, 1);
    FLoc::RemoveSpecialXMLNodeFunc(this, "stats");
    EXPECT_FALSE(FLoc::ParseSpecialTag(none));
}

TEST_F(FLocTest, TheDeviceLocaleComesFromThePlatformOnce) {
    int asked = 0;
    // The provider is static and captures a local by reference, so the test has to replace it
    // before it returns.
    FLoc::DefaultLocaleProvider = [&] {
        ++asked;
        return std::string("pt_BR");
    };
    EXPECT_EQ(FLoc::SystemLocale(), "pt-BR");
    EXPECT_EQ(FLoc::SystemLanguage(), "pt");
    EXPECT_EQ(FLoc::SystemCulture().name, "pt-BR");
    EXPECT_EQ(FLoc::SystemLocale(), "pt-BR");
    EXPECT_EQ(asked, 1);
    FLoc::DefaultLocaleProvider = [] { return std::string(); };
    // Drops the remembered pt-BR. Without this the new provider would not be asked, and its empty
    // answer, which stands for en-US, would go untested.
    FLoc::Reset();
    EXPECT_EQ(FLoc::SystemLocale(), "en-US");
    FLoc::DefaultLocaleProvider = nullptr;
}

}  // namespace
}  // namespace text
