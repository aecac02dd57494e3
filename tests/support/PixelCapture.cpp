/*
 * Reads pictures back from the display or a render texture into `Pixels`, then compares their
 * colours within a tolerance per channel or writes them out as PNG files. CaptureFrame borrows the
 * engine's present hook while its step runs, because the picture has to be read before the frame
 * is shown. Both PixelsNear and PixelNear judge a pixel through ColorsNear.
 */
#include "support/PixelCapture.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/Frame.h"
#include "engine/render/Display.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"

namespace testing_support {

Pixels CaptureScreen() {
    const engine::Vector2Int size = engine::Display::Size();
    return {size.x, size.y, engine::Display::ReadPixels({0, 0, size.x, size.y})};
}

Pixels CaptureFrame(const std::function<void()>& step) {
    std::function<void()>& present = engine::Frame::GetHooks().present;
    // A copy, because `present` refers to the hook itself: calling that from inside the wrapper
    // would call the wrapper again.
    const std::function<void()> show = present;
    Pixels frame;
    // Each frame shown overwrites the last picture, so the final one is returned; a step that
    // shows no frame gives an empty 0x0 picture.
    present = [&] {
        frame = CaptureScreen();
        if (show) show();
    };
    step();
    present = show;
    return frame;
}

Pixels CaptureTarget(engine::RenderTexture& target) {
    return {target.Width(), target.Height(), target.ReadPixels({0, 0, target.Width(), target.Height()})};
}

int PixelsNear(const Pixels& pixels, engine::Color32 colour, int x0, int y0, int x1, int y1, int tolerance) {
    int count = 0;
    // The rectangle must lie inside the picture, since At does not check its indices. An empty
    // range counts 0.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (ColorsNear(pixels.At(x, y), colour, tolerance)) ++count;
    return count;
}

bool ColorsNear(engine::Color32 actual, engine::Color32 expected, int tolerance) {
    // The limit is inclusive: with tolerance 3, an expected 100 accepts 97 to 103.
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
           near(actual.a, expected.a);
}

::testing::AssertionResult PixelNear(const Pixels& pixels, int x, int y, engine::Color32 expected, int tolerance) {
    // Tested before At, which would read a wrong pixel: in a 64 wide picture (64, 0) has index 64,
    // the start of row 1.
    if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height)
        return ::testing::AssertionFailure()
               << fmt::format("({}, {}) is outside the {}x{} picture", x, y, pixels.width, pixels.height);
    const engine::Color32 actual = pixels.At(x, y);
    if (ColorsNear(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fmt::format("pixel ({}, {}) is ({}, {}, {}, {}), expected ({}, {}, {}, {})",
                                                        x, y, actual.r, actual.g, actual.b, actual.a, expected.r,
                                                        expected.g, expected.b, expected.a);
}

std::filesystem::path SavePng(const Pixels& pixels, std::string_view name) {
    const std::filesystem::path folder = std::filesystem::current_path() / "test-output";
    std::filesystem::create_directories(folder);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.data.size() * 4);
    for (const auto& c : pixels.data) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    const auto png = engine::ImageCodec::EncodePng(pixels.width, pixels.height, rgba);
    const std::filesystem::path path = folder / fmt::format("{}.png", name);
    // The temporary stream closes at the end of this statement, so the file is written out before
    // the path is returned. A second picture of the same name replaces the first.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path;
}

}  // namespace testing_support
