/*
 * Drives the HUD's debug page through its keys, buttons and handlers: the frame rate readout, the
 * console panel, the frame graph and the ways to the bug report and save slot pages. The console's
 * text lives in FConsole's history, the panel turns it into list items while it is shown, and the
 * commands to recall are kept in the player data. Tests therefore check the panel, the history it
 * shows and the profile together. Positions are compared in stage coordinates, which have their
 * origin at the screen's centre, and one test reads the drawn pixels.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/FConfig.h"
#include "app/FPlayerStats.h"
#include "debug/DebugToolsFixture.h"
#include "debug/pages/FConsoleHistoryItem.h"
#include "debug/pages/FFPSGraph.h"
#include "debug/pages/FPanelConsole.h"
#include "hud/SquarePage.h"
#include "hud/world/FPageMeridianWorld.h"
#include "menus/pages/FPageMeridianMainMenu.h"
#include "ui2d/FScreen.h"
#include "ui2d/Tessera.h"

namespace debug_tests {
namespace {

using core::FConsoleHistoryType;
using game::FConsole;
using game::FConsoleHistoryItem;
using game::FPanelConsole;

/// The debug page of the HUD started with the debug tools on.
class DebugPagesTest : public DebugToolsFixture {
protected:
    game::FPageDebug& Page() { return DebugPage(); }
    FPanelConsole& Console() { return *Page().Console(); }
    // Hiding takes the panel off the page instead of setting a flag, so its parent tells whether
    // it is shown.
    bool ConsoleShown() { return Console().Parent() == &Page(); }
    /// Opens the console with F1; its command field takes the keyboard at once. (A tap on the field would open the
    /// HUD's keyboard page instead, as every text field does.)
    void OpenAndFocus() {
        PressAndRelease(engine::Key::F1);
        ASSERT_TRUE(ConsoleShown());
    }
    // The cast relies on the history list holding nothing but console items. The result is a
    // snapshot: lines added later need a new call.
    std::vector<FConsoleHistoryItem*> Lines() {
        std::vector<FConsoleHistoryItem*> lines;
        for (const auto& item : Console().HistoryList()->ListItems())
            lines.push_back(static_cast<FConsoleHistoryItem*>(item.Get()));
        return lines;
    }
    std::vector<std::string> Remembered() { return game::FApp::PlayerData->ConsoleCommands(); }
    /// A node's left edge from the history list's.
    float LeftOf(ui2d::FNode& node) {
        return menus_tests::OnStage(node).x - menus_tests::OnStage(*Console().HistoryList()).x;
    }
    // Goes straight to the panel's handler, past the keyboard and the field, for tests about what
    // follows an entered command.
    void Enter(const std::string& command) { Console().HandleCommandLineEnter(nullptr, command); }
};

// Right-justified in a box at the window's right edge, the rate and memory reading ends inside the box: the last
// glyph's stroke is not cut off by the edge.
TEST_F(DebugPagesTest, TheReadoutsTextEndsInsideTheWindow) {
    // A reading with memory in it makes a long line, and 60 frames per second colours it green,
    // the colour that the pixel count looks for.
    Page().FPSText()->SetText(game::FPageDebug::FormatFPS(60.0f, 98.0f));
    Page().FPSText()->SetColor(game::FPageDebug::FPSColor(60.0f));
    StepFrames(6);
    const testing_support::Pixels frame = Frame();
    const engine::Rect box = menus_tests::OnStage(*Page().FPSDisplay());
    const ui2d::FScreen& screen = *ui2d::Tessera::Screen();
    // Stage positions count from the centre and pixels from the corner, so half the screen's size
    // is added.
    const int bottom = static_cast<int>(box.y + screen.HalfHeight);
    const int top = static_cast<int>(box.YMax() + screen.HalfHeight);
    const auto greenIn = [&](int x0, int x1) {
        int count = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = x0; x < x1; ++x) {
                const engine::Color32 c = frame.At(x, y);
                // The margins accept the softened edges of glyphs, which are not pure green.
                if (c.g > 150 && c.r < 100 && c.b < 100) ++count;
            }
        return count;
    };
    constexpr int cEdgeColumns = 4;
    // This has to hold first: with no text drawn at all, the check of the last four columns would
    // pass for nothing.
    EXPECT_GT(greenIn(static_cast<int>(box.x + screen.HalfWidth), frame.width), 50) << "the readout is drawn";
    EXPECT_EQ(greenIn(frame.width - cEdgeColumns, frame.width), 0);
}

TEST_F(DebugPagesTest, TheHudMakesTheDebugPageOnItsStageWithTheReadoutShownAndTheConsoleHidden) {
    ASSERT_TRUE(Hud().PageDebug);
    EXPECT_EQ(Page().Parent(), mDebugStage.Get());
    EXPECT_EQ(Page().Name, "Debug");
    EXPECT_EQ(Page().FPSDisplay()->Parent(), &Page());
    EXPECT_FALSE(Console().HasParent());
    // The debug page hangs on its own stage and must not take the place of the HUD's top page.
    EXPECT_TRUE(Hud().PageStack().empty() || Hud().TopPage() != &Page());
}

/// True when two boxes on the stage share no area.
bool Apart(const engine::Rect& a, const engine::Rect& b) {
    // Boxes that merely touch count as apart: one from x 0 to 10 and one starting at 10 share no
    // area.
    return a.x >= b.x + b.width || b.x >= a.x + a.width || a.y >= b.y + b.height || b.y >= a.y + a.height;
}

TEST_F(DebugPagesTest, TheReadoutCoversNoneOfThePlayPanelsControlsNorTheTitlesCopyrightLine) {
    auto& play = static_cast<game::FPageMeridianWorld&>(*Hud().PageMeridianWorld);
    Hud().PushPage(&play, false, false);
    StepFrames(2);
    const engine::Rect readout = menus_tests::OnStage(*Page().FPSDisplay());
    // The panel stands at the right, so its left edge is the screen's right edge, HalfWidth, less
    // the panel's width.
    const float panelLeft = ui2d::Tessera::Screen()->HalfWidth - game::FPageMeridianWorld::cFallbackHUDWidth;
    EXPECT_GE(readout.x, panelLeft) << "the readout stands in the panel, off the world";
    for (ui2d::FNode* control : std::initializer_list<ui2d::FNode*>{
             play.MenuButton(), play.CurrencyLabel(), play.KeyCardLabel(), play.MapButton(), play.InventoryButton(),
             play.CycleCharacterButton(), play.ChangeCharacterButton(), play.CharacterWeapon(), play.HealthSprite()})
        EXPECT_TRUE(Apart(readout, menus_tests::OnStage(*control))) << control->Name;
    // The play page goes before the title is pushed, so the second half looks at the title page
    // without it.
    Hud().RemovePage(&play);

    auto& title = static_cast<game::FPageMeridianMainMenu&>(*Hud().PageMeridianMainMenu);
    Hud().PushPage(&title, false, false);
    StepFrames(2);
    EXPECT_TRUE(Apart(menus_tests::OnStage(*Page().FPSDisplay()), menus_tests::OnStage(*title.CopyrightInfo())));
}

TEST_F(DebugPagesTest, WithoutTheDebugToolsThereIsNoDebugPageAndF1DoesNothing) {
    // The options are cleared before the HUD is made anew, because the debug page is made along
    // with the HUD.
    engine::Options::SetCurrent({});
    MakeHud();
    EXPECT_FALSE(Hud().PageDebug);
    PressAndRelease(engine::Key::F1);
    // There is nothing to assert for these two calls. They have to get by without a debug page.
    Hud().ToggleConsole();
    Hud().ShowFPS(true);
}

TEST_F(DebugPagesTest, F1AndTheCloseButtonToggleTheConsoleWhichIsThenThePagesLastChild) {
    PressAndRelease(engine::Key::F1);
    ASSERT_TRUE(ConsoleShown());
    // The console is added behind the page's other children, the readout among them.
    EXPECT_EQ(Page().Children().back().Get(), &Console());
    TapNode(*Console().CloseButton());
    EXPECT_FALSE(Console().HasParent());
    // The console's static hook leads to the same panel as the key and the button, so a command
    // can open and close it too.
    FConsole::ToggleConsolePanel();
    EXPECT_TRUE(ConsoleShown());
    FConsole::ToggleConsolePanel();
    EXPECT_FALSE(Console().HasParent());
}

TEST_F(DebugPagesTest, TypedCommandsRunShowTheirOutputIndentedAndAreRememberedOnce) {
    OpenAndFocus();
    Type(u"help");
    // The carriage return is the Enter key. It arrives in a frame of its own here, and further
    // down in the same frame as the text.
    Type(u"\r");
    EXPECT_TRUE(Console().CommandLineEntry()->PlainText().empty());
    std::vector<FConsoleHistoryItem*> lines = Lines();
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines.front()->Text(), "help");
    EXPECT_EQ(lines.front()->Type(), FConsoleHistoryType::Command);
    // Commands are indented by 8 and their output by 28, so an answer stands 20 units further in
    // than its command.
    EXPECT_FLOAT_EQ(LeftOf(*lines.front()->TextDisplay()), 8.0f);
    EXPECT_EQ(lines[1]->Type(), FConsoleHistoryType::Output);
    EXPECT_FLOAT_EQ(LeftOf(*lines[1]->TextDisplay()), 28.0f);
    EXPECT_EQ(Remembered(), std::vector<std::string>{"help"});
    // A newly remembered command marks the profile as needing to be saved.
    EXPECT_TRUE(game::FApp::PlayerData->NeedSave);

    Type(u"help\r");
    int commands = 0;
    for (FConsoleHistoryItem* line : Lines()) commands += line->IsCommand() ? 1 : 0;
    // The history shows the repeated command again, while the remembered list still holds it once.
    EXPECT_EQ(commands, 2);
    EXPECT_EQ(Remembered(), std::vector<std::string>{"help"});
}

TEST_F(DebugPagesTest, QuotedParametersReachTheConsoleAsTyped) {
    OpenAndFocus();
    Type(u"configget(\"ConsoleAlpha\")\r");
    std::vector<FConsoleHistoryItem*> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Text(), "configget(\"ConsoleAlpha\")");
    // No configuration is registered here: the answer names the key unquoted, as the grammar read it.
    EXPECT_EQ(lines[1]->Text(), "Config ConsoleAlpha not found.");
}

TEST_F(DebugPagesTest, EmptyEnterBackquoteAndEscapeRunAndInsertNothing) {
    OpenAndFocus();
    // Enter on an empty line adds neither a history line nor a remembered command.
    Type(u"\r");
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Remembered().empty());
    // The backquote is filtered out of the typed text, and its neighbours stay.
    Type(u"a`b");
    EXPECT_EQ(Console().CommandLineEntry()->PlainText(), u"ab");
    // Escape empties the field.
    Type(u"", true);
    EXPECT_TRUE(Console().CommandLineEntry()->PlainText().empty());
}

TEST_F(DebugPagesTest, PrevAndNextRecallTheRememberedCommandsAndWrapAround) {
    // Added oldest first, so C is the newest.
    for (const char* command : {"A", "B", "C"}) game::FApp::PlayerData->AddConsoleCommand(command);
    OpenAndFocus();
    auto field = [this] { return Console().CommandLineEntry()->Text(); };
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        TapNode(*Console().PreviousCommandButton());
        seen.push_back(field());
    }
    // Going back starts at the newest command and wraps from the oldest to the newest again.
    EXPECT_EQ(seen, (std::vector<std::string>{"C", "B", "A", "C"}));
    // Clearing the line also forgets the recall position. Without that, Next would go on from C
    // instead of starting at A.
    Console().ClearCommandLine();
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        TapNode(*Console().NextCommandButton());
        seen.push_back(field());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "A"}));
    // The button runs whatever the field holds, here the recalled A, and then empties it.
    TapNode(*Console().ExecuteCommandButton());
    EXPECT_EQ(Lines().front()->Text(), "A");
    EXPECT_TRUE(field().empty());
}

TEST_F(DebugPagesTest, RecallWithNothingRememberedClearsTheLineAndTheTwentySixthCommandDropsTheOldest) {
    Hud().ToggleConsole();
    Console().CommandLineEntry()->SetText("typed", false);
    // With nothing to recall, the text already typed is replaced by an empty line.
    Console().SelectPreviousCommand();
    EXPECT_TRUE(Console().CommandLineEntry()->PlainText().empty());
    // Twenty-six commands, echo0 to echo25, go into a list that keeps 25, so echo0 is the one
    // dropped.
    for (int i = 0; i < 26; ++i) Enter("echo" + std::to_string(i));
    ASSERT_EQ(Remembered().size(), 25u);
    EXPECT_EQ(Remembered().front(), "echo1");
}

TEST_F(DebugPagesTest, RecallAfterAProfileWithAShorterListStartsAgainFromItsNewest) {
    for (const char* command : {"A", "B", "C"}) game::FApp::PlayerData->AddConsoleCommand(command);
    Hud().ToggleConsole();
    Console().SelectPreviousCommand();
    ASSERT_EQ(Console().CommandLineEntry()->PlainText(), u"C");
    // Another profile comes in, remembering one command, while the third is recalled.
    game::FApp::PlayerData = std::make_unique<game::FPlayerData>();
    game::FApp::PlayerData->AddConsoleCommand("only");
    // The recall position still belongs to the old list of three. One step back from C would be
    // index 1, past the end of a list of one, so the recall has to start again from the newest.
    Console().SelectPreviousCommand();
    EXPECT_EQ(Console().CommandLineEntry()->PlainText(), u"only");
}

TEST_F(DebugPagesTest, LinesWrittenWhileHiddenAreShownWhenTheConsoleOpensAndTheListEndsAtTheNewest) {
    for (int i = 0; i < 40; ++i) FConsole::Output("line " + std::to_string(i));
    FConsole::Warning("careful");
    FConsole::Error("broken");
    Hud().ToggleConsole();
    StepFrames(2);
    std::vector<FConsoleHistoryItem*> lines = Lines();
    // Forty output lines, the warning and the error, all written before the panel was opened.
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines.back()->Text(), "broken");
    EXPECT_EQ(lines.back()->TextDisplay()->Color(), FConsoleHistoryItem::GetItemTextColor(FConsoleHistoryType::Error));
    game::FUIScrollListVertical& list = *Console().HistoryList();
    // The list is scrolled to its end, which leaves the newest line in view.
    EXPECT_FLOAT_EQ(list.ScrollPosition().y, list.GetMaxScrollY());
    FConsole::Output("while shown");
    // A line written while the panel is shown becomes an item at once, without a frame in between.
    EXPECT_EQ(Lines().back()->Text(), "while shown");
    Hud().ToggleConsole();
    FConsole::Output("while hidden");
    // The hidden panel does not follow the history, so its last item is still the one from before
    // it was closed.
    EXPECT_EQ(Lines().back()->Text(), "while shown");
}

TEST_F(DebugPagesTest, HistoryColoursAndIndentsByKind) {
    struct Case {
        FConsoleHistoryType type;
        engine::Color color;
        float indent;
    };
    // The last case is a value outside the kinds listed above it. It falls back to a command's
    // white and indent.
    const Case cases[] = {
        {FConsoleHistoryType::Command, {1, 1, 1, 1}, 8},
        {FConsoleHistoryType::SavedCommand, {0.5f, 0.5f, 0.5f, 1}, 8},
        {FConsoleHistoryType::Output, {0.52f, 0.48f, 0.85f, 1}, 28},
        {FConsoleHistoryType::Warning, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, 28},
        {FConsoleHistoryType::Error, {1, 0, 0, 1}, 28},
        {static_cast<FConsoleHistoryType>(9), {1, 1, 1, 1}, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FConsoleHistoryItem::GetItemTextColor(c.type), c.color) << static_cast<int>(c.type);
        EXPECT_EQ(FConsoleHistoryItem::Indent(c.type), c.indent) << static_cast<int>(c.type);
    }
}

TEST_F(DebugPagesTest, TheReadoutAveragesFrameRatesAndColoursThem) {
    // The rate has two decimals and the memory one, so 12.34 is shown as 12.3. A memory reading of
    // zero leaves the brackets out.
    EXPECT_EQ(game::FPageDebug::FormatFPS(60.0f, 12.34f), "\n60.00 (12.3MB)");
    EXPECT_EQ(game::FPageDebug::FormatFPS(60.0f, 0.0f), "\n60.00");
    EXPECT_EQ(game::FPageDebug::FPSColor(60.0f), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(game::FPageDebug::FPSColor(25.0f), (engine::Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}));
    EXPECT_EQ(game::FPageDebug::FPSColor(8.0f), (engine::Color{1, 0, 0, 1}));
    // After these frames the readout must show a measured rate. The text always starts with a line
    // break, which tells it from "FPS <>".
    StepFrames(40);
    EXPECT_NE(Page().FPSText()->Text(), "FPS <>");
    EXPECT_EQ(Page().FPSText()->Text().front(), '\n');
}

TEST_F(DebugPagesTest, TheFrameGraphDrawsTheLastHundredFramesColouredByLength) {
    game::FApp::InitComplete = true;
    game::FFPSGraph::Enable(true);
    game::FFPSGraph* graph = game::FFPSGraph::Instance();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->Graph()->Parent(), &Page());
    // One long frame followed by 99 short ones fills the graph's hundred points, with the oldest
    // at index 0.
    graph->AddFrame(0.5f);
    for (int i = 0; i < 99; ++i) graph->AddFrame(1.0f / 60.0f);
    // The height is two units per millisecond: 1/60 s is about 16.7 ms and gives 33.3. Half a
    // second would give 1000 and is cut off at 400.
    EXPECT_FLOAT_EQ(graph->Graph()->Points()[0].y, 400.0f);
    EXPECT_EQ(graph->Graph()->Colors()[0], (engine::Color{1, 0, 0, 1}));
    EXPECT_NEAR(graph->Graph()->Points()[99].y, 33.3f, 0.1f);
    graph->AddFrame(0.025f);
    // The new frame pushes the long one out, so the first point is now a short frame.
    EXPECT_NEAR(graph->Graph()->Points()[0].y, 33.3f, 0.1f);
    // Points stand four units apart, which puts the last at 99 * 4 = 396.
    EXPECT_FLOAT_EQ(graph->Graph()->Points()[99].x, 396.0f);
    EXPECT_EQ(game::FFPSGraph::FrameColor(0.034f, false), (engine::Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}));
    EXPECT_EQ(game::FFPSGraph::FrameColor(0.025f, true), (engine::Color{0, 0, 1, 1}));
    // The flag changes the colour for the same length: 18 ms is white with it and green without.
    EXPECT_EQ(game::FFPSGraph::FrameColor(0.018f, true), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(game::FFPSGraph::FrameColor(0.018f, false), (engine::Color{0, 1, 0, 1}));
    game::FFPSGraph::Enable(false);
    // Switching off takes the graph from the page but keeps the instance, so the pointer can still
    // be used until Reset.
    EXPECT_FALSE(graph->Graph()->HasParent());
    game::FFPSGraph::Reset();
    // InitComplete is static and is put back so that later tests do not start with it set.
    game::FApp::InitComplete = false;
}

TEST_F(DebugPagesTest, TheBugButtonOpensTheBugReportPage) {
    ASSERT_TRUE(Hud().PageBugReport);
    // Calls the button's handler directly, so the test does not depend on where the button stands.
    Page().HandleBugButton(nullptr, {});
    EXPECT_EQ(Hud().TopPage(), Hud().PageBugReport.Get());
}

TEST_F(DebugPagesTest, TouchesReachTheConsoleBeforeThePagesBelow) {
    auto below = engine::Make<hud_tests::SquarePage>("Below", engine::Color{0.2f, 0.45f, 0.5f, 1.0f});
    Hud().PushPage(below.Get(), false, false);
    StepFrames(2);
    Hud().ToggleConsole();
    ui2d::FTouchManager::ReceiverList list;
    // Collects the touch receivers in the order in which they are offered a touch.
    Hud().GetOrderedList(list);
    ASSERT_FALSE(list.empty());
    auto* first = dynamic_cast<ui2d::FNode*>(list.front().Get());
    ASSERT_NE(first, nullptr);
    bool insideDebug = false;
    // The first receiver may be a part deep inside the console, so its chain of parents is
    // searched for the debug page.
    for (ui2d::FNode* node = first; node; node = node->Parent()) insideDebug |= node == &Page();
    EXPECT_TRUE(insideDebug);
}

TEST_F(DebugPagesTest, TheSlotsButtonOpensTheSaveSlotPageInPlaceOfTheConsole) {
    // The statistics are made for this test and dropped at its end, after the slot page has been
    // removed.
    game::FApp::PlayerStats = std::make_unique<game::FPlayerStats>();
    OpenAndFocus();
    TapNode(*Console().SaveSlotsButton());
    StepFrames(10);
    EXPECT_TRUE(Hud().PageOpen(Hud().PageSaveSlots.Get()));
    // The button closes the console as well as opening the page, so the two are not shown
    // together.
    EXPECT_FALSE(ConsoleShown());
    Hud().RemovePage(Hud().PageSaveSlots.Get());
    game::FApp::PlayerStats.reset();
}

TEST_F(DebugPagesTest, TheConsoleSettingsResizeAndFadeThePanel) {
    const engine::Vector2 screen = ui2d::Tessera::Screen()->Size();
    // Both settings reach the panel while it is still hidden: its size and alpha are checked
    // before it is opened and before a frame is stepped.
    game::FConfig::ConsoleHeight(0.5f);
    game::FConfig::ConsoleAlpha(0.75f);
    EXPECT_FLOAT_EQ(Console().ConsoleHeight(), 0.5f);
    EXPECT_FLOAT_EQ(Console().Size().y, 0.5f * screen.y);
    EXPECT_FLOAT_EQ(Console().Alpha(), 0.75f);
    Hud().ToggleConsole();
    StepFrames(2);
    EXPECT_FLOAT_EQ(Console().Extents().height, 0.5f * screen.y);
    // The parts follow: the field stays at the bottom edge and the history takes what the buttons leave.
    const engine::Rect panel = menus_tests::OnStage(Console());
    const engine::Rect field = menus_tests::OnStage(*Console().CommandLineEntry());
    const engine::Rect history = menus_tests::OnStage(*Console().HistoryList());
    EXPECT_NEAR(field.y, panel.y + FPanelConsole::cDefaultMargin, 0.01f);
    // Four margins separate and frame the three parts, so the history's height is the panel's less
    // the button row, the command line and four margins.
    EXPECT_NEAR(history.height,
                panel.height - FPanelConsole::cButtonRowHeight - FPanelConsole::cCommandLineHeight -
                    4.0f * FPanelConsole::cDefaultMargin,
                0.01f);
    // The settings are static, so the defaults are restored for the tests that follow.
    game::FConfig::ResetDefaults();
}

// Makes a picture to look at and compares nothing. It brings together an earlier warning, two
// known commands with their answers and an unknown one.
TEST_F(DebugPagesTest, Picture) {
    auto below = engine::Make<hud_tests::SquarePage>("Below", engine::Color{0.2f, 0.45f, 0.5f, 1.0f});
    Hud().PushPage(below.Get(), false, false);
    FConsole::Warning("a warning from earlier");
    OpenAndFocus();
    Type(u"help\r");
    Type(u"configget(\"ConsoleHeight\")\r");
    Type(u"nosuchcommand\r");
    // Entered without a carriage return, so the picture also shows text standing in the command
    // field.
    Type(u"configg");
    StepFrames(20);
    testing_support::SavePng(Frame(), "debug_console");
}

}  // namespace
}  // namespace debug_tests
