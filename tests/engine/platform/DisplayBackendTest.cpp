/*
 * Opens the game's display hidden, checks its state and size, and closes it again, all on a video
 * driver that needs no screen.
 */
#include "engine/platform/DisplayBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Display.h"
#include "support/EngineFixture.h"

namespace {

using engine::DisplayBackend;

class DisplayBackendTest : public testing_support::EngineFixture {};

// The last argument of setenv is 0, so a driver already chosen in the environment is kept.
TEST_F(DisplayBackendTest, GameDisplayOpensOnAnInvisibleDriverOnlyWhenAskedFor) {
    // Tests ask for SDL's off-screen driver on purpose; the program never falls back on it by itself.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string reason;
    // Stops here with the reason if no screen is named, since opening the display would then tell
    // nothing more.
    ASSERT_TRUE(DisplayBackend::ScreenNamed(&reason)) << reason;

    DisplayBackend display = DisplayBackend::GameDisplay();
    ASSERT_TRUE(display.open({.width = 640, .height = 360, .fullscreen = false, .hidden = true}, &reason)) << reason;
    EXPECT_TRUE(display.isOpen());
    EXPECT_TRUE(engine::Display::IsOpen()) << "the renderer's display is the one opened";
    EXPECT_EQ(display.size(), engine::Vector2Int(640, 360));
    EXPECT_EQ(display.pacedRate(), 0.0) << "a hidden window does not wait for the screen, so the loop must";
    display.close();
    EXPECT_FALSE(display.isOpen());
}

}  // namespace
