/*
 * Checks how the HUD passes key input, the back key and touches to its stacked pages, and how it
 * reads modifier keys. Pages write what reaches them to a shared journal, so the order of its
 * lines is the order of the walk. Touch tests instead put colliders on two pages and read a press
 * and release log for each. The two routes differ: a modal page ends the key walk but leaves the
 * pages below it open to touches.
 */
#include <gtest/gtest.h>

#include "app/FPlayerData.h"
#include "hud/HudFixture.h"
#include "support/CapturedLog.h"

namespace hud_tests {
namespace {

using FHUDInputTest = HudFixture;

TEST_F(FHUDInputTest, TheInputWalkStopsAtAModalPageOrAtTheFirstThatConsumes) {
    auto a = Page("A"), b = Page("B"), c = Page("C");
    // C is pushed last and so is on top; the walk runs from C down to A.
    for (auto* page : {a.Get(), b.Get(), c.Get()}) Hud().PushPage(page, false, false);
    int extra = 0;
    Hud().AddHandleInputEvent(this, "extra", [&extra](float) { ++extra; });
    // Added again under the same key, it is still one handler.
    Hud().AddHandleInputEvent(this, "extra", [&extra](float) { ++extra; });

    // Pushing may have written to the journal too, so it is emptied before each call whose lines
    // are compared.
    journal.clear();
    Hud().HandleInput(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"input C", "input B", "input A"}));

    c->Modal = true;
    journal.clear();
    Hud().HandleInput(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"input C"}));

    c->Modal = false;
    // A consuming page still gets the input itself: B is logged and A, below it, is not.
    b->consumeInput = true;
    journal.clear();
    Hud().HandleInput(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"input C", "input B"}));
    // Three HandleInput calls so far, one run each: the handler runs even when a page cuts the
    // walk short. Had the second registration added another handler, this would be 6.
    EXPECT_EQ(extra, 3);

    Hud().RemoveHandleInputEvent(this, "extra");
    Hud().HandleInput(0.0f);
    EXPECT_EQ(extra, 3);
}

TEST_F(FHUDInputTest, TheBackKeyGoesToTheTopPageWhenEscapeIsReleased) {
    // An empty stack ignores it.
    PressAndRelease(engine::Key::Escape);
    auto a = Page("A"), b = Page("B");
    Hud().PushPage(a.Get(), false, false);
    Hud().PushPage(b.Get(), false, false);
    journal.clear();

    KeyFrame(engine::Key::Escape, true);
    // KeyFrame also sends the ordinary input walk to the pages. Those lines are dropped so that
    // only a back call, if there were one, would remain after the press.
    std::erase_if(journal, [](const std::string& line) { return line.starts_with("input"); });
    EXPECT_TRUE(journal.empty());
    KeyFrame(engine::Key::Escape, false);
    std::erase_if(journal, [](const std::string& line) { return line.starts_with("input"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"back B"}));
}

TEST_F(FHUDInputTest, TheKeypadPeriodLogsThePlayersNewThings) {
    game::FApp::PlayerData = std::make_unique<game::FPlayerData>();
    game::FApp::PlayerData->SetNewThing("Sword", true);
    game::FApp::PlayerData->SetNewThing("Map", true);
    testing_support::CapturedLog log;
    // The period of the main rows is not the keypad's.
    PressAndRelease(engine::Key::Period);
    EXPECT_EQ(log.CountContaining("New Things :"), 0u);
    PressAndRelease(engine::Key::KeypadPeriod);
    // Sword was set before Map, yet Map is listed first, so the log does not follow the order of
    // setting. Each name ends its own line.
    EXPECT_EQ(log.CountContaining("New Things :\nMap\nSword\n"), 1u);
    // PlayerData is static and would otherwise outlive this test.
    game::FApp::PlayerData.reset();
}

TEST_F(FHUDInputTest, ModifierKeysReadTheHeldKeys) {
    // Keys are fed between BeginFrame and EndFrame, and the held state is read after the frame is
    // closed. Right shift answers for shift in general but not for left shift.
    engine::Input::BeginFrame();
    engine::Input::FeedKey(engine::Key::RightShift, true, false);
    engine::Input::FeedKey(engine::Key::LeftControl, true, false);
    engine::Input::EndFrame();
    EXPECT_TRUE(game::FHUD::IsShiftDown());
    EXPECT_TRUE(game::FHUD::IsRightShiftDown());
    EXPECT_FALSE(game::FHUD::IsLeftShiftDown());
    EXPECT_TRUE(game::FHUD::IsControlDown());
    EXPECT_FALSE(game::FHUD::IsAltDown());
    EXPECT_FALSE(game::FHUD::IsCommandDown());
    EXPECT_TRUE(game::FHUD::IsMultiSelectModifierDown());
}

TEST_F(FHUDInputTest, EitherCommandKeyAloneSelectsMany) {
    for (engine::Key command : {engine::Key::LeftCommand, engine::Key::RightCommand}) {
        engine::Input::BeginFrame();
        engine::Input::FeedKey(command, true, false);
        engine::Input::EndFrame();
        EXPECT_TRUE(game::FHUD::IsCommandDown());
        EXPECT_FALSE(game::FHUD::IsShiftDown() || game::FHUD::IsControlDown());
        EXPECT_TRUE(game::FHUD::IsMultiSelectModifierDown());
        // The key is let go before the next round, so the right command key is tested with the
        // left one no longer held.
        engine::Input::BeginFrame();
        engine::Input::FeedKey(command, false, false);
        engine::Input::EndFrame();
        EXPECT_FALSE(game::FHUD::IsCommandDown());
    }
}

/// Two pages, each with a collider at the screen centre, as a dialog over a menu.
class FHUDTouchTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        below = Page("Below");
        above = Page("Above");
        belowButton = ColliderOnStage("BelowButton", {0.0f, 0.0f}, {100.0f, 100.0f}, below.Get());
        aboveButton = ColliderOnStage("AboveButton", {300.0f, 0.0f}, {100.0f, 100.0f}, above.Get());
        belowLog = engine::Make<ui2d_tests::TouchLog>();
        aboveLog = engine::Make<ui2d_tests::TouchLog>();
        belowLog->Listen(*belowButton);
        aboveLog->Listen(*aboveButton);
        Hud().PushPage(below.Get(), false, false);
        Hud().PushPage(above.Get(), false, false);
        above->Modal = true;
    }
    // Drops the test's own references to pages, colliders and logs before the base fixture takes
    // the HUD down.
    void TearDown() override {
        below = above = nullptr;
        belowButton = aboveButton = nullptr;
        belowLog = aboveLog = nullptr;
        HudFixture::TearDown();
    }
    engine::Ref<TestPage> below, above;
    engine::Ref<ui2d::FUICollider> belowButton, aboveButton;
    engine::Ref<ui2d_tests::TouchLog> belowLog, aboveLog;
};

TEST_F(FHUDTouchTest, TouchesReachPagesBelowAModalPageUnlessItCoversThem) {
    Tap({300.0f, 0.0f});
    EXPECT_EQ(aboveLog->Joined(), "press, release");
    // Modal filters keys, not touches.
    Tap({0.0f, 0.0f});
    EXPECT_EQ(belowLog->Joined(), "press, release");

    // A full-screen collider made early on the top page takes what its own widgets leave.
    auto cover = engine::Make<ui2d::FUICollider>("Cover", false);
    cover->SetSize(1334.0f, 750.0f);
    // Index 0 is drawn first and so offered a touch last within the page. The tap at 300 still
    // reaches AboveButton, while the one at the centre ends at the cover and adds nothing to the
    // lower log.
    above->AddChildAtIndex(cover.Get(), 0);
    Tap({0.0f, 0.0f});
    Tap({300.0f, 0.0f});
    EXPECT_EQ(belowLog->Joined(), "press, release");
    EXPECT_EQ(aboveLog->Joined(), "press, release, press, release");
}

TEST_F(FHUDTouchTest, TheOfferOrderIsTopPageFirstAndWithinAPageLastDrawnFirst) {
    auto child = ColliderOnStage("Child", {0.0f, 0.0f}, {10.0f, 10.0f}, aboveButton.Get());
    auto later = ColliderOnStage("Later", {0.0f, 0.0f}, {10.0f, 10.0f}, above.Get());
    ui2d::FTouchManager::ReceiverList list;
    Hud().GetOrderedList(list);
    std::vector<std::string> names;
    for (const auto& link : list) names.push_back(link->SingleTouchableNode()->Name);
    // Later was added to the page after AboveButton and Child sits inside AboveButton, so the
    // drawing order is AboveButton, Child, Later. The offer order is its reverse, followed by the
    // lower page.
    EXPECT_EQ(names, (std::vector<std::string>{"ColliderLater", "ColliderChild", "ColliderAboveButton",
                                               "ColliderBelowButton"}));

    std::vector<ui2d::ITouchReceiver*> plain;
    // This list holds one page's receivers in drawing order, first drawn first, the opposite of
    // GetOrderedList.
    game::FHUD::RecursiveNodeDepthList(above.Get(), plain);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain.front()->SingleTouchableNode()->Name, "ColliderAboveButton");
    EXPECT_EQ(plain.back()->SingleTouchableNode()->Name, "ColliderLater");
}

}  // namespace
}  // namespace hud_tests
