#pragma once

#include <cstdint>

namespace engine {

/// The frame clock. Scaled time follows TimeScale; real time does not. The main loop advances it once per frame
/// (or a test's stepped clock does), and the fixed step runs at FixedDelta.
class Time {
public:
    static constexpr float cFixedDelta = 1.0f / 60.0f;
    /// A measured frame within this of the fixed step counts as exactly one step, so that motion is even.
    static constexpr float cSnapTolerance = 0.002f;
    /// One frame never advances scaled time by more than this, so that a stall does not throw the game forward in
    /// one leap. Real time is the wall's: whatever counts real seconds keeps its pace after a long frame.
    static constexpr float cMaxFrameDelta = 1.0f / 3.0f;

    /// Scaled seconds of the current frame, and since start.
    static float DeltaTime() { return sDelta; }
    static double Seconds() { return sSeconds; }
    /// Unscaled seconds of the current frame, and since start.
    static float RealDeltaTime() { return sRealDelta; }
    static double RealSeconds() { return sRealSeconds; }
    /// Frames begun since start; the first frame is 1.
    static std::int64_t FrameCount() { return sFrameCount; }
    static float TimeScale() { return sTimeScale; }
    static void SetTimeScale(float scale) { sTimeScale = scale < 0.0f ? 0.0f : scale; }
    /// The fixed step's own time inside a fixed update; the frame's otherwise.
    static float FixedDeltaTime() { return cFixedDelta; }
    static bool InFixedStep() { return sInFixedStep; }

    /// Begins a frame that took `measuredSeconds` of real time; returns the real delta it used.
    static float BeginFrame(double measuredSeconds);
    /// Back to the start, as at launch.
    static void Reset();

    static void SetInFixedStep(bool inFixedStep) { sInFixedStep = inFixedStep; }

private:
    static inline float sDelta = 0.0f;
    static inline double sSeconds = 0.0;
    static inline float sRealDelta = 0.0f;
    static inline double sRealSeconds = 0.0;
    static inline std::int64_t sFrameCount = 0;
    static inline float sTimeScale = 1.0f;
    static inline bool sInFixedStep = false;
};

}  // namespace engine
