/*
 * Checks the framed page: the size of its frame, the ways it closes, and its effect on the page
 * below and on the world. Showing it darkens the play page and pauses a world if there is one;
 * closing undoes both. A counting subclass tells whether a tap led to a close.
 */
#include <gtest/gtest.h>

#include "hud/FPageMeridian.h"
#include "hud/HudFixture.h"

namespace hud_tests {
namespace {

class TestFramedPage final : public game::FPageMeridian {
public:
    int closes = 0;
    // Counts and then passes on to the real close, so tests can check both the number of calls and
    // their effect.
    void ClosePage(std::string_view soundset) override {
        ++closes;
        FPageMeridian::ClosePage(soundset);
    }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    using FPageMeridian::FPageMeridian;
};

/// A framed page over the play page, on a screen of 1334 by 750 points.
class FPageMeridianTest : public HudFixture {
protected:
    // Only the play page is pushed here. The framed page waits for Show, so that a test can make a
    // world first and see it paused.
    void SetUp() override {
        HudFixture::SetUp();
        play = Page("Play");
        framed = engine::Make<TestFramedPage>("Inventory");
        Hud().PushPage(play.Get(), false, false);
    }
    void TearDown() override {
        play = nullptr;
        framed = nullptr;
        HudFixture::TearDown();
    }
    void Show() {
        Hud().PushPage(framed.Get(), false, false);
        StepInterface(1);
    }
    engine::Ref<TestPage> play;
    engine::Ref<TestFramedPage> framed;
};

TEST_F(FPageMeridianTest, TheFrameFillsMostOfTheScreenWithTheCloseButtonInItsCorner) {
    Show();
    const engine::Rect frame = framed->Background()->Extents();
    EXPECT_FLOAT_EQ(frame.width, 1334.0f * 0.9f);
    EXPECT_FLOAT_EQ(frame.height, 750.0f * 0.8f);
    // In numbers: 1334 * 0.9 - 64 = 1136.6 wide and 750 * 0.8 - 96 - 48 = 456 high.
    EXPECT_EQ(framed->ContentSize(), (engine::Vector2{1334.0f * 0.9f - 64.0f, 750.0f * 0.8f - 96.0f - 48.0f}));
    EXPECT_TRUE(play->Darkened());
    EXPECT_EQ(framed->TransitionStyle, game::FUIPage::TransitionStyles::Scale);
    EXPECT_FALSE(framed->Modal);
}

TEST_F(FPageMeridianTest, APressOutsideTheFrameClosesAtOnceAndOneInsideDoesNot) {
    TestWorld& world = MakeWorld();
    Show();
    EXPECT_TRUE(world.paused);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(framed->closes, 0);
    EXPECT_TRUE(Hud().PageOpen(framed.Get()));

    // A centred frame of 1200.6 by 600 reaches 600.3 and 300 from the middle, so this point lies
    // outside it, yet still on the screen, which reaches 667 and 375.
    Tap({640.0f, 360.0f});
    EXPECT_EQ(framed->closes, 1);
    EXPECT_FALSE(Hud().PageOpen(framed.Get()));
    EXPECT_FALSE(world.paused);
    EXPECT_EQ(world.unpauses, 1);
    EXPECT_FALSE(play->Darkened());
}

TEST_F(FPageMeridianTest, TheCloseButtonClosesAtOnce) {
    Show();
    const engine::Vector2 button = framed->CloseButton()->LocalToGlobal({0.0f, 0.0f});
    Tap(button);
    EXPECT_EQ(framed->closes, 1);
    EXPECT_FALSE(Hud().PageOpen(framed.Get()));
}

// With no world to pause or resume, showing and closing must still work, and must not make one.
TEST_F(FPageMeridianTest, WithoutAWorldShowingAndClosingChangesNoWorldState) {
    Show();
    Tap({640.0f, 360.0f});
    EXPECT_FALSE(Hud().PageOpen(framed.Get()));
    EXPECT_FALSE(game::FApp::World);
}

}  // namespace
}  // namespace hud_tests
