#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class RenderTexture;
}

namespace testing_support {

/// A picture read back from the screen or a render target, rows from the bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<engine::Color32> data;

    engine::Color32 At(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
};

/// What the window's buffer holds now: the cameras' drawing since the frame was last shown.
Pixels CaptureScreen();
/// Runs `step`, which runs whole frames, and returns the last frame that it drew, read back before that frame was
/// shown, as a screenshot is taken.
Pixels CaptureFrame(const std::function<void()>& step);
Pixels CaptureTarget(engine::RenderTexture& target);

/// Each channel within `tolerance` of the expected one.
bool ColorsNear(engine::Color32 actual, engine::Color32 expected, int tolerance);
/// How many pixels of the rectangle [x0, x1) by [y0, y1) lie within `tolerance` of the colour.
int PixelsNear(const Pixels& pixels, engine::Color32 colour, int x0, int y0, int x1, int y1, int tolerance = 40);
::testing::AssertionResult PixelNear(const Pixels& pixels, int x, int y, engine::Color32 expected, int tolerance = 3);
/// Saves the picture as a PNG under the build's test-output folder, for looking at; returns the path.
std::filesystem::path SavePng(const Pixels& pixels, std::string_view name);

}  // namespace testing_support
