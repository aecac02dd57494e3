/*
 * Drives the interface with touches and mouse clicks that enter at the game's own input pump, and
 * checks that they come out as button releases and collider events. The fixture builds a driver, a
 * stage and one button; a test gives input to the game and then calls Step, which pumps that input
 * before the driver draws. Positions are window pixels from the bottom left, while nodes are
 * docked around the stage's centre, so the tests convert between the two.
 */
#include <gtest/gtest.h>

#include "support/Headless.h"
#include "support/TesseraFixture.h"
#include "ui2d/FDimNode.h"
#include "ui2d/FNodeTweens.h"
#include "ui2d/FScrollNode.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"
#include "ui2d/TouchFixture.h"

using engine::Make;
using engine::Vector2;

namespace {

/// Counts a button's releases.
class Releases final : public engine::Object {
public:
    int count = 0;
    void Released(ui2d::FUIButton*, ui2d::FTouch) { ++count; }
};

/// The game's own input pump and window, with the driver reading them: a finger, or the mouse that the engine
/// presents as finger 0, reaches the interface.
class TouchOnTheEngineTest : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        ui2d::RegisterNodeTweenProperties();
        mDriver = ui2d::Tessera::Create();
        mDriver->Init(testing_support::GameTesseraParams());
        mStage = Make<ui2d::FStage>("UI");
        mDriver->AddStage(mStage.Get());
        ui2d_tests::OfferCollidersTopFirst();
        mButton = Make<ui2d::FUIButton>("Go");
        mStage->AddChild(mButton.Get());
        // Centred 300 to the right of the middle at 200 by 100, the button covers pixels 867 to
        // 1067 across and 325 to 425 up, so the 30 pixel slide in the finger test stays on it.
        mButton->DockInside(mStage.Get(), ui2d::InnerDock::Center, 200, 100, 300, 0);
        mReleases = Make<Releases>();
        mButton->AddHandleRelease(mReleases.Get(), &Releases::Released);
        Step();
    }
    void TearDown() override {
        mButton = nullptr;
        mStage = nullptr;
        mReleases = nullptr;
        HeadlessFixture::TearDown();
    }
    void Step() {
        Game().Step();
        mDriver->Render();
    }

    /// The button's centre, in pixels from the bottom left of the 1334 x 750 window.
    static constexpr Vector2 cButtonPixel{667 + 300, 375};

    ui2d::Tessera* mDriver = nullptr;
    engine::Ref<ui2d::FStage> mStage;
    engine::Ref<ui2d::FUIButton> mButton;
    engine::Ref<Releases> mReleases;
};

TEST_F(TouchOnTheEngineTest, AFingerPressesAndReleasesAButton) {
    Game().TouchDown(7, cButtonPixel);
    Step();
    EXPECT_TRUE(mButton->Pressed());
    Game().TouchMove(7, cButtonPixel + Vector2(30, 0));
    Step();
    Game().TouchUp(7, cButtonPixel + Vector2(30, 0));
    Step();
    EXPECT_FALSE(mButton->Pressed());
    EXPECT_EQ(mReleases->count, 1);
}

TEST_F(TouchOnTheEngineTest, TheMouseIsOneFingerAndNotTwo) {
    Game().MouseDown(cButtonPixel);
    Step();
    Step();
    Game().MouseUp(cButtonPixel);
    Step();
    EXPECT_EQ(mReleases->count, 1);
    EXPECT_EQ(ui2d::Tessera::TouchManager()->PendingTouchCount(), 0u);
}

TEST_F(TouchOnTheEngineTest, AFingerTapsAnItemOfAListAndDragsTheList) {
    auto view = Make<ui2d::FScrollNode>("List");
    mStage->AddChild(view.Get());
    view->DockInside(mStage.Get(), ui2d::InnerDock::Center, 200, 100, -300, 0);
    auto content = Make<ui2d::FDimNode>("Items");
    view->AddChild(content.Get());
    content->DockInside(view.Get(), ui2d::InnerDock::Center, 200, 400);
    view->SetNodeToScroll(content.Get());
    auto item = Make<ui2d::FUICollider>("Item");
    item->SetSize(200, 100);
    // The content is 400 high in a view 100 high, so scrolled to the top it sits at 50 - 200 =
    // -150. That brings an item at 150 to the view's centre, right under cListPixel.
    item->SetPosition({0, 150});
    content->AddChild(item.Get());
    item->SetParentContainerCollider(view->Collider());
    auto log = Make<ui2d_tests::TouchLog>();
    log->Listen(*item);
    view->ScrollToTop();
    Step();

    constexpr Vector2 cListPixel{667 - 300, 375};
    Game().TouchDown(3, cListPixel);
    Step();
    Game().TouchUp(3, cListPixel);
    Step();
    EXPECT_EQ(log->Joined(), "press, release");

    Game().TouchDown(3, cListPixel);
    Step();
    // Four moves of 10 pixels, one a frame, add up to 40 and turn the press into a scroll: the
    // item hears a cancel, and the later lift brings it no second release.
    for (float dy = 10; dy <= 40; dy += 10) {
        Game().TouchMove(3, cListPixel + Vector2(0, dy));
        Step();
    }
    EXPECT_FLOAT_EQ(view->ScrollPosition().y, -150 + 40);
    Game().TouchUp(3, cListPixel + Vector2(0, 40));
    Step();
    EXPECT_EQ(log->Joined(), "press, release, press, cancel");
    view->Unparent();
}

}  // namespace
