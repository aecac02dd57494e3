#include "engine/platform/DisplayBackend.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

SDL_Window* sPlainWindow = nullptr;

bool OpenPlainWindow(const WindowRequest& request, std::string* error) {
    if (sPlainWindow) return true;
    if (!DisplayBackend::ScreenNamed(error)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    if (!DisplayBackend::VideoDriverShows(error)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (request.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (request.hidden) flags |= SDL_WINDOW_HIDDEN;
    sPlainWindow = SDL_CreateWindow("Meridian", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, request.width,
                                    request.height, flags);
    if (!sPlainWindow) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

void ClosePlainWindow() {
    if (!sPlainWindow) return;
    SDL_DestroyWindow(sPlainWindow);
    sPlainWindow = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2Int PlainWindowSize() {
    Vector2Int size{0, 0};
    if (sPlainWindow) SDL_GetWindowSizeInPixels(sPlainWindow, &size.x, &size.y);
    return size;
}

bool SetPlainWindowMode(int width, int height, bool fullscreen) {
    if (!sPlainWindow) return false;
    if (SDL_SetWindowFullscreen(sPlainWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    if (!fullscreen) SDL_SetWindowSize(sPlainWindow, width, height);
    return true;
}

}  // namespace

bool DisplayBackend::ScreenNamed(std::string* reason) {
    if (std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    if (reason) *reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

bool DisplayBackend::VideoDriverShows(std::string* reason) {
    const char* driver = SDL_GetCurrentVideoDriver();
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
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0) return 0.0;
    // An adaptive interval (-1) still waits for the refresh whenever the frame is on time.
    return static_cast<double>(mode.refresh_rate) / std::abs(interval);
}

DisplayBackend& DisplayBackend::Current() {
    static DisplayBackend backend = PlainWindow();
    return backend;
}

void DisplayBackend::Set(DisplayBackend backend) {
    Current() = std::move(backend);
}

DisplayBackend DisplayBackend::PlainWindow() {
    DisplayBackend backend;
    backend.open = OpenPlainWindow;
    backend.close = ClosePlainWindow;
    backend.isOpen = [] { return sPlainWindow != nullptr; };
    backend.size = PlainWindowSize;
    backend.setMode = SetPlainWindowMode;
    // Nothing is presented, so nothing holds the loop but its own sleep.
    backend.pacedRate = [] { return 0.0; };
    return backend;
}

}  // namespace engine
