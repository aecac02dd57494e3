#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Frame.h"
#include "engine/render/Display.h"
#include "support/RenderFixture.h"

namespace {

using engine::Display;
using testing_support::PixelNear;

class DisplayTest : public testing_support::RenderFixture {};

TEST_F(DisplayTest, EachFrameDrawsTheCamerasAndKeepsThePictureReadable) {
    MakeCamera({1, 0, 0, 1});
    ASSERT_TRUE(engine::Frame::GetHooks().render);
    StepFrames(1);
    EXPECT_TRUE(PixelNear(testing_support::CaptureScreen(), 10, 10, {255, 0, 0, 255})) << "after it was shown";

    auto shot = Display::Capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Size(), Display::Size());
    EXPECT_EQ(shot->GetPixel(63, 47), (engine::Color32{255, 0, 0, 255}));
    // Outside the screen reads transparent black.
    EXPECT_EQ(Display::ReadPixels({62, 0, 4, 1})[3], (engine::Color32{0, 0, 0, 0}));
}

TEST_F(DisplayTest, AResizeIsReportedAndDrawnAtTheNewSize) {
    MakeCamera({0, 0, 1, 1});
    engine::Vector2Int reported{0, 0};
    Display::Resized().Add(&reported, "resize", [&](engine::Vector2Int size) { reported = size; });
    Display::SetWindowSize(80, 60);
    EXPECT_EQ(Display::Size(), engine::Vector2Int(80, 60));
    EXPECT_EQ(reported, engine::Vector2Int(80, 60));
    StepFrames(1);
    EXPECT_TRUE(PixelNear(testing_support::CaptureScreen(), 79, 59, {0, 0, 255, 255}));
    Display::Resized().Remove(&reported, "resize");
}

TEST_F(DisplayTest, ClosedTheEngineDrawsNothingAndTexturesStillWork) {
    Display::Close();
    EXPECT_FALSE(Display::IsOpen());
    EXPECT_FALSE(engine::Frame::GetHooks().render);
    MakeCamera();
    auto texture = SolidTexture({1, 2, 3, 255});
    EXPECT_EQ(texture->Bind(), 0u);
    StepFrames(1);
    EXPECT_EQ(texture->GetPixel(0, 0), (engine::Color32{1, 2, 3, 255}));

    // Opened again, the same texture is sent to the new context.
    engine::DisplayOptions options;
    options.width = cWidth;
    options.height = cHeight;
    options.hidden = true;
    std::string error;
    ASSERT_TRUE(Display::Open(options, &error)) << error;
    MakeSprite(texture.Get(), {32, 24}, {8, 8});
    EXPECT_TRUE(PixelNear(RenderAndCapture(), 32, 24, {1, 2, 3, 255}));
}

}  // namespace

namespace {

class DisplayWithoutVideoTest : public testing_support::EngineFixture {};

TEST_F(DisplayWithoutVideoTest, NoVideoGivesAClearErrorAndLeavesTheEngineHeadless) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before ? before : "";
    ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_FALSE(Display::Open({}, &error));
    if (before)
        ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Display::IsOpen());
    EXPECT_FALSE(engine::Frame::GetHooks().render);
}

}  // namespace
