#pragma once

namespace engine {

/// Where the main loop reads the time and sleeps; a test's clock steps instead.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since some fixed point.
    virtual double Now() = 0;
    virtual void SleepUntil(double seconds) = 0;

    /// The machine's steady clock.
    static Clock& Steady();
};

/// Holds the main loop to the target frame rate where the display does not: after each frame it sleeps until the
/// next frame is due. A loop that falls more than a frame behind starts a new schedule rather than rushing.
class FramePacer {
public:
    /// A display presenting within this of the target already holds the loop.
    static constexpr double cRateTolerance = 1.0;

    /// Ends a frame. `pacedRate` is the rate at which presenting holds the loop (0 when it does not).
    void EndFrame(Clock& clock, double targetRate, double pacedRate);
    void Restart() { mStarted = false; }

private:
    bool mStarted = false;
    double mFrameStart = 0.0;
};

}  // namespace engine
