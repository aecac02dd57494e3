/*
 * Draws a loading canvas on the test display and probes the captured pixels for its background,
 * progress bar and text. The fixture gives the canvas known colours, and Draw() steps a frame,
 * renders the cameras and reads the screen. Bar() turns the canvas's own bar rectangle into screen
 * pixels, so the probes follow the layout instead of repeating its numbers. Text is found by
 * counting bright pixels, not by comparing glyphs.
 */
#include "engine/render/canvas/PlainCanvas.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "support/PixelCapture.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::PlainCanvas;
using testing_support::Pixels;

// These match the float colours set in SetUp: 0.25 * 255 = 63.75, which rounds to 64.
constexpr Color32 cBackground{0, 0, 64, 255};
constexpr Color32 cTrack{64, 64, 64, 255};
constexpr Color32 cFill{255, 0, 0, 255};

/// A canvas on the test display.
class PlainCanvasTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        auto object = GameObject::Create("LoadingCanvas");
        canvas = object->AddComponent<PlainCanvas>();
        canvas->SetBackgroundColor(Color(0, 0, 0.25f, 1));
        canvas->SetBarColors(Color(0.25f, 0.25f, 0.25f, 1), Color(1, 0, 0, 1));
    }
    Pixels Draw() {
        StepFrames(1);
        engine::Camera::RenderAll();
        return testing_support::CaptureScreen();
    }
    // Screen pixels of the bar, counted from the bottom left.
    engine::Rect Bar() const {
        // BarRect() measures from the middle of the screen. Adding half the width and height moves
        // the origin to the bottom left, where captured pixels are counted from: an x of 0 becomes
        // cWidth / 2.
        engine::Rect bar = PlainCanvas::BarRect({cWidth, cHeight});
        bar.x += cWidth / 2;
        bar.y += cHeight / 2;
        return bar;
    }
    // Pixels that white text lights past half: nothing else on the canvas has both red and green.
    static int CountLit(const Pixels& pixels, int x0, int y0, int x1, int y1) {
        // The red fill passes the limit in red but has no green, and the grey track reaches 64 in
        // both, so neither is counted as text.
        constexpr int cHalf = 128;
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += pixels.At(x, y).r > cHalf && pixels.At(x, y).g > cHalf;
        return count;
    }

    PlainCanvas* canvas = nullptr;
};

TEST_F(PlainCanvasTest, TheBarFillsWithProgressOverTheBackground) {
    canvas->SetProgress(0.25f);
    Pixels pixels = Draw();
    const engine::Rect bar = Bar();
    const int y = static_cast<int>(bar.y + bar.height / 2);
    EXPECT_TRUE(testing_support::PixelNear(pixels, 2, 2, cBackground));
    EXPECT_TRUE(testing_support::PixelNear(pixels, static_cast<int>(bar.x) + 2, y, cFill));
    // At a quarter of progress the fill ends at a quarter of the bar's width. The probes stand two
    // pixels to either side of that edge, so rounding the edge to a whole pixel does not upset
    // them.
    EXPECT_TRUE(testing_support::PixelNear(pixels, static_cast<int>(bar.x + bar.width * 0.25f) - 2, y, cFill));
    EXPECT_TRUE(testing_support::PixelNear(pixels, static_cast<int>(bar.x + bar.width * 0.25f) + 2, y, cTrack));
    EXPECT_TRUE(testing_support::PixelNear(pixels, static_cast<int>(bar.XMax()) - 2, y, cTrack));
    EXPECT_TRUE(
        testing_support::PixelNear(pixels, static_cast<int>(bar.x) + 2, static_cast<int>(bar.YMax()) + 1, cBackground));

    // Progress beyond the range is held at 1, and the bar is then filled up to its right end.
    canvas->SetProgress(7.0f);
    EXPECT_EQ(canvas->Progress(), 1.0f);
    pixels = Draw();
    EXPECT_TRUE(testing_support::PixelNear(pixels, static_cast<int>(bar.XMax()) - 2, y, cFill));
}

TEST_F(PlainCanvasTest, OneLineOfTextIsCentredAboveTheBar) {
    canvas->SetText("Loading");
    const Pixels pixels = Draw();
    const engine::Rect bar = Bar();
    // Strongly lit pixels only appear above the bar, and spread evenly either side of the middle.
    const int top = static_cast<int>(bar.YMax());
    EXPECT_EQ(CountLit(pixels, 0, 0, cWidth, top), 0);
    const int left = CountLit(pixels, 0, top, cWidth / 2, cHeight);
    const int right = CountLit(pixels, cWidth / 2, top, cWidth, cHeight);
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    // The halves may differ by up to half, because the letters on the left and right do not have
    // the same amount of ink. The minimum counts above keep a nearly empty half from passing.
    EXPECT_NEAR(static_cast<float>(left) / static_cast<float>(right), 1.0f, 0.5f);

    canvas->SetText("");
    const Pixels cleared = Draw();
    EXPECT_EQ(CountLit(cleared, 0, top, cWidth, cHeight), 0);
}

}  // namespace
