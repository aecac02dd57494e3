/*
 * Exercises the static helpers for buttons, colours, screen metrics, medals and punch tweens, and
 * the HUD's rain, with a real HUD running on the test stage. Helpers that build or compute
 * something are called and read back at once. Touches and tweens work over time, so those tests
 * put their node on the stage and step frames before reading it. Colour names live in static
 * state, which the fixture empties after each test.
 */
#include <gtest/gtest.h>

#include "anim/actions/FEntityActionContainer.h"
#include "hud/FUI.h"
#include "hud/HudFixture.h"
#include "menus/widgets/FUIToggleButton.h"
#include "ui2d/FColorNames.h"
#include "ui2d/FLogLines.h"
#include "ui2d/FNodeStack.h"
#include "ui2d/FUtil.h"

namespace hud_tests {
namespace {

class FUITest : public HudFixture {
protected:
    void TearDown() override {
        ui2d::FColorNames::Clear();
        HudFixture::TearDown();
    }
};

TEST_F(FUITest, StandardButtonsAreNamedByTheirIdAndShowItWithoutAText) {
    // No string has this id, so the label falls back to the id itself. The two forms join the
    // prefix differently, with an underscore here and a dot in the second.
    const auto first = game::FUI::Buttons::AllocateStandardButton("NoSuchText", [](ui2d::FUIButton*, ui2d::FTouch) {});
    const auto second = game::FUI::Buttons::AllocateStandardButton2("NoSuchText", {});
    EXPECT_EQ(first->Name, "Button_NoSuchText");
    EXPECT_EQ(second->Name, "Button.NoSuchText");
    ASSERT_NE(first->Label(), nullptr);
    EXPECT_EQ(first->Label()->Text(), "NoSuchText");
    EXPECT_EQ(first->FocusBackgroundSprite, "UIBox001.png");
    EXPECT_TRUE(second->FocusBackgroundSprite.empty());
}

TEST_F(FUITest, AToggleButtonStartsAsAskedAndFlipsAtEachRelease) {
    int releases = 0;
    auto toggle = game::FUI::Buttons::AllocateToggleButton("NoSuchToggle", false, 30.0f, -8.0f,
                                                           [&releases](ui2d::FUIButton*, ui2d::FTouch) { ++releases; });
    EXPECT_EQ(toggle->Name, "Button_NoSuchToggle");
    ASSERT_NE(toggle->Label(), nullptr);
    EXPECT_EQ(toggle->Label()->Text(), "NoSuchToggle");
    EXPECT_FALSE(toggle->Checked());
    ASSERT_NE(toggle->ForegroundUnchecked(), nullptr);

    auto page = Page("Options");
    toggle->SetParent(page.Get());
    // The page's centre is the stage's origin, so the tap at {0, 0} lands on the toggle.
    toggle->DockInside(page.Get(), ui2d::InnerDock::Center, 80.0f, 80.0f);
    Hud().PushPage(page.Get(), false, false);
    StepOne();
    Tap({0.0f, 0.0f});
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(toggle->Checked());
}

TEST_F(FUITest, AStandardButtonWithoutAnActionIsReportedAndAStackNeedsBoth) {
    FLogLines log;
    game::FUI::Buttons::AllocateStandardButton("Play", {});
    EXPECT_EQ(log.CountContaining("AllocateStandardButton() called with null onRelease parameter!  Button will have "
                                  "no action!"),
              1u);
    // Both messages must come from this one call, so the check of the button may not return before
    // the stack is checked too.
    game::FUI::Buttons::LayoutAndStackButton(nullptr, nullptr);
    EXPECT_EQ(log.CountContaining("LayoutButtonAndStack called with null button!"), 1u);
    EXPECT_EQ(log.CountContaining("LayoutButtonAndStack called with null addToStack!"), 1u);
}

TEST_F(FUITest, TheButtonColourIsTheTitleColourAsFirstSeenWhileTheSecondFormReadsItNow) {
    ui2d::FColorNames::Set("UITitle", "102030");
    const engine::Color first = game::FUI::Buttons::ButtonForegroundColor();
    ui2d::FColorNames::Set("UITitle", "405060");
    // Compared with what the first call returned and not with 102030, because an earlier call in
    // the same process may already have fixed the colour.
    EXPECT_EQ(game::FUI::Buttons::ButtonForegroundColor(), first);
    EXPECT_EQ(game::FUI::Colors::UITitle(), ui2d::FColorNames::Get("UITitle"));
    const auto now = game::FUI::Buttons::AllocateStandardButton2("Play", {});
    EXPECT_EQ(now->ForegroundColorNormal, ui2d::FColorNames::Get("UITitle"));
}

TEST_F(FUITest, LetterboxMetricsFollowTheScreen) {
    // The screen is 750 high and a letterbox 150, so the two of them leave 450.
    EXPECT_FLOAT_EQ(game::FUI::Screens::ScreenHeightMinusLetterboxes(), 750.0f - 300.0f);
    EXPECT_EQ(game::FUI::Screens::LetterboxSize(), (engine::Vector2{1334.0f, 150.0f}));
}

TEST_F(FUITest, PunchesSplitTheirTimeOverTwoTweensEach) {
    auto node = engine::Make<ui2d::FNode>("Heart");
    Stage().AddChild(node.Get());
    auto* punch = dynamic_cast<anim::FEntityActionContainer*>(
        game::FHUD::CreateAndAddPunchScaleAction(node.Get(), 0.5f, 1.0f, 2));
    ASSERT_NE(punch, nullptr);
    // Two punches of two tweens make four, and the one second shared among them gives 1.0 / 4 =
    // 0.25 each.
    ASSERT_EQ(punch->Children().size(), 4u);
    for (const auto& tween : punch->Children()) EXPECT_FLOAT_EQ(static_cast<float>(tween->Duration()), 0.25f);
    StepInterface(10);
    EXPECT_GT(node->Scale(), 1.0f);
    StepInterface(60);
    EXPECT_FLOAT_EQ(node->Scale(), 1.0f);

    auto* none = dynamic_cast<anim::FEntityActionContainer*>(
        game::FHUD::CreateAndAddPunchPositionAction(node.Get(), 5.0f, 1.0f, 0));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Children().empty());
}

TEST_F(FUITest, RankAndRarityTables) {
    // Icon numbers run one ahead of the rank, so 4 gives Rank05, while 5 gives Rank01 again.
    EXPECT_EQ(game::FHUD::GetRankMedalIcon(0), "Rank01.png");
    EXPECT_EQ(game::FHUD::GetRankMedalIcon(5), "Rank01.png");
    EXPECT_EQ(game::FHUD::GetRankMedalIcon(4), "Rank05.png");
    EXPECT_EQ(game::FHUD::GetRankMedalColor(7), ui2d::FUtil::ColorFromHex("888888"));
    EXPECT_EQ(game::FHUD::GetRarityColor(3), ui2d::FUtil::ColorFromHex("dc57fb"));
    // With the origin at the centre the edges lie at 1334 / 2 = 667 and 750 / 2 = 375. A point
    // exactly on the edge still counts as on screen.
    EXPECT_TRUE(game::FHUD::IsOnScreen({667.0f, -375.0f}));
    EXPECT_FALSE(game::FHUD::IsOnScreen({667.5f, 0.0f}));
}

TEST_F(FUITest, RainIsMadeOnceUntilStopped) {
    ui2d::FNode* rain = Hud().MakeItRain(0.0f, true);
    EXPECT_EQ(Hud().MakeItRain(0.0f, true), rain);
    EXPECT_FLOAT_EQ(rain->y(), 375.0f);
    EXPECT_EQ(rain->Parent(), &Stage());
    Hud().StopRain();
    // The node is read after the stop, so it has to outlive its removal from the stage.
    EXPECT_FALSE(rain->HasParent());
    EXPECT_NE(Hud().MakeItRain(0.0f, false), rain);
    Hud().StopRain();
}

}  // namespace
}  // namespace hud_tests
