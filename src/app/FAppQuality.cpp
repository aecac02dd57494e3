// Quality level and texture limit, chosen for the device's memory.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/FApp.h"
#include "core/FLog.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"

namespace game {

// Caps graphics quality on devices short of memory and tells whether the screen is physically
// small. Both the quality level and the texture limit rest on one memory check, which reads
// through this replaceable function pointer. The screen answer is worked out on first use and kept
// for later calls.
int (*FApp::SystemMemoryMB)() = &engine::Device::SystemMemoryMB;

bool FApp::MemoryIsAProblem(PerformanceQuality& perfQuality) {
    const int memory = SystemMemoryMB();
    // 0 is a device that does not say: it counts as having enough.
    if (memory > 0 && memory < cLowMemoryLimitMB) {
        core::FLog::Log(fmt::format("Low Memory Detected (below hard limit): {}", memory));
        perfQuality = PerformanceQuality::BelowHardLimit;
        return true;
    }
    perfQuality = PerformanceQuality::OK;
    return false;
}

void FApp::UpdateTextureQualityFromAvailMem() {
    PerformanceQuality quality = PerformanceQuality::NA;
    if (MemoryIsAProblem(quality)) engine::Screen::SetMasterTextureLimit(1);
}

void FApp::UpdateQualitySettings(int requestedLevel) {
    const int lastLevel = static_cast<int>(engine::Screen::QualityNames().size()) - 1;
    // With 6 names a request of 9 becomes 5 and -1 becomes 0. With no names lastLevel is -1, and
    // the inner max keeps the upper bound from dropping below the lower, which std::clamp does not
    // allow.
    int level = std::clamp(requestedLevel, 0, std::max(lastLevel, 0));
    PerformanceQuality quality = PerformanceQuality::NA;
    if (MemoryIsAProblem(quality)) {
        level = 0;
        const auto names = engine::Screen::QualityNames();
        core::FLog::Log(fmt::format("Override Quality[{}] = {}", 0, names.empty() ? "" : names[0]));
    }
    engine::Screen::SetQualityLevel(level);
    engine::Screen::SetAntiAliasing(0);
    // This checks the memory again, so a low device logs its warning twice per call.
    UpdateTextureQualityFromAvailMem();
}

bool FApp::CalculateOnMobileSmallScreen() {
    return IsSmallScreen(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::Dpi());
}

bool FApp::IsSmallScreen(int widthPixels, int heightPixels, float dotsPerInch) {
    // The negated test turns away NaN as well as zero and negative densities.
    if (!(dotsPerInch > 0.0f)) return false;
    const float width = static_cast<float>(widthPixels) / dotsPerInch;
    const float height = static_cast<float>(heightPixels) / dotsPerInch;
    return std::sqrt(width * width + height * height) < cSmallScreenDiagonalInches;
}

bool FApp::OnMobileSmallScreen() {
    if (!mOnMobileSmallScreen) mOnMobileSmallScreen = CalculateOnMobileSmallScreen();
    return *mOnMobileSmallScreen;
}

}  // namespace game
