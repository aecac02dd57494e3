/*
 * Turns the platform's pixel size and orientation into the interface's size in points. The
 * calculation has a fixed order: the orientation decides which side is the width, the short side
 * picks the resolution level, and the level together with the pixel size gives the display scale.
 * The scales and the resource suffix go into Tessera's static values, which other code reads
 * without going through the screen object. Update polls the platform, repeats the chain when
 * something changed and raises the signals afterwards, so listeners see the new sizes.
 */
#include "ui2d/FScreen.h"

#include <cmath>

#include <fmt/format.h>

#include "core/FAssert.h"
#include "core/FLog.h"
#include "ui2d/Tessera.h"

namespace ui2d {

namespace {
/// Single-precision closeness, as the widescreen test needs it.
bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude. The tiny floor matters when both
    // values are zero, because the comparison is strict.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8.0f);
}
}  // namespace

TesseraParams::TesseraParams(bool supportsLandscapeLeft, bool supportsLandscapeRight, bool supportsPortrait,
                             bool supportsPortraitFlipped, ScreenOrientation defaultSupportedOrientation)
    : DefaultSupportedOrientation(defaultSupportedOrientation),
      SupportsLandscapeLeft(supportsLandscapeLeft),
      SupportsLandscapeRight(supportsLandscapeRight),
      SupportsPortrait(supportsPortrait),
      SupportsPortraitFlipped(supportsPortraitFlipped) {
    // The default has to be a supported orientation because FScreen falls back on it without
    // testing it again.
    const bool supported =
        (defaultSupportedOrientation == ScreenOrientation::LandscapeLeft && supportsLandscapeLeft) ||
        (defaultSupportedOrientation == ScreenOrientation::LandscapeRight && supportsLandscapeRight) ||
        (defaultSupportedOrientation == ScreenOrientation::Portrait && supportsPortrait) ||
        (defaultSupportedOrientation == ScreenOrientation::PortraitFlipped && supportsPortraitFlipped);
    core::FAssert::That(supported, "defaultSupportedOrientation not supported!  Bad programmer!");
}

FResolutionLevel& TesseraParams::AddResolutionLevel(float maxLength, float displayScale, float resourceScale,
                                                    std::string resourceSuffix) {
    // GetResolutionLevel relies on this ascending order to stop at the first fit. The returned
    // reference holds only until another level is added, since inserting may move the elements.
    auto it = std::find_if(ResLevels.begin(), ResLevels.end(),
                           [maxLength](const FResolutionLevel& level) { return level.MaxLength > maxLength; });
    return *ResLevels.insert(it, FResolutionLevel{maxLength, displayScale, resourceScale, std::move(resourceSuffix)});
}

const FResolutionLevel* TesseraParams::GetResolutionLevel(float length) const {
    if (ResLevels.empty()) {
        core::FAssert::Fail("You must add at least one FResolutionLevel");
        return nullptr;
    }
    // With levels 320, 640 and 1536, a length of 640 gets the 640 level, 641 gets 1536, and 2000
    // also gets 1536 as the largest there is.
    for (const auto& level : ResLevels)
        if (level.MaxLength >= length) return &level;
    return &ResLevels.back();
}

FScreen::FScreen(const TesseraParams& params, ITesseraPlatform& platform)
    : mPlatform(platform), mTesseraParams(params) {
    // The orientation must be settled before the pixel sizes are calculated, because IsLandscape
    // reads it there. A device held in an unsupported orientation starts in the default one.
    ScreenOrientation orientation = GetScreenOrientationFromDevice(true);
    if (!IsOrientationSupported(orientation)) orientation = params.DefaultSupportedOrientation;
    mCurrentOrientation = mLastSeenOrientation = orientation;
    CalculatePixelSizes();
    CalculateResolutionLevel();
    CalculateDisplayScale();
    mOriginX = params.Origin.x;
    mOriginY = params.Origin.y;
    LogStartUp();
    // Makes the first Update record the pixel size as its baseline instead of taking it for a
    // change from zero.
    mDidJustResize = true;
}

void FScreen::LogStartUp() const {
    core::FLog::KilnLog(fmt::format("Tessera: Display scale is {}", Tessera::DisplayScale));
    core::FLog::KilnLog(fmt::format("Tessera: Resource scale is {}", Tessera::ResourceScale));
    core::FLog::KilnLog("Tessera: Resource suffix is " + Tessera::ResourceSuffix);
    core::FLog::KilnLog(fmt::format("FScreen: Screen size in pixels is ({}px,{}px)", PixelWidth, PixelHeight));
    core::FLog::KilnLog(fmt::format("FScreen: Screen size in points is ({},{})", Width, Height));
    core::FLog::KilnLog(fmt::format("FScreen: Origin=({}, {}), Origin is at ({},{})", mOriginX, mOriginY,
                                    mOriginX * Width, mOriginY * Height));
    core::FLog::KilnLog(fmt::format("FScreen: Current Orientation is {}", OrientationName(mCurrentOrientation)));
}

std::string_view FScreen::OrientationName(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitFlipped: return "PortraitFlipped";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        default: return "Unknown";
    }
}

bool FScreen::IsOrientationSupported(ScreenOrientation orientation) const {
    switch (orientation) {
        case ScreenOrientation::Portrait: return mTesseraParams.SupportsPortrait;
        case ScreenOrientation::PortraitFlipped: return mTesseraParams.SupportsPortraitFlipped;
        case ScreenOrientation::LandscapeLeft: return mTesseraParams.SupportsLandscapeLeft;
        case ScreenOrientation::LandscapeRight: return mTesseraParams.SupportsLandscapeRight;
        // Unknown counts as unsupported, so it can never become the current orientation through
        // SwitchOrientation.
        default: return false;
    }
}

bool FScreen::IsLandscape() const {
    return mCurrentOrientation == ScreenOrientation::LandscapeLeft ||
           mCurrentOrientation == ScreenOrientation::LandscapeRight;
}

bool FScreen::IsWidescreen() const {
    if (mScreenShortLength <= 0.0f) return false;
    const float ratio = mScreenLongLength / mScreenShortLength;
    // A 16:10 screen, such as 1280 by 800, has a ratio of exactly 1.6 and counts as wide even if
    // the division rounds slightly below the constant.
    return ratio > cWidescreenRatio || Approximately(ratio, cWidescreenRatio);
}

bool FScreen::WithinScreen(float x, float y, float errorFactor) const {
    // Coordinates run from 0 to the full size, not from the origin. The margin is a fraction of
    // each side: with Width 1000 and errorFactor 0.1, x may lie from -100 to 1100.
    return -Width * errorFactor <= x && x <= Width + Width * errorFactor && -Height * errorFactor <= y &&
           y <= Height + Height * errorFactor;
}

void FScreen::SetOriginX(float value) {
    if (value == mOriginX) return;
    mOriginX = value;
    Tessera::UpdateCameraPosition();
}

void FScreen::SetOriginY(float value) {
    if (value == mOriginY) return;
    mOriginY = value;
    Tessera::UpdateCameraPosition();
}

ScreenOrientation FScreen::GetScreenOrientationFromDevice(bool guessFromResolution) const {
    const ScreenOrientation device = mPlatform.DeviceOrientation();
    switch (device) {
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight:
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitFlipped: return device;
        default: break;
    }
    // The device can report something other than the four orientations. Without permission to
    // guess, the caller gets Unknown.
    if (!guessFromResolution) return ScreenOrientation::Unknown;
    const engine::Vector2 pixels = mPlatform.PixelSize();
    const ScreenOrientation engineOrientation = mPlatform.EngineOrientation();
    // The shape of the screen decides between portrait and landscape, and the engine's orientation
    // only tells which way round it is. A square screen counts as landscape.
    if (pixels.y > pixels.x)
        return engineOrientation == ScreenOrientation::PortraitFlipped ? ScreenOrientation::PortraitFlipped
                                                                       : ScreenOrientation::Portrait;
    return engineOrientation == ScreenOrientation::LandscapeRight ? ScreenOrientation::LandscapeRight
                                                                  : ScreenOrientation::LandscapeLeft;
}

void FScreen::CalculatePixelSizes() {
    const engine::Vector2 pixels = mPlatform.PixelSize();
    // Sorting the sides first makes the result independent of the order in which the platform
    // reports them: 1080 by 1920 in landscape still gives a width of 1920.
    mScreenLongLength = std::max(pixels.x, pixels.y);
    mScreenShortLength = std::min(pixels.x, pixels.y);
    PixelWidth = IsLandscape() ? mScreenLongLength : mScreenShortLength;
    PixelHeight = IsLandscape() ? mScreenShortLength : mScreenLongLength;
}

void FScreen::CalculateResolutionLevel() {
    const FResolutionLevel* level = mTesseraParams.GetResolutionLevel(mScreenShortLength);
    // When no level exists, the previous one stays in force, or the default-constructed one at
    // start-up.
    if (level) mResLevel = *level;
    Tessera::ResourceSuffix = mResLevel.ResourceSuffix;
    Tessera::ResourceScale = mResLevel.ResourceScale;
    Tessera::ResourceScaleInverse = mResLevel.ResourceScale > 0.0f ? 1.0f / mResLevel.ResourceScale : 1.0f;
}

void FScreen::CalculateDisplayScale() {
    float factor = 1.0f;
    // A window of no size or a level of no length would make the scale zero or infinite: keep the level's own.
    if (mTesseraParams.ShouldLerpToNearestResolutionLevel && PixelHeight > 0.0f && mResLevel.MaxLength > 0.0f) {
        // Takes the height of the largest 16:9 area that fits the screen, so a narrower screen is
        // scaled by its width. With MaxLength 768 and a level scale of 1, 1920 by 1080 gives 1080
        // / 768 = 1.40625 and about 1365 by 768 points; 1024 by 768 gives 576 / 768 = 0.75 and
        // about 1365 by 1024 points.
        const float referenceHeight =
            PixelWidth / PixelHeight >= cDesignAspect ? PixelHeight : PixelWidth / cDesignAspect;
        factor = referenceHeight / mResLevel.MaxLength;
    }
    Tessera::DisplayScale = factor * mResLevel.DisplayScale;
    // Written as a negated comparison so that NaN is caught as well as zero and negative scales.
    // The division below depends on it.
    if (!(Tessera::DisplayScale > 0.0f) || !std::isfinite(Tessera::DisplayScale)) {
        // A level of no scale would make every point infinitely large: one pixel per point instead.
        core::FLog::Error(fmt::format("FScreen: unusable display scale {}; using 1", Tessera::DisplayScale));
        Tessera::DisplayScale = 1.0f;
    }
    Tessera::DisplayScaleInverse = 1.0f / Tessera::DisplayScale;
    Width = PixelWidth * Tessera::DisplayScaleInverse;
    Height = PixelHeight * Tessera::DisplayScaleInverse;
    HalfWidth = Width / 2;
    HalfHeight = Height / 2;
}

void FScreen::Update() {
    const ScreenOrientation orientation = GetScreenOrientationFromDevice(true);
    // A successful switch sets mDidJustResize, so the block below only stores the new size and the
    // resize signal is not raised twice for one rotation.
    if (orientation != mLastSeenOrientation) SwitchOrientation(orientation);
    const engine::Vector2 pixels = mPlatform.PixelSize();
    if (mDidJustResize) {
        mDidJustResize = false;
        mOldWidth = pixels.x;
        mOldHeight = pixels.y;
        return;
    }
    if (pixels.x == mOldWidth && pixels.y == mOldHeight) return;
    mOldWidth = pixels.x;
    mOldHeight = pixels.y;
    // A window is held to 16:9 by its width: 1280 asks for 720, and 1000 asks for 563, rounded up
    // from 562.5. The size stored above is the one before this request, so a granted height that
    // differs is handled as one more change; the same width then gives the same height and the
    // process settles.
    if (!mPlatform.IsFullScreen()) {
        const int width = static_cast<int>(pixels.x);
        const int height = static_cast<int>(std::ceil(pixels.x * cWindowHeightPerWidth));
        core::FLog::KilnLog(fmt::format("FORCE: Setting height to {} given width of {}", height, width));
        mPlatform.SetWindowedResolution(width, height);
    }
    UpdateScreenDimensions();
    mSignalResize.Raise();
}

void FScreen::SwitchOrientation(ScreenOrientation newOrientation) {
    // Nothing is stored for an unsupported orientation, so the screen keeps its layout and Update
    // asks again on the next frame.
    if (!IsOrientationSupported(newOrientation)) return;
    core::FLog::KilnLog(fmt::format("FScreen::SwitchOrientation: Current={}, newOrientation={}",
                                    OrientationName(mCurrentOrientation), OrientationName(newOrientation)));
    mCurrentOrientation = mLastSeenOrientation = newOrientation;
    UpdateScreenDimensions();
    // Both signals come after the dimensions are updated, and orientation listeners run before
    // resize listeners.
    mSignalOrientationChange.Raise();
    mSignalResize.Raise();
    mDidJustResize = true;
}

void FScreen::UpdateScreenDimensions() {
    CalculatePixelSizes();
    CalculateResolutionLevel();
    CalculateDisplayScale();
    Tessera::UpdateCameraPosition();
}

}  // namespace ui2d
