/*
 * Drives the bug report page with typed keys, taps and stepped frames, and checks focus, texts,
 * the stored name and the files a report leaves. The name lives in the player data and outlasts
 * the page, while the details start empty at each opening. Opening and closing take several
 * frames, so tests step the interface before they look at a settled state. A last group opens the
 * page on several screen sizes and checks that it fits.
 */
#include <gtest/gtest.h>

#include "services/reports/ReportFixture.h"
#include "ui2d/Tessera.h"

namespace hud_tests {
namespace {

using game::FApp;

// Adds nothing to the fixture, but gives the tests their own suite name and a base for the screen
// tests below.
class FPageBugReportTest : public ReportFixture {};

TEST_F(FPageBugReportTest, OpeningFocusesTheNameWithoutAStoredOneElseTheDetailsWhichStartEmpty) {
    OpenBugPage();
    EXPECT_TRUE(BugPage().On);
    EXPECT_EQ(BugPage().FocusNode(), BugPage().NameTextEntry());
    Type(u"Ann");
    EXPECT_EQ(BugPage().NameTextEntry()->Text(), "Ann");
    // Closing is gradual: the page stays on until the transition has run, hence the steps before
    // the check.
    BugPage().TransitionOut();
    StepInterface(20);
    ASSERT_FALSE(BugPage().On);

    FApp::PlayerData->BugReportName = "Ann";
    // Leaves text in the field while the page is closed, to show that opening clears it.
    BugPage().DetailsTextEntry()->SetText("left over", false);
    OpenBugPage();
    EXPECT_EQ(BugPage().FocusNode(), BugPage().DetailsTextEntry());
    EXPECT_EQ(BugPage().NameTextEntry()->Text(), "Ann");
    EXPECT_EQ(BugPage().DetailsTextEntry()->Text(), "");
}

TEST_F(FPageBugReportTest, TabWalksTheStopsInOrderAndSkipsTheSubmitButtonWhileItIsDark) {
    FApp::PlayerData->BugReportName = "Ann";
    OpenBugPage();
    ASSERT_EQ(BugPage().FocusNode(), BugPage().DetailsTextEntry());
    EXPECT_FALSE(BugPage().SubmitButton()->Enabled());
    // The order is name, details, submit, close and round again. While the submit button is
    // disabled, Tab goes from the details straight to the close button.
    Tab();
    EXPECT_EQ(BugPage().FocusNode(), BugPage().CloseButton());
    Tab();
    EXPECT_EQ(BugPage().FocusNode(), BugPage().NameTextEntry());
    Tab();
    // Focus has come round from the name to the details, so this text lands there and enables the
    // submit button.
    Type(u"The lamp went out");
    EXPECT_TRUE(BugPage().SubmitButton()->Enabled());
    Tab();
    EXPECT_EQ(BugPage().FocusNode(), BugPage().SubmitButton());
    Tab();
    EXPECT_EQ(BugPage().FocusNode(), BugPage().CloseButton());
    // The same walk backwards, from the close button to the submit button.
    Tab(false);
    EXPECT_EQ(BugPage().FocusNode(), BugPage().SubmitButton());
}

TEST_F(FPageBugReportTest, EnterInTheNameStoresANewNameOnlyAndAnEmptyOneBringsTheStoredBack) {
    FApp::PlayerData->BugReportName = "Ann";
    OpenBugPage();
    // With a stored name the page opens on the details, so the focus has to be moved to the name
    // first.
    BugPage().HandleChildWantFocus(BugPage().NameTextEntry());
    // Enter on an unchanged name must not mark the player data for saving.
    Type(u"\r");
    EXPECT_FALSE(MarkedForSave());
    BugPage().NameTextEntry()->SetText("", false);
    Type(u"\r");
    EXPECT_EQ(BugPage().NameTextEntry()->Text(), "Ann");
    EXPECT_FALSE(MarkedForSave());
    // The letter is added to the restored "Ann", which makes "Anne", the first real change and so
    // the first save. Enter here confirms the name only; the page stays open.
    Type(u"e\r");
    EXPECT_EQ(FApp::PlayerData->BugReportName, "Anne");
    EXPECT_TRUE(MarkedForSave());
    EXPECT_TRUE(BugPage().On);
    EXPECT_FALSE(BugPage().TransitionOutInProgress);
}

TEST_F(FPageBugReportTest, EscapeEmptiesTheDetailsRestoresTheNameAndCloses) {
    FApp::PlayerData->BugReportName = "Ann";
    OpenBugPage();
    Type(u"half a thought");
    BugPage().HandleChildWantFocus(BugPage().NameTextEntry());
    Type(u"xyz");
    // This is the escape character. The unconfirmed "xyz" is thrown away and the stored name comes
    // back.
    Type(u"\x1b");
    EXPECT_TRUE(BugPage().TransitionOutInProgress);
    EXPECT_EQ(BugPage().NameTextEntry()->Text(), "Ann");
    EXPECT_EQ(BugPage().DetailsTextEntry()->Text(), "");
    EXPECT_EQ(FApp::PlayerData->BugReportName, "Ann");
    StepInterface(20);
    EXPECT_FALSE(Hud().PageOpen(&BugPage()));
}

TEST_F(FPageBugReportTest, ANameWithAnAmpersandIsStoredEscapedAndShownAsTyped) {
    OpenBugPage();
    Type(u"Tom & Jo\r");
    // The stored form is escaped, while the field shows the plain ampersand when the page opens
    // again.
    EXPECT_EQ(FApp::PlayerData->BugReportName, "Tom &amp; Jo");
    BugPage().TransitionOut();
    StepInterface(20);
    // Clears the mark left by the first visit, so the last check sees only what the second one
    // does.
    FApp::PlayerData->NeedSave = false;

    OpenBugPage();
    EXPECT_EQ(BugPage().NameTextEntry()->PlainText(), u"Tom & Jo");
    Type(u"It rained indoors");
    BugPage().HandleSubmitButton(BugPage().SubmitButton(), {});
    // The name did not change. Comparing the shown text with the escaped stored one would find a
    // difference and save for nothing.
    EXPECT_FALSE(MarkedForSave());
}

TEST_F(FPageBugReportTest, KeysBelongToTheFieldsWhileThePageIsUp) {
    EXPECT_FALSE(Hud().IsTextEntryOn());
    PressAndRelease(engine::Key::F11);
    StepInterface(20);
    ASSERT_TRUE(BugPage().On);
    EXPECT_TRUE(Hud().IsTextEntryOn());
    // Neither a second report nor a screenshot while the player types.
    PressAndRelease(engine::Key::F11);
    PressAndRelease(engine::Key::F10);
    StepInterface(5);
    EXPECT_TRUE(Files("BugReport-").empty());
    EXPECT_TRUE(Files("Screenshot ").empty());
}

TEST_F(FPageBugReportTest, SubmittingHandsBothTextsToTheReportAndCloses) {
    OpenBugPage();
    EXPECT_FALSE(BugPage().SubmitButton()->Enabled());
    Type(u"Ann");
    // The player data has no name, so the page opened on the name field, and one Tab leads to the
    // details.
    Tab();
    Type(u"The <lamp> flickers");
    ASSERT_TRUE(BugPage().SubmitButton()->Enabled());
    Tap(CentreOf(*BugPage().SubmitButton()));
    EXPECT_TRUE(BugPage().TransitionOutInProgress);
    // Submitting stores the name even though Enter was never pressed in its field.
    EXPECT_EQ(FApp::PlayerData->BugReportName, "Ann");
    StepInterface(20);
    // The forum is the default: the archive is made and the forum opened.
    EXPECT_EQ(Files("BugReport-").size(), 1u);
    EXPECT_EQ(Files("Screenshot ").size(), 1u);
    EXPECT_EQ(opened, std::vector<std::string>{game::FConfig::BugReportForumURL});
    EXPECT_FALSE(Hud().PageOpen(&BugPage()));
}

/// The page on a screen of the given pixels.
class FPageBugReportScreenTest : public FPageBugReportTest, public testing::WithParamInterface<engine::Vector2> {
protected:
    // Set in the constructor because SetUp runs after it, so the size is in place before any setup
    // starts.
    FPageBugReportScreenTest() { ScreenPixels = GetParam(); }

    /// Whether the node's extents lie on the screen, whose origin is its centre.
    static bool OnScreen(ui2d::FNode& node) {
        const engine::Rect box = node.Extents();
        // A node's extents are in its parent's space, so the parent converts them, not the node
        // itself.
        const engine::Vector2 low = node.Parent()->LocalToGlobal(box.Min());
        const engine::Vector2 high = node.Parent()->LocalToGlobal(box.Max());
        // A screen of 800 by 600 reaches from -400 to 400 across and from -300 to 300 up and down;
        // a corner exactly on the edge still counts as inside.
        const engine::Vector2 half = ui2d::Tessera::Screen()->Size() / 2.0f;
        return low.x >= -half.x && low.y >= -half.y && high.x <= half.x && high.y <= half.y;
    }
};

TEST_P(FPageBugReportScreenTest, TheDialogAndItsButtonsFitTheScreen) {
    OpenBugPage();
    ASSERT_TRUE(BugPage().On);
    EXPECT_TRUE(OnScreen(*BugPage().Dialog()));
    EXPECT_TRUE(OnScreen(*BugPage().CloseButton()));
    EXPECT_TRUE(OnScreen(*BugPage().SubmitButton()));
    EXPECT_TRUE(OnScreen(*BugPage().DetailsTextEntry()));
    // Still a field to write in.
    EXPECT_GT(BugPage().DetailsTextEntry()->Extents().height, game::FPageBugReport::cNameNodeHeight);
}

INSTANTIATE_TEST_SUITE_P(Screens, FPageBugReportScreenTest,
                         testing::Values(engine::Vector2{1334, 750}, engine::Vector2{1024, 768},
                                         engine::Vector2{800, 600}, engine::Vector2{2048, 1536},
                                         engine::Vector2{2400, 1080}),
                         [](const auto& info) {
                             // Names a case after its size, such as "1334x750". Without the casts
                             // to int the text would contain a decimal point, which is not allowed
                             // in a test name.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace hud_tests
