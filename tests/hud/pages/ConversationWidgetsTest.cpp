// The conversation page, the speech bubble and the circle timer.
#include <gtest/gtest.h>

#include "hud/SquarePage.h"
#include "hud/pages/FNodeCircleTimer.h"
#include "hud/pages/FNodeDialogBubble.h"
#include "hud/pages/FPageConversationDialog.h"
#include "hud/pages/InGamePagesFixture.h"

namespace hud_pages_tests {
namespace {

using game::FPageConversationDialog;
using Placements = FPageConversationDialog::ConversationPlacements;

class ConversationWidgetsTest : public InGamePagesFixture {
protected:
    void SetUp() override {
        InGamePagesFixture::SetUp();
        UseFlatArt();
    }
    // Fills the page before pushing it and runs one frame, so a caller finds it at the very start
    // of its slide. The returned reference keeps the page alive after the HUD drops it, which lets
    // a test still ask whether it is open.
    engine::Ref<FPageConversationDialog> Show(bool modal, float duration, Placements placement) {
        auto page = engine::Make<FPageConversationDialog>("Conversation");
        page->SetupData(modal, duration, "BlackSquare.png", "Ada", engine::Color::White(), "The lamps are out.",
                        placement, [this] { ++continued; });
        Hud().PushPage(page.Get(), true, false);
        StepFrames(1);
        return page;
    }
    int continued = 0;
};

TEST_F(ConversationWidgetsTest, APanelSlidesInFromItsSideAndGoesOnOnlyOnceItHasArrived) {
    for (const Placements placement : {Placements::Left, Placements::Center, Placements::Right}) {
        SCOPED_TRACE(static_cast<int>(placement));
        // The counter belongs to the fixture and would carry over from the placement before.
        continued = 0;
        auto page = Show(true, 0.0f, placement);
        EXPECT_TRUE(page->TransitioningIn());
        EXPECT_LT(page->Container()->Alpha(), 0.2f);
        const engine::Vector2 start = page->Container()->Position();
        // Asked for in the middle of the slide. Were it obeyed or remembered, the page would be on
        // its way out or gone after the wait.
        page->Continue();
        Wait(0.4);
        EXPECT_FALSE(page->TransitioningIn());
        EXPECT_FLOAT_EQ(page->Container()->Alpha(), 1.0f);
        EXPECT_TRUE(Hud().PageOpen(page.Get())) << "a continue while sliding in is ignored";
        EXPECT_NE(page->Container()->Position(), start);

        TapNode(*page->ContinueButton());
        // A second tap straight after the first must not run the callback again, so the count
        // below stays at 1.
        TapNode(*page->ContinueButton());
        Wait(0.4);
        EXPECT_EQ(continued, 1);
        EXPECT_FALSE(Hud().PageOpen(page.Get()));
    }
}

TEST_F(ConversationWidgetsTest, ABubbleGoesOnByItselfAfterItsTime) {
    auto page = Show(false, 1.0f, Placements::Center);
    EXPECT_EQ(page->ContinueButton(), nullptr);
    EXPECT_EQ(page->ScreenCollider(), nullptr);
    // The time is 1.0, so the page is still open at 0.9 and has gone on and closed by 0.9 + 0.5 =
    // 1.4. The last wait shows that the timer does not fire twice.
    Wait(0.9);
    EXPECT_TRUE(Hud().PageOpen(page.Get()));
    Wait(0.5);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Hud().PageOpen(page.Get()));
    Wait(1.0);
    EXPECT_EQ(continued, 1);
}

TEST_F(ConversationWidgetsTest, APressBesideAModalPanelFlashesIt) {
    auto page = Show(true, 0.0f, Placements::Left);
    // Lets the slide finish first, so that the press meets a panel at rest.
    Wait(0.5);
    Down({500.0f, -300.0f});
    Deliver();
    // Read soon after the press, because the flash has faded back to exactly zero half a second
    // later.
    Wait(0.05);
    EXPECT_GT(page->Container()->AdditiveTintColor().r, 0.05f);
    Wait(0.5);
    EXPECT_FLOAT_EQ(page->Container()->AdditiveTintColor().r, 0.0f);
    EXPECT_TRUE(Hud().PageOpen(page.Get()));
}

TEST_F(ConversationWidgetsTest, ABubbleGrowsAroundItsTextAndTellsOfATap) {
    menus_tests::LoadStrings(R"(<String name="Hello">Hello</String>)");
    int taps = 0;
    auto bubble = engine::Make<game::FNodeDialogBubble>("Bubble", "Hello", [&taps] { ++taps; });
    auto empty = engine::Make<game::FNodeDialogBubble>("Empty", "", nullptr);
    // Without text only the margins remain, 50 by 25. The same 50 is added to the text's widest
    // line, 640, in the upper bound below.
    EXPECT_EQ(empty->GetBubbleSize(), (engine::Vector2{50.0f, 25.0f}));
    const engine::Vector2 size = bubble->GetBubbleSize();
    EXPECT_GT(size.x, 50.0f);
    EXPECT_LE(size.x, 640.0f + 50.0f);
    bubble->SetTabLocation(ui2d::OuterDock::Bottom, 0.0f, 0.0f, false, false);
    // A tab on another side is added beside the first one and does not replace it, which is why
    // five children are counted at the end.
    bubble->SetTabLocation(ui2d::OuterDock::Top, 0.0f, 0.0f, false, true);
    auto page = engine::Make<hud_tests::SquarePage>("Speaker", engine::Color::White());
    Hud().PushPage(page.Get(), false, false);
    page->AddChild(bubble.Get());
    StepFrames(1);
    TapNode(*bubble->Collider());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(bubble->GetChildCount(), 5) << "balloon, text, touch area and both tabs";
}

TEST_F(ConversationWidgetsTest, ATimerEmptiesWithTheTimeLeftAndShowsWholeSecondsUp) {
    using math::Fix64;
    auto timer = engine::Make<game::FNodeCircleTimer>("Timer", engine::Vector2{64.0f, 64.0f}, "BlackSquare.png",
                                                      "WhiteSquare.png", "DefaultStyle", 24.0f, true);
    // Setup() refuses a missing source of the time left, and also a total of zero, by which the
    // shown fraction could not be divided.
    EXPECT_FALSE(timer->Setup(Fix64(5), nullptr));
    EXPECT_FALSE(timer->Setup(Fix64::Zero, [] { return Fix64(1); }));
    Fix64 left = Fix64(5) / 2;
    // The timer asks this function again as frames run, so changing `left` is enough to move it.
    // With 2.5 of 5 left the ring stands at 0.5 and the text rounds up to 3.
    ASSERT_TRUE(timer->Setup(Fix64(5), [&left] { return left; }));
    mStage->AddChild(timer.Get());
    StepFrames(1);
    EXPECT_NEAR(timer->Foreground()->percentage(), 0.5f, 1e-4f);
    EXPECT_EQ(timer->Text()->Text(), "3");
    left = Fix64(1);
    StepFrames(1);
    // A whole number is shown as it is, so 1 stays 1 and does not become 2. The ring follows with
    // 1 / 5 = 0.2.
    EXPECT_EQ(timer->Text()->Text(), "1");
    EXPECT_NEAR(timer->Foreground()->percentage(), 0.2f, 1e-4f);
}

}  // namespace
}  // namespace hud_pages_tests
