/*
 * Feeds small XML files and direct calls to the static colour table and checks what look-ups,
 * comparison strings and label markup make of it. The fixture writes the files to an assets
 * folder, and AddColorsXml merges each into the table under a path without extension. Table and
 * text host outlive a test, so TearDown resets both. Two fallbacks recur: unreadable hex text
 * gives black, and an unknown name gives white plus a warning.
 */
#include <gtest/gtest.h>

#include "support/DataFoldersFixture.h"
#include "text/FTextBuilder.h"
#include "text/FTextHost.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FLogLines.h"

using engine::Color;
using ui2d::FColorNames;

namespace {

const Color cRed{1, 0, 0, 1};
const Color cGreen{0, 1, 0, 1};

class FColorNamesTest : public testing_support::DataFoldersFixture {
protected:
    // The static state is cleared before the base fixture is torn down, so names set in one test
    // are not found by the next.
    void TearDown() override {
        FColorNames::Clear();
        text::FTextHost::Reset();
        DataFoldersFixture::TearDown();
    }
};

TEST_F(FColorNamesTest, AFileDefinesColoursByHexAndALaterFileWins) {
    // The element called Other is read like the rest, so the tag name does not matter. Eight
    // digits carry alpha: 80 is 128, hence 128 / 255. Three digits or a non-hex letter give black.
    WriteAsset("Data/ColorNames.xml",
               "<Colors><Color Name='UITitle' Hex='FF0000'/><Other Name='Faded' Hex='FF000080'/>"
               "<Color Name='Short' Hex='F00'/><Color Name='Typo' Hex='GG0000'/></Colors>");
    WriteAsset("Data/MoreColors.xml", "<Colors><Color Name='UITitle' Hex='00FF00'/></Colors>");
    FColorNames::AddColorsXml("Data/ColorNames");
    EXPECT_EQ(FColorNames::Get("UITitle"), cRed);
    EXPECT_EQ(FColorNames::Get("Faded"), (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(FColorNames::Get("Short"), Color::Black());
    EXPECT_EQ(FColorNames::Get("Typo"), Color::Black());

    FColorNames::AddColorsXml("Data/MoreColors");
    EXPECT_EQ(FColorNames::Get("UITitle"), cGreen);
    // Faded is missing from the second file and keeps its value: loading adds and replaces but
    // does not clear.
    EXPECT_EQ(FColorNames::Get("Faded").a, 128.0f / 255.0f);
}

TEST_F(FColorNamesTest, BadEntriesAreReportedAndTheTableKeepsWhatItHad) {
    FColorNames::Set("Kept", cGreen);
    WriteAsset("Data/Gaps.xml",
               "<Colors><Color Name='NoHex'/><Color Name='Empty' Hex=''/><Color Name='After' Hex='FF0000'/>"
               "<Color Hex='00FF00'/><Color Name='Unread' Hex='FF0000'/></Colors>");
    // Created before the loads so that it catches their messages.
    FLogLines log;
    FColorNames::AddColorsXml("Data/Missing");
    EXPECT_EQ(log.CountContaining("Could not load colors: Data/Missing"), 1u);

    // An entry without a usable Hex is reported and skipped, and reading goes on to After. The
    // nameless entry ends the reading, so Unread never reaches the table.
    FColorNames::AddColorsXml("Data/Gaps");
    EXPECT_EQ(log.CountContaining("Did not specify a color for: NoHex"), 1u);
    EXPECT_EQ(log.CountContaining("Did not specify a color for: Empty"), 1u);
    EXPECT_EQ(log.CountContaining("Color without a name in: Data/Gaps"), 1u);
    EXPECT_EQ(FColorNames::Get("After"), cRed);
    EXPECT_EQ(FColorNames::Get("Kept"), cGreen);

    // Unknown names (and entries past a nameless one) are white with a warning at each look-up.
    EXPECT_EQ(FColorNames::Get("Unread"), Color::White());
    EXPECT_EQ(FColorNames::Get("Unread"), Color::White());
    EXPECT_EQ(log.CountContaining("Did not find color for name: Unread"), 2u);
}

TEST_F(FColorNamesTest, SetReplacesByExactName) {
    // The table takes hex text as well as ready colours. Names are case-sensitive, so Magenta and
    // magenta are two entries.
    FColorNames::Set("Magenta", std::string_view("00FF00"));
    FColorNames::Set("Magenta", std::string_view("FF00FF"));
    FColorNames::Set("magenta", cRed);
    EXPECT_EQ(FColorNames::Get("Magenta"), (Color{1, 0, 1, 1}));
    EXPECT_EQ(FColorNames::Get("magenta"), cRed);
}

TEST_F(FColorNamesTest, CompareStringsAreSignedAndColouredByDirection) {
    struct Case {
        int current, fallback;
        std::string delta;
    };
    const Case cases[] = {
        {12, 10, "<color name='UIBetterStat'> (+2)</color>"},
        {8, 10, "<color name='UIWorseStat'> (-2)</color>"},
        {10, 10, ""},
        {-5, 0, "<color name='UIWorseStat'> (-5)</color>"},
    };
    for (const Case& c : cases) {
        // The delta is current minus fallback: 12 against 10 gives (+2) as better, 8 gives (-2) as
        // worse, and equal values give no text.
        EXPECT_EQ(FColorNames::CreateCompareStringDelta(c.current, c.fallback), c.delta) << c.current;
        // The full string is the value followed by the delta, so 10 against 10 is just "10".
        EXPECT_EQ(FColorNames::CreateCompareString(c.current, c.fallback), std::to_string(c.current) + c.delta);
    }
    EXPECT_EQ(FColorNames::ColorizeWithHex("x", "FF0000"), "<color hex='FF0000'>x</color>");
}

TEST_F(FColorNamesTest, LabelMarkupReadsNamedColoursFromTheTable) {
    WriteAsset("Data/ColorNames.xml", "<Colors><Color Name='UIEmphasis' Hex='FF0000'/></Colors>");
    FColorNames::AddColorsXml("Data/ColorNames");
    core::FXmlElement doc;
    FLogLines log;
    // The base colour is green, yet no span ends up green: a tag that fails to resolve gets white
    // or black, not the colour around it.
    const text::FTextSpans spans = text::FTextBuilder::GetSpansFromMarkup(
        "<color name='UIEmphasis'>a</color><color name='Nowhere'>b</color><color hex='12345Z'>c</color>", nullptr,
        cGreen, doc);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0]->Color, cRed);
    EXPECT_EQ(spans[1]->Color, Color::White());
    EXPECT_EQ(spans[2]->Color, Color::Black());
    EXPECT_EQ(log.CountContaining("Did not find color for name: Nowhere"), 1u);
}

}  // namespace
