/*
 * Drives the display through whole frames and checks their order: render, read back at the end of
 * the frame, then present, with the first and last run through the hooks of Frame::GetHooks.
 * Further tests resize, close and reopen the window and check that the size, the hooks and the
 * textures follow. Hooks, handlers and environment variables outlive a test's locals, so the tests
 * put back what they change.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Frame.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "support/RenderFixture.h"

namespace {

using engine::Display;
using testing_support::PixelNear;

class DisplayTest : public testing_support::RenderFixture {};

// Both pointers refer to the caller's locals, which must stay alive until the task has resumed and
// finished.
engine::Task ReadAtTheEndOfTheFrame(std::vector<engine::Color32>* pixels, std::vector<std::string>* order) {
    co_await engine::WaitEndOfFrame{};
    *pixels = Display::ReadPixels({0, 0, Display::Size().x, Display::Size().y});
    order->push_back("read");
}

TEST_F(DisplayTest, EachFrameIsReadableAtItsEndAndShownAfterwards) {
    engine::Camera* camera = MakeCamera({1, 0, 0, 1});
    ASSERT_TRUE(engine::Frame::GetHooks().render);
    ASSERT_TRUE(engine::Frame::GetHooks().present);
    auto reader = engine::GameObject::Create("Reader");
    std::vector<engine::Color32> read;
    std::vector<std::string> order;
    engine::StartTask(reader.Get(), ReadAtTheEndOfTheFrame(&read, &order));
    std::function<void()>& present = engine::Frame::GetHooks().present;
    // The wrapper needs this copy of the original hook: present is a reference to the hook itself,
    // so calling it from the wrapper would recurse without end.
    const std::function<void()> show = present;
    present = [&] {
        order.push_back("shown");
        show();
    };
    StepFrames(1);
    // Put back before the test ends, because the wrapper holds references to order and show, which
    // are locals.
    present = show;
    EXPECT_EQ(order, (std::vector<std::string>{"read", "shown"}));
    ASSERT_EQ(read.size(), static_cast<std::size_t>(cWidth * cHeight));
    // Pixels come row by row, so this is column 10 of row 10.
    EXPECT_EQ(read[10 * cWidth + 10], (engine::Color32{255, 0, 0, 255}));

    // The next frame's drawing replaces the one shown.
    camera->SetBackgroundColor({0, 1, 0, 1});
    EXPECT_TRUE(PixelNear(testing_support::CaptureFrame([&] { StepFrames(1); }), 10, 10, {0, 255, 0, 255}));
    // A camera drawn between frames is readable at once, as a texture too.
    camera->SetBackgroundColor({0, 0, 1, 0.5f});
    camera->Render();
    auto shot = Display::Capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Size(), Display::Size());
    // Pixel (63, 47) is the last of the 64 by 48 screen. An alpha of 0.5 is 127.5 in bytes, hence
    // the tolerance of 1.
    EXPECT_TRUE(testing_support::ColorsNear(shot->GetPixel(63, 47), {0, 0, 255, 128}, 1))
        << "the window's buffer keeps alpha";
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
    EXPECT_TRUE(PixelNear(testing_support::CaptureFrame([&] { StepFrames(1); }), 79, 59, {0, 0, 255, 255}));
    // The handler writes to a local by reference, so it must be gone before the test returns.
    Display::Resized().Remove(&reported, "resize");
}

TEST_F(DisplayTest, ClosedTheEngineDrawsNothingAndTexturesStillWork) {
    Display::Close();
    EXPECT_FALSE(Display::IsOpen());
    EXPECT_FALSE(engine::Frame::GetHooks().render);
    MakeCamera();
    auto texture = SolidTexture({1, 2, 3, 255});
    // With the display closed there is no context to upload to, and Bind gives 0.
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
    // Copied because the text getenv points to may change or vanish once setenv is called.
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
