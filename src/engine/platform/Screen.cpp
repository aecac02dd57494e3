/*
 * Answers for the open display through `DisplayBackend`, and from the stored request while none is
 * open. Density and refresh rate come from SDL's first display instead, with a fallback when SDL's
 * video part is not running.
 */
#include "engine/platform/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, 4> cQualityNames{"Low", "Medium", "High", "Highest"};

// The backend's functions may be unset; `size` is tested here because `Width` and `Height` call it
// straight after.
bool DisplayOpen() {
    const DisplayBackend& display = DisplayBackend::Current();
    return display.isOpen && display.isOpen() && display.size;
}

bool VideoRunning() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

int Screen::Width() {
    return DisplayOpen() ? DisplayBackend::Current().size().x : sRequest.width;
}

int Screen::Height() {
    return DisplayOpen() ? DisplayBackend::Current().size().y : sRequest.height;
}

bool Screen::SetResolution(int width, int height, bool fullscreen) {
    if (width < 1 || height < 1) return false;
    const DisplayBackend& display = DisplayBackend::Current();
    // An open display must accept the change first, so a refusal leaves the request as it was.
    // With none open, the size is just recorded.
    if (DisplayOpen() && !(display.setMode && display.setMode(width, height, fullscreen))) return false;
    sRequest.width = width;
    sRequest.height = height;
    sRequest.fullscreen = fullscreen;
    return true;
}

std::span<const std::string_view> Screen::QualityNames() {
    return cQualityNames;
}

void Screen::SetQualityLevel(int level) {
    // With four names, 7 becomes 3 and -1 becomes 0.
    sQualityLevel = std::clamp(level, 0, static_cast<int>(cQualityNames.size()) - 1);
}

float Screen::Dpi() {
    float dpi = 0.0f;
    if (VideoRunning() && SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) return dpi;
    return cDefaultDpi;
}

int Screen::RefreshRate() {
    SDL_DisplayMode mode{};
    if (VideoRunning() && SDL_GetCurrentDisplayMode(0, &mode) == 0) return mode.refresh_rate;
    return 0;
}

void Screen::Reset() {
    sRequest = {};
    sTargetFrameRate = cDefaultFrameRate;
    sQualityLevel = cDefaultQuality;
    sMasterTextureLimit = 0;
    sAntiAliasing = 0;
}

}  // namespace engine
