#include "engine/platform/DisplayBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::DisplayBackend;

TEST(DisplayBackendTest, PlainWindowOpensOnAnInvisibleDriverOnlyWhenAskedFor) {
    // Tests ask for SDL's off-screen driver on purpose; the program never falls back on it by itself.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string reason;
    ASSERT_TRUE(DisplayBackend::ScreenNamed(&reason)) << reason;

    DisplayBackend window = DisplayBackend::PlainWindow();
    ASSERT_TRUE(window.open({.width = 640, .height = 360, .fullscreen = false, .hidden = true}, &reason)) << reason;
    EXPECT_TRUE(window.isOpen());
    EXPECT_EQ(window.size(), engine::Vector2Int(640, 360));
    EXPECT_TRUE(window.setMode(800, 450, false));
    EXPECT_EQ(window.size(), engine::Vector2Int(800, 450));
    EXPECT_EQ(window.pacedRate(), 0.0) << "a window that presents nothing does not hold the loop";
    EXPECT_EQ(DisplayBackend::VsyncRate(), 0.0) << "no GL context, no vertical sync";
    window.close();
    EXPECT_FALSE(window.isOpen());
}

}  // namespace
