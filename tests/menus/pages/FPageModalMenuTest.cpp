/*
 * Runs a modal menu page on the HUD's page stack and checks how its box scales in and out, which
 * keys and taps reach it, and how it fits the screen. The fixture keeps a page with a logged
 * button underneath, so a touch that leaks through shows up in the log. SetUp lays the menu out
 * but does not push it; each test does that, mostly through Open, which steps the interface until
 * the box stands at full scale.
 */
#include <gtest/gtest.h>

#include "hud/HudFixture.h"
#include "menus/pages/FPageModalMenu.h"

namespace hud_tests {
namespace {

/// A menu of the shared shape whose Escape and outside tap close it with its box animation, as the options page.
class TestMenu final : public game::FPageModalMenu {
public:
    int escapes = 0;
    int taps = 0;

protected:
    // The constructor is protected, so engine::Make needs this friendship to build the menu.
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit TestMenu(std::string name)
        : FPageModalMenu(std::move(name), {"DialogPause", "Options", {600.0f, 700.0f}, {500.0f, 72.0f}, true}) {}
    void TapOutside() override {
        // Counted before the transition starts, so a second call would show in the tally even if
        // TransitionOut ignored it.
        ++taps;
        TransitionOut();
    }
    void EscapeAction() override {
        ++escapes;
        TransitionOut();
    }
};

class FPageModalMenuTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        below = Page("Below");
        belowButton = ColliderOnStage("BelowButton", {500.0f, 0.0f}, {100.0f, 100.0f}, below.Get());
        belowLog = engine::Make<ui2d_tests::TouchLog>();
        belowLog->Listen(*belowButton);
        menu = engine::Make<TestMenu>("PagePregameOptions");
        menu->LayoutPage();
        Hud().PushPage(below.Get(), false, false);
    }
    void TearDown() override {
        below = nullptr;
        belowButton = nullptr;
        belowLog = nullptr;
        menu = nullptr;
        HudFixture::TearDown();
    }
    void Open() {
        Hud().PushPage(menu.Get(), true, false);
        StepInterface(20);
    }
    engine::Ref<TestPage> below;
    engine::Ref<ui2d::FUICollider> belowButton;
    engine::Ref<ui2d_tests::TouchLog> belowLog;
    engine::Ref<TestMenu> menu;
};

TEST_F(FPageModalMenuTest, TheBoxScalesInCentredOverDarkenedPages) {
    Hud().PushPage(menu.Get(), true, false);
    EXPECT_FLOAT_EQ(menu->Dialog()->Scale(), 0.0f);
    StepInterface(20);
    EXPECT_FLOAT_EQ(menu->Dialog()->Scale(), 1.0f);
    EXPECT_TRUE(below->Darkened());
    EXPECT_EQ(menu->Box()->Extents(), (engine::Rect{-300.0f, -350.0f, 600.0f, 700.0f}));
    EXPECT_EQ(menu->TitleText()->Color(), game::FPageModalMenu::cTitleColor);
}

TEST_F(FPageModalMenuTest, EscapeClosesOnceThoughItComesAgainWhileTheBoxScalesOut) {
    Open();
    KeyFrame(engine::Key::Escape, true);
    KeyFrame(engine::Key::Escape, false);
    // A fresh press, since the key was released in between. The box is still scaling out, so the
    // count must stay at 1.
    KeyFrame(engine::Key::Escape, true);
    EXPECT_EQ(menu->escapes, 1);
    EXPECT_TRUE(menu->TransitionOutInProgress);
    StepInterface(20);
    EXPECT_FALSE(Hud().PageOpen(menu.Get()));
    EXPECT_EQ(menu->escapes, 1);
}

TEST_F(FPageModalMenuTest, KeysActOnlyForTheTopPage) {
    Open();
    auto over = Page("Over");
    Hud().PushPage(over.Get(), false, false);
    KeyFrame(engine::Key::Escape, true);
    EXPECT_EQ(menu->escapes, 0);
}

TEST_F(FPageModalMenuTest, ATapOutsideTheBoxReachesThePageAndNothingBelowIt) {
    Open();
    Tap({0.0f, 0.0f});
    EXPECT_EQ(menu->taps, 0);
    // The box spans x from -300 to 300, so this point lies outside it, where the button below was
    // placed. The second tap comes while the box scales out, and neither page may count it.
    Tap({500.0f, 0.0f});
    Tap({500.0f, 0.0f});
    EXPECT_EQ(menu->taps, 1);
    EXPECT_EQ(belowLog->Joined(), "");
}

TEST_F(FPageModalMenuTest, AScaleOutCutShortByEmptyingTheStackNeverCompletesLater) {
    Open();
    menu->TransitionOut();
    // Three steps leave the scale-out unfinished. If its completion outlived the emptied stack, it
    // would close the reopened menu within the thirty steps below.
    StepInterface(3);
    Hud().RemoveAllUIPages();
    Hud().PushPage(menu.Get(), true, false);
    StepInterface(30);
    EXPECT_TRUE(Hud().PageOpen(menu.Get()));
    EXPECT_FLOAT_EQ(menu->Dialog()->Scale(), 1.0f);
}

TEST_F(FPageModalMenuTest, OnAnotherScreenSizeTheBoxKeepsItsSizeAndTheColliderCoversTheScreen) {
    Open();
    // Only the collider follows the new size; the box stays 600 by 700 around the centre.
    Platform().pixelSize = {1024.0f, 768.0f};
    StepInterface(2);
    EXPECT_EQ(menu->Box()->Extents(), (engine::Rect{-300.0f, -350.0f, 600.0f, 700.0f}));
    const engine::Rect covered = menu->Collider()->Extents();
    EXPECT_EQ(covered.width, ui2d::Tessera::Screen()->Width);
    EXPECT_EQ(covered.height, ui2d::Tessera::Screen()->Height);
}

}  // namespace
}  // namespace hud_tests
