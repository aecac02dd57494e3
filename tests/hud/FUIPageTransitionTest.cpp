/*
 * Checks how pages move in and out: fades, slides and scalings of the dialog node, letterbox bars
 * and floating texts. A push with transitions starts a tween on the dialog, and the page's
 * progress flag stays set until that tween ends or is forced to. Closing works the same way, and
 * the page leaves the stack only when its closing tween completes. Tests step a number of frames
 * and look at flags and positions on both sides of the expected end.
 */
#include <gtest/gtest.h>

#include "hud/HudFixture.h"
#include "support/CapturedLog.h"

namespace hud_tests {
namespace {

using Styles = game::FUIPage::TransitionStyles;
using FUIPageTransitionTest = HudFixture;

// Length of one stepped frame in seconds, used to turn a transition time into a number of frames.
constexpr float cFrame = 1.0f / 60.0f;

TEST_F(FUIPageTransitionTest, AFadeLastsTheDialogTimeAndEndsOnTheDialogsRest) {
    auto page = Page("Fader");
    // Set to a full second, 60 frames, to show that this time does not set the length of the
    // dialog's fade.
    page->TransitionFadeInTime = 1.0f;
    Hud().PushPage(page.Get(), true, false);
    EXPECT_TRUE(page->TransitionInInProgress);
    EXPECT_FLOAT_EQ(page->dialog->Alpha(), 0.0f);
    // Stops about two frames short of the end; the three frames after it carry the fade just past
    // it.
    StepInterface(static_cast<int>(page->TransitionDialogInTime / cFrame) - 2);
    EXPECT_TRUE(page->TransitionInInProgress);
    StepInterface(3);
    EXPECT_FALSE(page->TransitionInInProgress);
    EXPECT_FLOAT_EQ(page->dialog->Alpha(), 1.0f);
}

TEST_F(FUIPageTransitionTest, EachStyleStartsTheDialogWhereItsTableSays) {
    struct Case {
        Styles style;
        engine::Vector2 start;
        float scale;
    };
    // The dialog node is 100 by 50, so a slide starts one size plus a point away.
    const std::vector<Case> cases = {
        {Styles::Left, {-101.0f, 0.0f}, 1.0f},
        {Styles::Right, {101.0f, 0.0f}, 1.0f},
        {Styles::Top, {0.0f, 51.0f}, 1.0f},
        {Styles::Bottom, {0.0f, -51.0f}, 1.0f},
        {Styles::Position, {300.0f, 200.0f}, 1.0f},
        {Styles::Scale, {0.0f, 0.0f}, 0.0f},
        {Styles::ScalePosition, {300.0f, 200.0f}, 0.01f},
    };
    for (const Case& c : cases) {
        auto page = Page("Slider");
        page->TransitionStyle = c.style;
        // The two position styles start from the out position. The in position differs from it, so
        // a mix-up of the two would show.
        page->TransitionOutPosition = {300.0f, 200.0f};
        page->TransitionInPosition = {10.0f, 20.0f};
        page->dialog->SetExtents(-50.0f, -25.0f, 100.0f, 50.0f);
        page->SetDoTransition(true);
        page->TransitionIn(page->dialog.Get());
        EXPECT_EQ(page->dialog->Position(), c.start) << static_cast<int>(c.style);
        EXPECT_FLOAT_EQ(page->dialog->Scale(), c.scale) << static_cast<int>(c.style);
        // Ends this round's tween before its page goes and the next round makes another.
        engine::TweenEngine::KillTweensOf(page->dialog.Get());
    }
}

TEST_F(FUIPageTransitionTest, ClosingSlidesOutAndLeavesTheStackWhenTheTweenEnds) {
    auto below = Page("Below"), page = Page("Closer");
    page->TransitionStyle = Styles::Right;
    Hud().PushPage(below.Get(), false, false);
    Hud().PushPage(page.Get(), true, false);
    // Lets the slide in finish, so that closing starts from the dialog's resting place.
    StepInterface(20);
    page->TransitionOut();
    EXPECT_TRUE(page->TransitionOutInProgress);
    StepInterface(5);
    EXPECT_TRUE(Hud().PageOpen(page.Get()));
    EXPECT_NE(page->dialog->x(), 0.0f);
    StepInterface(15);
    EXPECT_FALSE(Hud().PageOpen(page.Get()));
    EXPECT_FALSE(page->On);
    EXPECT_EQ(Hud().TopPage(), below.Get());
}

TEST_F(FUIPageTransitionTest, WithoutAStyleAClosingPageStaysInTheStack) {
    auto page = Page("Stuck");
    page->TransitionStyle = Styles::None;
    Hud().PushPage(page.Get(), true, false);
    EXPECT_TRUE(page->TransitionInInProgress);
    page->TransitionOut();
    StepInterface(30);
    // Style None starts the progress flags but has no tween to complete them. After 30 frames the
    // page is still open and still marked as closing, so such a page must be removed through the
    // HUD.
    EXPECT_TRUE(Hud().PageOpen(page.Get()));
    EXPECT_TRUE(page->TransitionOutInProgress);
}

TEST_F(FUIPageTransitionTest, APushWithoutTransitionShowsTheDialogAsItIs) {
    auto page = Page("Plain");
    page->dialog->SetAlpha(0.5f);
    testing_support::CapturedLog log;
    Hud().PushPage(page.Get(), false, false);
    EXPECT_FALSE(page->TransitionInInProgress);
    EXPECT_FLOAT_EQ(page->dialog->Alpha(), 0.5f);
    // The push skipped the transition for that time only; the page is set to do transitions again
    // afterwards.
    EXPECT_TRUE(page->DoTransition());
    EXPECT_EQ(log.Problems(), 0u);

    // Off stage, the skipped transition says so.
    auto off = Page("Off");
    off->SetDoTransition(false);
    off->TransitionIn(off->dialog.Get());
    EXPECT_EQ(log.CountContaining("Page Off skipping TransitionIn, but it's not On."), 1u);
}

TEST_F(FUIPageTransitionTest, AForcedCompletionEndsTheTransitionAndTheTweenCompletesAgainLater) {
    struct Counting : TestPage {
        int completions = 0;
        using TestPage::TestPage;
        void OnCompleteTransitionIn(engine::TweenBase* tween) override {
            TestPage::OnCompleteTransitionIn(tween);
            ++completions;
        }
    };
    auto page = engine::Make<Counting>("Counting");
    Hud().PushPage(page.Get(), true, false);
    page->ForceTransitionComplete();
    EXPECT_FALSE(page->TransitionInInProgress);
    EXPECT_EQ(page->completions, 1);
    // Forcing completion leaves the tween running, and it reports its own end later. An override
    // of OnCompleteTransitionIn must therefore cope with a second call.
    StepInterface(20);
    EXPECT_EQ(page->completions, 2);
}

TEST_F(FUIPageTransitionTest, LetterboxBarsSlideInOnceAndOutOffThePage) {
    auto page = Page("Cinema");
    Hud().PushPage(page.Get(), false, false);
    page->AnimateLetterboxBars(true, true, -1.0f);
    ui2d::FNode* top = page->LetterboxTopBar();
    ASSERT_TRUE(top->OnStage());
    // Half the screen height is 375, so the bar starts 80 points beyond the top edge and comes to
    // rest 70 points inside it.
    EXPECT_FLOAT_EQ(top->y(), 375.0f + 80.0f);
    // As the first child, the bottom bar is drawn behind the page's other content.
    EXPECT_EQ(page->GetChildAt(0), page->LetterboxBottomBar());
    StepInterface(30);
    EXPECT_FLOAT_EQ(top->y(), 375.0f - 70.0f);
    EXPECT_FLOAT_EQ(page->LetterboxBottomBar()->y(), 75.0f - 375.0f);

    // A second slide in while they are shown does nothing.
    page->AnimateLetterboxBars(true, true, -1.0f);
    EXPECT_FLOAT_EQ(top->y(), 375.0f - 70.0f);

    page->AnimateLetterboxBars(false, true, 0.1f);
    // The slide out takes 0.1 seconds, about six frames, so ten see it through. The bars are then
    // taken off the page, not merely moved out of sight.
    StepInterface(10);
    EXPECT_FALSE(top->HasParent());
    EXPECT_FALSE(page->LetterboxBottomBar()->HasParent());
}

}  // namespace
}  // namespace hud_tests

namespace hud_tests {
namespace {

TEST_F(FUIPageTransitionTest, FloatingTextsPlayOutAndLeaveThePage) {
    auto page = Page("Score");
    Hud().PushPage(page.Get(), false, false);
    // Texts are counted against this number, as the page has children of its own.
    const int before = page->GetChildCount();
    page->FlyoffString("DefaultStyle", 24, "+5", engine::Color::White(), {0.0f, 0.0f}, {0.0f, 100.0f}, 2.0f, 0.1f);
    page->FlyoffString2("DefaultStyle", 24, "+1", engine::Color::White(), {50.0f, 0.0f}, "Coin.png",
                        engine::Color::White());
    ASSERT_EQ(page->GetChildCount(), before + 2);
    // Each call added one child, so this is the holder of the second text, the one with the
    // picture. It starts unseen and slanted, and is upright and fully visible after 45 frames.
    ui2d::FNode* holder = page->GetChildAt(before + 1);
    EXPECT_FLOAT_EQ(holder->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(holder->SkewX(), 40.0f);
    StepInterface(45);
    EXPECT_FLOAT_EQ(holder->SkewX(), 0.0f);
    EXPECT_FLOAT_EQ(holder->Alpha(), 1.0f);
    StepInterface(40);
    // By 85 frames both texts have removed themselves; the caller has nothing to clean up.
    EXPECT_EQ(page->GetChildCount(), before);
}

}  // namespace
}  // namespace hud_tests
