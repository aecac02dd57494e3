#pragma once

#include <span>
#include <string_view>

#include "engine/platform/DisplayBackend.h"

namespace engine {

/// The screen the game plays on: its resolution in pixels, full screen, the frame rate the main loop holds, the
/// chosen quality level and the dots per inch.
class Screen {
public:
    static constexpr int cDefaultFrameRate = 60;
    /// What a desktop screen is taken to have when it does not say.
    static constexpr float cDefaultDpi = 96.0f;
    /// "High": what a desktop can afford.
    static constexpr int cDefaultQuality = 2;

    /// Drawable pixels of the open display, or of the requested window while none is open.
    static int Width();
    static int Height();
    static bool FullScreen() { return sRequest.fullscreen; }
    /// Asks the display for a new size or full screen; false when it cannot change.
    static bool SetResolution(int width, int height, bool fullscreen);
    /// The window the application asks for (or asked for) at start.
    static const DisplayOptions& Requested() { return sRequest; }
    static void SetRequested(const DisplayOptions& request) { sRequest = request; }

    /// Frames per second; zero or less means the default.
    static int TargetFrameRate() { return sTargetFrameRate; }
    static void SetTargetFrameRate(int rate) { sTargetFrameRate = rate > 0 ? rate : cDefaultFrameRate; }

    static std::span<const std::string_view> QualityNames();
    static int QualityLevel() { return sQualityLevel; }
    /// Clamped to the named levels.
    static void SetQualityLevel(int level);

    /// How far textures are to be reduced: 0 full resolution, 1 half. Recorded for the texture loaders, which
    /// do not reduce anything yet.
    static int MasterTextureLimit() { return sMasterTextureLimit; }
    static void SetMasterTextureLimit(int limit) { sMasterTextureLimit = limit < 0 ? 0 : limit; }
    /// Anti-aliasing samples asked for; 0 is off.
    static int AntiAliasing() { return sAntiAliasing; }
    static void SetAntiAliasing(int samples) { sAntiAliasing = samples < 0 ? 0 : samples; }

    static float Dpi();
    /// Refresh rate of the screen in Hz, 0 when unknown.
    static int RefreshRate();

    static void Reset();

private:
    static inline DisplayOptions sRequest;
    static inline int sTargetFrameRate = cDefaultFrameRate;
    static inline int sQualityLevel = cDefaultQuality;
    static inline int sMasterTextureLimit = 0;
    static inline int sAntiAliasing = 0;
};

}  // namespace engine
