/*
 * Opens the debug pages by console command, works them with simulated touches and keys, steps
 * frames so that changes can take effect, and checks the result through each page's own accessors.
 * The console command comes first each time, because the page is then looked up on the debug page
 * by the name it was opened under. What a page reports as text is read back from the newest
 * console line. The graph checks also switch a start-up flag that belongs to the whole program, so
 * its earlier value is saved and put back.
 */
#include <gtest/gtest.h>

#include <string>

#include "debug/DebugToolsFixture.h"
#include "debug/console/FDebugToolCommands.h"
#include "debug/pages/FFPSGraph.h"
#include "debug/pages/FPageDebugWidgets.h"
#include "hud/pages/FPageConversationDialog.h"
#include "menus/pages/FPageGenericError.h"
#include "menus/pages/FPageStringPicker.h"
#include "menus/pages/FStringPickerEntry.h"
#include "support/PixelCapture.h"

namespace debug_tests {
namespace {

using game::FDebugToolCommands;

/// The widget page and the pages that only the console opens, driven by touches as a player would.
class FPageDebugWidgetsTest : public DebugToolsFixture {
protected:
    game::FPageDebugWidgets& Widgets() {
        Run("widgets()");
        StepFrames(10);
        auto* page = dynamic_cast<game::FPageDebugWidgets*>(DebugPage().ToolPanel(FDebugToolCommands::cWidgetsPage));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    /// Whole frames at 60 a second, for as long as the seconds last.
    void Wait(double seconds) { StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Compares the newest line alone. The count is tested first, so an empty history gives false
    // instead of a Peek at index -1.
    bool LastLineIs(const std::string& text) {
        const core::FConsoleHistory* history = core::FConsoleCore::History();
        return history->Count() > 0 && history->Peek(history->Count() - 1).Text == text;
    }
};

TEST_F(FPageDebugWidgetsTest, TouchingOneWidgetShowsInTheOthers) {
    game::FPageDebugWidgets& page = Widgets();
    ASSERT_TRUE(Hud().PageOpen(&page));
    EXPECT_TRUE(page.Toggle()->Checked());
    TapNode(*page.Toggle());
    StepFrames(5);
    EXPECT_FALSE(page.Toggle()->Checked());
    EXPECT_EQ(page.Status()->Text(), "Check box: off");
    EXPECT_FALSE(page.Toggle()->Foreground()->Visible());
    EXPECT_TRUE(page.Toggle()->ForegroundUnchecked()->Visible());

    // Dragging the knob to the bar's left end empties the bar and the timer.
    const engine::Vector2 knob = page.Slider()->LocalToGlobal(page.Slider()->SliderButton()->Position());
    // The drag aims a full slider width left of the centre, not half, so it runs past the bar's
    // end and the value has to stop at 0.
    const engine::Vector2 left =
        menus_tests::Centre(*page.Slider()) - engine::Vector2{game::FPageDebugWidgets::cSliderSize.x, 0};
    Down(knob);
    Deliver();
    Move(left);
    Deliver();
    Up(left);
    Deliver();
    EXPECT_FLOAT_EQ(page.Slider()->GetSliderValue(), 0.0f);
    EXPECT_FLOAT_EQ(page.ProgressBar()->Percentage(), 0.0f);
    EXPECT_EQ(page.Status()->Text(), "Slider: 0.00");
    // The timer counts in fixed point, so it is compared exactly where the slider and the bar are
    // compared as floats.
    EXPECT_EQ(page.Timer()->GetRemaining(), math::Fix64(0));

    TapNode(*page.Bubble());
    StepFrames(5);
    EXPECT_EQ(page.Status()->Text(), "Bubble tapped");
    EXPECT_TRUE(Hud().PageOpen(page.ErrorBanner()));
    // 2.5 seconds make 150 frames. Nothing touches the banner meanwhile: it has to close by
    // itself.
    Wait(2.5);
    EXPECT_FALSE(Hud().PageOpen(page.ErrorBanner()));

    PressAndRelease(engine::Key::Escape);
    EXPECT_FALSE(Hud().PageOpen(&page));
}

TEST_F(FPageDebugWidgetsTest, TheConsoleOpensTheBannerTheConversationThePickerAndTheGraph) {
    Run("errorbanner(\"The lamp oil ran out.\")");
    auto* banner = dynamic_cast<game::FPageGenericError*>(DebugPage().ToolPanel(FDebugToolCommands::cErrorBanner));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(Hud().PageOpen(banner));

    Run("conversation(\"Will you help me light them?\")");
    auto* talk =
        dynamic_cast<game::FPageConversationDialog*>(DebugPage().ToolPanel(FDebugToolCommands::cConversationPage));
    ASSERT_NE(talk, nullptr);
    EXPECT_TRUE(Hud().PageOpen(talk));
    // 0.6 seconds make 36 frames; the half added in Wait keeps a product just under 36 from being
    // cut to 35.
    Wait(0.6);
    TapNode(*talk->ContinueButton());
    Wait(0.6);
    EXPECT_FALSE(Hud().PageOpen(talk));
    EXPECT_TRUE(LastLineIs("Conversation continued"));

    Run("stringpicker()");
    auto* picker = dynamic_cast<game::FPageStringPicker*>(DebugPage().ToolPanel(FDebugToolCommands::cStringPickerPage));
    ASSERT_NE(picker, nullptr);
    StepFrames(30);
    // The second card, after the one that lets chance choose.
    TapNode(*picker->Entries().at(1));
    StepFrames(30);
    EXPECT_TRUE(LastLineIs("Picked Town"));

    // Until start-up has marked itself complete there is no graph, and the console says why.
    const bool wasComplete = game::FApp::InitComplete;
    game::FApp::InitComplete = false;
    Run("fpsgraph()");
    EXPECT_EQ(game::FFPSGraph::Instance(), nullptr);
    EXPECT_TRUE(LastLineIs("The frame-time graph waits for the end of start-up, which has not been marked."));
    game::FApp::InitComplete = true;
    Run("fpsgraph()");
    ASSERT_NE(game::FFPSGraph::Instance(), nullptr);
    StepFrames(3);
    EXPECT_EQ(game::FFPSGraph::Instance()->Graph()->Parent(), &DebugPage());
    // This takes the graph off the page but leaves the instance in place, which is why Reset
    // follows: a leftover instance would fail the null check above if the test ran again in the
    // same process.
    Run("fpsgraph(false)");
    EXPECT_FALSE(game::FFPSGraph::Instance()->Graph()->HasParent());
    game::FFPSGraph::Reset();
    game::FApp::InitComplete = wasComplete;
}

// Saves an image and compares it with nothing. Twenty frames are a third of a second, well before
// the 2.5 seconds by which the banner is gone.
TEST_F(FPageDebugWidgetsTest, Picture) {
    game::FPageDebugWidgets& page = Widgets();
    TapNode(*page.Bubble());
    StepFrames(20);
    testing_support::SavePng(Frame(), "debug_widgets");
}

}  // namespace
}  // namespace debug_tests
