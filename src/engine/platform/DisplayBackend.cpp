/*
 * Decides whether SDL has a real screen to draw on and builds the set of functions through which
 * the game's Display is driven. Opening checks the environment first, then opens the display, and
 * only then asks which driver SDL chose. One shared backend is made on first use and can be
 * replaced whole.
 */
#include "engine/platform/DisplayBackend.h"

#include "engine/render/Display.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string_view>

namespace engine {

bool DisplayBackend::ScreenNamed(std::string* reason) {
    if (std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    if (reason) *reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

bool DisplayBackend::VideoDriverShows(std::string* reason) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver asked for through SDL_VIDEODRIVER is accepted even when it is an invisible one.
    if (!driver || std::getenv("SDL_VIDEODRIVER")) return true;
    const std::string_view name(driver);
    if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
    if (reason) *reason = fmt::format("SDL found no screen, only its '{}' driver", name);
    return false;
}

double DisplayBackend::VsyncRate() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GL_GetCurrentContext() == nullptr) return 0.0;
    const int interval = SDL_GL_GetSwapInterval();
    if (interval == 0) return 0.0;
    SDL_DisplayMode mode{};
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    // Without a usable window index the first display's rate is taken.
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0) return 0.0;
    // An adaptive interval (-1) still waits for the refresh whenever the frame is on time.
    return static_cast<double>(mode.refresh_rate) / std::abs(interval);
}

DisplayBackend& DisplayBackend::Current() {
    static DisplayBackend backend = GameDisplay();
    return backend;
}

void DisplayBackend::Set(DisplayBackend backend) {
    // Replaces the object in place, so references from Current() see the new functions.
    Current() = std::move(backend);
}

DisplayBackend DisplayBackend::GameDisplay() {
    DisplayBackend backend;
    backend.open = [](const DisplayOptions& options, std::string* error) {
        if (!ScreenNamed(error)) return false;
        if (!Display::Open(options, error)) return false;
        if (VideoDriverShows(error)) return true;
        // The display is already open here, so it is closed again before the failure is returned.
        Display::Close();
        return false;
    };
    backend.close = [] {
        Display::ReleaseSharedResources();
        Display::Close();
    };
    backend.isOpen = &Display::IsOpen;
    backend.size = &Display::Size;
    backend.setMode = [](int width, int height, bool fullscreen) {
        Display::SetFullscreen(fullscreen);
        // The size matters only for a window, and is set after full screen has been left. The
        // result tells whether the full-screen state was reached, not whether the size was.
        if (!fullscreen) Display::SetWindowSize(width, height);
        return Display::IsFullscreen() == fullscreen;
    };
    backend.pacedRate = &VsyncRate;
    return backend;
}

}  // namespace engine
