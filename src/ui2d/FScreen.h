#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Signal.h"
#include "ui2d/ITesseraPlatform.h"

namespace ui2d {

/// One resolution level: the art and the display scale for screens whose short side is at most MaxLength pixels.
struct FResolutionLevel {
    float MaxLength = 0.0f;
    float DisplayScale = 1.0f;
    float ResourceScale = 1.0f;
    std::string ResourceSuffix;
};

/// The interface's start-up parameters: supported orientations, resolution levels, where the origin lies.
class TesseraParams {
public:
    TesseraParams(bool supportsLandscapeLeft, bool supportsLandscapeRight, bool supportsPortrait,
                  bool supportsPortraitFlipped, ScreenOrientation defaultSupportedOrientation);

    /// Inserts the level in ascending MaxLength, after levels of equal length.
    FResolutionLevel& AddResolutionLevel(float maxLength, float displayScale, float resourceScale,
                                         std::string resourceSuffix);
    /// The first level serving the length, else the largest; null (with an assertion) when there is none.
    const FResolutionLevel* GetResolutionLevel(float length) const;

    ScreenOrientation DefaultSupportedOrientation;
    std::vector<FResolutionLevel> ResLevels;
    engine::Vector2 Origin{0.5f, 0.5f};
    bool SupportsLandscapeLeft;
    bool SupportsLandscapeRight;
    bool SupportsPortrait;
    bool SupportsPortraitFlipped;
    engine::Color BackgroundColor = engine::Color::Black();
    bool ShouldLerpToNearestResolutionLevel = true;
};

/// The screen as the interface sees it: its size in points and pixels, the display scale that relates them, the
/// orientation, and the signals raised when they change.
class FScreen {
public:
    static constexpr float cWidescreenRatio = 1.6f;
    static constexpr float cDesignAspect = 16.0f / 9.0f;
    static constexpr float cWindowHeightPerWidth = 0.5625f;

    FScreen(const TesseraParams& params, ITesseraPlatform& platform);
    FScreen(const FScreen&) = delete;
    FScreen& operator=(const FScreen&) = delete;

    /// Once per frame: follows orientation and size changes.
    void Update();
    void ForceResize() { mSignalResize.Raise(); }

    template <class T, class C>
    void AddSignalResize(T* owner, void (C::*method)()) {
        mSignalResize.Remove(owner, method);
        mSignalResize.Add(owner, method);
    }
    template <class T, class C>
    void RemoveSignalResize(T* owner, void (C::*method)()) {
        mSignalResize.Remove(owner, method);
    }
    template <class T, class C>
    void AddSignalOrientationChange(T* owner, void (C::*method)()) {
        mSignalOrientationChange.Remove(owner, method);
        mSignalOrientationChange.Add(owner, method);
    }
    template <class T, class C>
    void RemoveSignalOrientationChange(T* owner, void (C::*method)()) {
        mSignalOrientationChange.Remove(owner, method);
    }
    engine::Signal<>& ResizeSignal() { return mSignalResize; }

    float OriginX() const { return mOriginX; }
    float OriginY() const { return mOriginY; }
    void SetOriginX(float value);
    void SetOriginY(float value);
    ScreenOrientation CurrentOrientation() const { return mCurrentOrientation; }
    bool IsLandscape() const;
    bool IsPortrait() const { return !IsLandscape(); }
    bool IsWidescreen() const;
    int IntWidth() const { return static_cast<int>(Width); }
    int IntHeight() const { return static_cast<int>(Height); }
    engine::Vector2 Size() const { return {Width, Height}; }
    bool IsOrientationSupported(ScreenOrientation orientation) const;
    bool WithinScreen(float x, float y, float errorFactor) const;
    const FResolutionLevel& ResolutionLevel() const { return mResLevel; }
    bool ReadsFrom(const ITesseraPlatform* platform) const { return &mPlatform == platform; }

    ScreenOrientation GetScreenOrientationFromDevice(bool guessFromResolution) const;
    void SwitchOrientation(ScreenOrientation newOrientation);
    void UpdateScreenDimensions();
    void CalculatePixelSizes();
    void CalculateResolutionLevel();
    void CalculateDisplayScale();

    static std::string_view OrientationName(ScreenOrientation orientation);

    float Width = 0.0f, Height = 0.0f;
    float HalfWidth = 0.0f, HalfHeight = 0.0f;
    float PixelWidth = 0.0f, PixelHeight = 0.0f;

private:
    void LogStartUp() const;

    ITesseraPlatform& mPlatform;
    engine::Signal<> mSignalOrientationChange;
    engine::Signal<> mSignalResize;
    float mOriginX = 0.5f, mOriginY = 0.5f;
    ScreenOrientation mCurrentOrientation = ScreenOrientation::Unknown;
    ScreenOrientation mLastSeenOrientation = ScreenOrientation::Unknown;
    float mScreenLongLength = 0.0f, mScreenShortLength = 0.0f;
    bool mDidJustResize = false;
    float mOldWidth = 0.0f, mOldHeight = 0.0f;
    FResolutionLevel mResLevel;
    TesseraParams mTesseraParams;
};

}  // namespace ui2d
