/*
 * Checks the error banner: how long it stays up, how a second error affects it and where it lies
 * on the stage. TurnOnError both sets the text and opens the page, and RunFor turns seconds into
 * fixed frames to move its timer on. One banner made in SetUp serves the whole test, so showing it
 * again uses the same object.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "hud/HudFixture.h"
#include "menus/pages/FPageGenericError.h"
#include "menus/pages/PageStageFixture.h"

namespace hud_tests {
namespace {

using game::FPageGenericError;
using menus_tests::OnStage;

class FPageGenericErrorTest : public HudFixture {
protected:
    /// Frames of the fixed length for that long, as a running game has them.
    void RunFor(double seconds) { StepFrames(static_cast<int>(seconds / engine::Time::cFixedDelta + 0.5)); }
    void SetUp() override {
        HudFixture::SetUp();
        banner = engine::Make<FPageGenericError>();
    }
    void TearDown() override {
        banner = nullptr;
        HudFixture::TearDown();
    }
    engine::Ref<FPageGenericError> banner;
};

TEST_F(FPageGenericErrorTest, ALaterErrorReplacesTheTextAndRestartsTheTwoSeconds) {
    auto below = Page("Below");
    Hud().PushPage(below.Get(), false, false);
    banner->TurnOnError("No network");
    EXPECT_EQ(banner->Name, "GenericError");
    ASSERT_EQ(Hud().TopPage(), banner.Get());
    EXPECT_FALSE(banner->Modal);
    RunFor(1.5);
    banner->TurnOnError("Still no network");
    EXPECT_EQ(banner->ErrorLabel()->Text(), "Still no network");
    // That is 3.3 s after the first error but only 1.8 s after the second, so the banner stays up
    // only if its time was restarted. Another 0.3 s makes 2.1 and closes it.
    RunFor(1.8);
    EXPECT_TRUE(Hud().PageOpen(banner.Get()));
    RunFor(0.3);
    EXPECT_FALSE(Hud().PageOpen(banner.Get()));
    EXPECT_FLOAT_EQ(banner->ErrorTimer(), 0.0f);
    EXPECT_EQ(StackNames(), "Below");

    // Made once, shown again.
    banner->TurnOnError("Again");
    EXPECT_TRUE(Hud().PageOpen(banner.Get()));
}

TEST_F(FPageGenericErrorTest, TheBandIsHalfTheScreenWideAlongTheBottom) {
    banner->TurnOnError("Lost");
    StepOne();
    const engine::Rect band = OnStage(*banner->ErrorBackground());
    // Half of the stage's 1334, resting on its lower edge at -375. The label is 4 smaller than the
    // band in both directions.
    EXPECT_FLOAT_EQ(band.width, 667.0f);
    EXPECT_FLOAT_EQ(band.height, 96.0f);
    EXPECT_FLOAT_EQ(band.y, -375.0f);
    const engine::Rect label = OnStage(*banner->ErrorLabel());
    EXPECT_FLOAT_EQ(label.width, 663.0f);
    EXPECT_FLOAT_EQ(label.height, 92.0f);
}

TEST_F(FPageGenericErrorTest, ThePageAboveTheBannerDoesNotKeepItUp) {
    banner->TurnOnError("Lost");
    auto above = Page("Above");
    Hud().PushPage(above.Get(), false, false);
    // The banner's two seconds must run out while another page covers it, leaving that page alone
    // on the stack.
    RunFor(2.5);
    EXPECT_EQ(StackNames(), "Above");
}

}  // namespace
}  // namespace hud_tests
