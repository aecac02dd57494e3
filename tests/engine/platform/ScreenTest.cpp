/*
 * Checks Screen against a fake display whose callbacks read the fixture's fields, so a test opens
 * the display or makes it refuse a mode by setting a bool. Screen and the backend are state shared
 * between tests, so the fixture sets both up afresh and puts them back afterwards.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include "engine/platform/DisplayBackend.h"

namespace {

using engine::Screen;

/// A display whose size follows the modes it is asked for, unless it refuses them.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        engine::DisplayBackend backend;
        backend.isOpen = [this] { return mOpen; };
        backend.size = [this] { return mSize; };
        backend.setMode = [this](int width, int height, bool) {
            if (mRefuse) return false;
            mSize = {width, height};
            return true;
        };
        engine::DisplayBackend::Set(std::move(backend));
    }
    void TearDown() override {
        // The fake's callbacks hold a pointer to this fixture, so it must be replaced before the
        // fixture is destroyed.
        engine::DisplayBackend::Set(engine::DisplayBackend::GameDisplay());
        Screen::Reset();
    }

    bool mOpen = false;
    bool mRefuse = false;
    engine::Vector2Int mSize{2668, 1500};
};

TEST_F(ScreenTest, SizeIsTheDisplaysOnceOpen) {
    // Until the display opens, the requested size is reported; from then on the display's own,
    // here twice as large.
    Screen::SetRequested({.width = 1334, .height = 750, .fullscreen = false, .hidden = false});
    EXPECT_EQ(Screen::Width(), 1334);
    mOpen = true;
    EXPECT_EQ(Screen::Width(), 2668) << "drawable pixels, which a dense screen doubles";
    EXPECT_EQ(Screen::Height(), 1500);
}

TEST_F(ScreenTest, ResolutionChangesOnlyWhenTheDisplayTakesIt) {
    mOpen = true;
    EXPECT_TRUE(Screen::SetResolution(1920, 1080, true));
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_TRUE(Screen::FullScreen());
    mRefuse = true;
    EXPECT_FALSE(Screen::SetResolution(800, 600, false));
    // The refused call asked for a window, so a full screen that still holds shows that a refusal
    // leaves the state alone.
    EXPECT_TRUE(Screen::FullScreen());
    EXPECT_FALSE(Screen::SetResolution(0, 600, false));
}

TEST_F(ScreenTest, FrameRateAndQualityStayInRange) {
    EXPECT_EQ(Screen::TargetFrameRate(), Screen::cDefaultFrameRate);
    Screen::SetTargetFrameRate(30);
    EXPECT_EQ(Screen::TargetFrameRate(), 30);
    // A negative rate brings back the default, whereas a quality level out of range is moved to
    // the nearest valid index.
    Screen::SetTargetFrameRate(-1);
    EXPECT_EQ(Screen::TargetFrameRate(), Screen::cDefaultFrameRate);

    const int highest = static_cast<int>(Screen::QualityNames().size()) - 1;
    Screen::SetQualityLevel(99);
    EXPECT_EQ(Screen::QualityLevel(), highest);
    Screen::SetQualityLevel(-3);
    EXPECT_EQ(Screen::QualityLevel(), 0);
    EXPECT_GT(Screen::Dpi(), 0.0f);
}

}  // namespace
