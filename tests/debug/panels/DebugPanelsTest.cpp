/*
 * Exercises the history log, the record panel and the text entry panel, partly by typing and
 * tapping and partly by calling their methods directly. Panels opened from the console are fetched
 * back from the debug page by name, and one text entry panel is built by hand so that its layout
 * and handlers can be watched step by step. What the user would see is read from the rows and
 * labels on display, while outcomes are read from the console or a recording handler. Time passes
 * only as frames are stepped, so the countdown checks depend on how many frames run between two
 * calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/actions/FEntityActionDelay.h"
#include "core/FXmlElement.h"
#include "debug/DebugToolsFixture.h"
#include "debug/console/FDebugToolCommands.h"
#include "debug/panels/FPanelHistoryItem.h"
#include "debug/panels/FPanelHistoryLog.h"
#include "debug/panels/FPanelRecordGameControl.h"
#include "debug/panels/FPanelTextEntry.h"

namespace debug_tests {
namespace {

using game::FPanelHistoryItemData;
using game::FPanelHistoryItemType;
using game::FPanelHistoryLog;

// Also the colour expected for a line whose XML gives none.
const engine::Color cWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color cRed{1.0f, 0.0f, 0.0f, 1.0f};

/// The stand-alone debug panels, opened from the console on the debug page.
class DebugPanelsTest : public DebugToolsFixture {
protected:
    // Gives null when the panel found is not a T as well as when there is none, so tests assert on
    // the result before using it.
    template <class T>
    T* Tool(const char* name) {
        return dynamic_cast<T*>(DebugPage().ToolPanel(name));
    }
    // Runs the command only when no log is found yet, so a second call in the same test returns
    // the existing log without disturbing its state.
    FPanelHistoryLog& Log() {
        if (!Tool<FPanelHistoryLog>(game::FDebugToolCommands::cHistoryLogPanel)) Run("historylog()");
        return *Tool<FPanelHistoryLog>(game::FDebugToolCommands::cHistoryLogPanel);
    }
    // Reads the rows on display and not the kept HistoryItems(), because the two can differ:
    // AddToList shows a line without keeping it. The cast relies on each row being an
    // FPanelHistoryItem.
    std::vector<std::string> Shown(FPanelHistoryLog& log) {
        std::vector<std::string> texts;
        for (const auto& item : log.HistoryList()->ListItems())
            texts.push_back(static_cast<game::FPanelHistoryItem*>(item.Get())->TextDisplay()->Text());
        return texts;
    }
    // Oldest line first, so back() is the newest one.
    std::vector<std::string> ConsoleLines() {
        std::vector<std::string> lines;
        const core::FConsoleHistory* history = core::FConsoleCore::History();
        for (int i = 0; i < history->Count(); ++i) lines.push_back(history->Peek(i).Text);
        return lines;
    }
    // Parses the text as a document and reads its root element. The element's name does not
    // matter: Line, Any and L are all read the same way.
    static FPanelHistoryItemData FromXml(const std::string& element) {
        core::FXmlElement document = core::FXmlElement::NewDocument();
        document.Document().load_string(element.c_str());
        return FPanelHistoryItemData::CreateFromXml(document.Wrap(document.Document().document_element()));
    }
};

TEST_F(DebugPanelsTest, AnErrorJustLikeTheLastLineIsDroppedAndEveryOtherLineKept) {
    FPanelHistoryLog& log = Log();
    log.AddHistoryItem("x", FPanelHistoryItemType::Error, cRed, false, false);
    log.AddHistoryItem("x", FPanelHistoryItemType::Error, cRed, false, false);
    EXPECT_EQ(Shown(log), std::vector<std::string>{"x"});
    // The comparison reaches back one line and no further. With y in between, the same error x is
    // accepted again, so the calls x, x, y, x, y leave x, y, x, y.
    log.AddOutput("y");
    log.AddHistoryItem("x", FPanelHistoryItemType::Error, cRed, false, false);
    log.AddOutput("y");
    EXPECT_EQ(Shown(log), (std::vector<std::string>{"x", "y", "x", "y"}));
    // A line shown without being kept goes with the next rebuild.
    log.AddToList(FPanelHistoryItemData("passing", FPanelHistoryItemType::Normal, cWhite, false, false));
    EXPECT_EQ(Shown(log).back(), "passing");
    // Adding chat causes that rebuild: the four kept lines return, the new one follows, and
    // "passing" is gone.
    log.AddChat("hi", cWhite);
    EXPECT_EQ(Shown(log), (std::vector<std::string>{"x", "y", "x", "y", "hi"}));
    // AddChat was given a text and a colour only; the log sets the indent itself.
    EXPECT_TRUE(log.HistoryItems().back().Indented);
    log.StartGame();
    EXPECT_TRUE(Shown(log).empty());
}

TEST_F(DebugPanelsTest, TheLogCountsDownAndDetachesItselfUnlessHeldByChatTextOrWaitForChat) {
    FPanelHistoryLog& log = Log();
    ASSERT_TRUE(log.OnStage());
    EXPECT_TRUE(log.IsChatOn());
    // The arguments are whether the chat line shows, whether the background shows, and the timeout
    // in seconds. With the chat line hidden, WaitForChat is the one thing left that can hold the
    // log below.
    log.TurnOn(false, true, 0.5f);
    EXPECT_FALSE(log.IsChatOn());
    log.WaitForChat = true;
    log.TurnOff();
    StepFrames(60);
    EXPECT_TRUE(log.OnStage());
    // Sixty frames are a full second, yet the whole half second is still there: while held, the
    // countdown stands still instead of running out unseen. Once released, the next sixty frames
    // are enough to end it.
    EXPECT_FLOAT_EQ(log.Timeout(), 0.5f);
    log.WaitForChat = false;
    StepFrames(60);
    EXPECT_FALSE(log.HasParent());

    // Text in the shown chat line holds the countdown; cleared, it runs on.
    log.TurnOn(true, true, 0.5f);
    log.CommandLineEntry()->SetText("typing", false);
    StepFrames(60);
    EXPECT_TRUE(log.OnStage());
    log.ClearCommandLine();
    StepFrames(60);
    EXPECT_FALSE(log.HasParent());

    // Without a timeout the log stays, even with nothing shown, until it is turned off.
    log.TurnOn(false, false, 0.0f);
    StepFrames(60);
    EXPECT_TRUE(log.OnStage());
    EXPECT_FALSE(log.Background()->Visible());
    log.PageUp();
    EXPECT_TRUE(log.Background()->Visible());
    // Nothing holds the log now, so it detaches within the call, with no frame stepped.
    log.TurnOff();
    EXPECT_FALSE(log.HasParent());
}

TEST_F(DebugPanelsTest, EnterOnTheChatLineOpensItSendsAMessageOrAsksToTurnOff) {
    FPanelHistoryLog& log = Log();
    log.TurnOn(false, true, 5.0f);
    // With the chat line hidden, Enter shows it instead of sending anything, and the timeout given
    // to TurnOn is kept.
    log.HandleCommandLineEnter(nullptr, "");
    EXPECT_TRUE(log.IsChatOn());
    EXPECT_TRUE(log.Background()->Visible());
    EXPECT_FLOAT_EQ(log.Timeout(), 5.0f);
    StepOne();

    // Typed into the focused chat line: a message is cleared and flagged, and the owner takes the flag.
    Type(u"hello`");
    // The back quote typed after the word does not reach the field.
    EXPECT_EQ(log.CommandLineEntry()->PlainText(), u"hello");
    log.HandleCommandLineEnter(nullptr, "hello");
    // The flag has to be checked before the next frame, since the owner lowers it during that
    // frame.
    EXPECT_TRUE(log.HackEnterHandled);
    EXPECT_TRUE(log.CommandLineEntry()->PlainText().empty());
    StepOne();
    EXPECT_FALSE(log.HackEnterHandled);

    // An empty Enter on the shown line asks the owner to close the log, which it does.
    Type(u"\r");
    EXPECT_FALSE(log.HasParent());
}

TEST_F(DebugPanelsTest, ALineShowsItsSpeakerThroughTheChatFormat) {
    FPanelHistoryLog& log = Log();
    FPanelHistoryItemData line("hi", FPanelHistoryItemType::Chat, cWhite, true, false);
    line.Sender = "Bob";
    log.AddToList(line);
    FPanelHistoryItemData named("OkButton", FPanelHistoryItemType::Normal, cRed, false, false);
    // Marks the text as a key to look up, so the row shows the string stored under OkButton and
    // not the key itself.
    named.Localized = true;
    log.AddToList(named);
    const std::vector<std::string> shown = Shown(log);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], text::FLoc::Format("PageGame.History.ChatFormat", "Bob", "hi"));
    // The literal is checked beside the formatted string because the line above would also pass if
    // the format entry were wrong, both sides being built from it.
    EXPECT_EQ(shown[0], "Bob: hi");
    EXPECT_EQ(shown[1], text::FLoc::GetString("OkButton"));
    auto* item = static_cast<game::FPanelHistoryItem*>(log.HistoryList()->ListItems()[1].Get());
    EXPECT_EQ(item->TextDisplay()->Color(), cRed);
    EXPECT_GT(item->ItemSize().y, 0.0f);
}

TEST_F(DebugPanelsTest, LinesReadFromXmlTakeTheirDefaultsForWhatIsMissingOrUnreadable) {
    const FPanelHistoryItemData empty = FromXml("<Line/>");
    EXPECT_EQ(empty.Text, "");
    EXPECT_FLOAT_EQ(empty.Duration, -1.0f);
    EXPECT_FLOAT_EQ(empty.MinHeight, 32.0f);
    EXPECT_EQ(empty.TextColor, cWhite);
    EXPECT_EQ(empty.Type, FPanelHistoryItemType::None);

    // The three flags are written 1, true and True, and all must read as true. MinHeight holds a
    // word, so it falls back to 32 just as if it were missing.
    const FPanelHistoryItemData full =
        FromXml(R"(<Any Text="Hello" Loc="1" Sender="Ann" SenderLoc="true" Duration="2.5" WaitForInput="True" )"
                R"(ActivateTrigger="T" ActivateTag="G" Pic="p.png" SoundSet="S" MinHeight="nope" PingObject="O"/>)");
    EXPECT_EQ(full.Text, "Hello");
    EXPECT_TRUE(full.Localized && full.SenderLocalized && full.WaitForInput);
    EXPECT_EQ(full.Sender, "Ann");
    EXPECT_FLOAT_EQ(full.Duration, 2.5f);
    EXPECT_FLOAT_EQ(full.MinHeight, 32.0f);
    // One comparison covers five fields. Their values all differ, so two fields read from each
    // other's attributes would change the joined text.
    EXPECT_EQ(full.ActivateTrigger + full.ActivateTag + full.Pic + full.SoundSet + full.PingObject, "TGp.pngSO");

    struct Case {
        const char* color;
        engine::Color expected;
    };
    // Digits run red, green, blue and then an optional alpha: FF000080 is red with alpha 0x80, or
    // 128/255, and six digits give alpha 1. An empty value takes the white default, but one led by
    // # comes out as opaque black.
    const Case cases[] = {
        {"FF000080", {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}},
        {"00FF00", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"", cWhite},
        {"#00FF00", {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromXml(std::string("<L Color=\"") + c.color + "\"/>").TextColor, c.expected) << c.color;
}

// Puts a plain line, a coloured error, a long chat line with a speaker and half-typed text into
// one image.
TEST_F(DebugPanelsTest, TheHistoryLogPicture) {
    FPanelHistoryLog& log = Log();
    log.AddOutput("The lamp on the pier is lit.");
    log.AddHistoryItem("A wick went out at the lighthouse.", FPanelHistoryItemType::Error, cRed, false, false);
    FPanelHistoryItemData chat("Meet me by the bell tower at dusk, and bring the long pole.",
                               FPanelHistoryItemType::Chat, {0.6f, 0.9f, 1.0f, 1.0f}, true, false);
    chat.Sender = "Ysolde";
    log.AddToList(chat);
    Type(u"on my way");
    StepFrames(5);
    testing_support::SavePng(Frame(), "debug_history_log");
}

TEST_F(DebugPanelsTest, TheRecordPanelShowsItsTitleAndStatusAndItsButtonsChangeNothing) {
    Run("recordpanel()");
    auto* panel = Tool<game::FPanelRecordGameControl>(game::FDebugToolCommands::cRecordPanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->OnStage());
    EXPECT_EQ(panel->Title()->Text(), text::FLoc::Format("RecordGameControl.Title", "None"));
    EXPECT_EQ(panel->Title()->Text(), "Recording: None");
    EXPECT_EQ(panel->Status()->Text(), "Stopped");
    StepFrames(2);
    for (ui2d::FUIButton* button : {panel->StopButton(), panel->FastForwardButton(), panel->RestartButton()})
        TapNode(*button);
    EXPECT_EQ(panel->Status()->Text(), "Stopped");
    testing_support::SavePng(Frame(), "debug_record_panel");
    // Taken off and put back, it listens to the frame once.
    Run("recordpanel()");
    EXPECT_FALSE(panel->HasParent());
    Run("recordpanel()");
    // The command toggles the panel, so it is on stage when this count is taken. The two runs that
    // follow take it off and put it back; an equal count shows that the round trip left no extra
    // listener behind.
    const std::size_t listeners = ui2d::Tessera::Instance()->SignalUpdate().Count();
    Run("recordpanel()");
    Run("recordpanel()");
    EXPECT_EQ(ui2d::Tessera::Instance()->SignalUpdate().Count(), listeners);
}

TEST_F(DebugPanelsTest, TheTextEntryPanelReportsTypedTextEscapedOnEnterAndPlainOnEscape) {
    Run("textentry(\"Name your lamp\")");
    auto* panel = Tool<game::FPanelTextEntry>(game::FDebugToolCommands::cTextEntryPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Size(), (engine::Vector2{768.0f, 512.0f}));
    EXPECT_EQ(panel->Title()->Text(), "Name your lamp");
    EXPECT_EQ(panel->RandomizeButton(), nullptr);
    // Title, field, instruction and OK from the top of the box down; the close button in its top-left corner.
    StepOne();
    // Stage y grows upwards, so reading from top to bottom means falling y values.
    const float top = menus_tests::Centre(*panel->Title()).y;
    EXPECT_GT(top, menus_tests::Centre(*panel->Field()).y);
    EXPECT_GT(menus_tests::Centre(*panel->Field()).y, menus_tests::Centre(*panel->Instruction()).y);
    EXPECT_GT(menus_tests::Centre(*panel->Instruction()).y, menus_tests::Centre(*panel->OkButton()).y);
    // The stage's origin is at its centre, so the left edge of the 768-wide box is at -384, and
    // the button starts 16 further in, at -368.
    EXPECT_FLOAT_EQ(menus_tests::OnStage(*panel->CloseButton()).x, -768.0f / 2.0f + 16.0f);
    Type(u"a<b\r");
    // Enter ends the entry: the < arrives escaped, and the panel is off the page straight
    // afterwards.
    EXPECT_EQ(ConsoleLines().back(), "Text entry: a&lt;b");
    EXPECT_FALSE(panel->HasParent());

    Run("textentry()");
    panel = Tool<game::FPanelTextEntry>(game::FDebugToolCommands::cTextEntryPanel);
    Type(u"a<b");
    testing_support::SavePng(Frame(), "debug_text_entry");
    Type(u"", true);
    // The text still in the field is not printed; the console says only that the entry was
    // dismissed.
    EXPECT_EQ(ConsoleLines().back(), "Text entry dismissed");
}

TEST_F(DebugPanelsTest, TheTextEntryDefaultIsSetOnceCutToTheLimitAndHandlersHearEachOutcomeOnce) {
    auto panel = engine::Make<game::FPanelTextEntry>("Title", "a default far longer than the limit", "Type", true);
    // Before the first layout the panel has no size and the default text is not yet in the field.
    EXPECT_EQ(panel->Size(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_TRUE(panel->Field()->PlainText().empty());
    panel->SetParent(&DebugPage());
    panel->Layout();
    // The default has 35 characters and the field keeps the first 24, which cuts "than" short.
    EXPECT_EQ(panel->Field()->PlainText(), u"a default far longer tha");
    panel->SetText("typed");
    // A second layout must not bring the default back over text set in the meantime.
    panel->Layout();
    EXPECT_EQ(panel->Field()->PlainText(), u"typed");

    std::vector<std::pair<std::string, bool>> heard;
    auto listen = [&heard](std::string text, bool dismissed) { heard.emplace_back(std::move(text), dismissed); };
    panel->AddHandleDone(panel.Get(), "test", listen);
    // Registered again with the same owner and name, the handler must still hear each outcome
    // once.
    panel->AddHandleDone(panel.Get(), "test", listen);
    StepFrames(2);
    TapNode(*panel->OkButton());
    TapNode(*panel->RandomizeButton());
    TapNode(*panel->CloseButton());
    panel->SetText("a<b");
    panel->Field()->HandleKeyInput(u"\r");
    panel->Field()->HandleKeyInput(u"\x1b");
    // In order: OK reports the text, the close button an empty dismissal, Enter the escaped text
    // and Escape the plain text. The tap on the randomize button adds no entry. That Escape still
    // finds a<b shows that Enter leaves the field as it was.
    const std::vector<std::pair<std::string, bool>> expected{
        {"typed", false}, {"", true}, {"a&lt;b", false}, {"a<b", true}};
    EXPECT_EQ(heard, expected);
    // None of these outcomes removes the panel; here it stays until Close() is called.
    EXPECT_TRUE(panel->HasParent());
    panel->Close();
    EXPECT_FALSE(panel->HasParent());
}

}  // namespace
}  // namespace debug_tests
