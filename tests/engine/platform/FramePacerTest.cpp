#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FramePacer;

/// Time stands still unless a frame is given a length or the pacer sleeps.
class FakeClock final : public engine::Clock {
public:
    double Now() override { return now; }
    void SleepUntil(double seconds) override {
        sleeps.push_back(seconds - now);
        if (seconds > now) now = seconds;
    }
    double now = 100.0;
    std::vector<double> sleeps;
};

constexpr double cTarget = 60.0;
constexpr double cInterval = 1.0 / cTarget;
constexpr double cNoPacing = 0.0;

TEST(FramePacerTest, ShortFramesSleepToTheNextFrame) {
    FakeClock clock;
    FramePacer pacer;
    for (int frame = 0; frame < 3; ++frame) {
        clock.now += 0.005;
        pacer.EndFrame(clock, cTarget, cNoPacing);
    }
    ASSERT_EQ(clock.sleeps.size(), 3u);
    // The first frame's start is not known, so it waits one whole frame; later ones keep a steady beat.
    EXPECT_NEAR(clock.sleeps[0], cInterval, 1e-9);
    EXPECT_NEAR(clock.sleeps[1], cInterval - 0.005, 1e-9);
    EXPECT_NEAR(clock.sleeps[2], cInterval - 0.005, 1e-9);
}

TEST(FramePacerTest, ALateFrameIsMadeUpByTheNext) {
    FakeClock clock;
    FramePacer pacer;
    pacer.EndFrame(clock, cTarget, cNoPacing);  // starts the beat
    const double beat = clock.now;
    clock.now += cInterval + 0.004;  // 4 ms late
    pacer.EndFrame(clock, cTarget, cNoPacing);
    EXPECT_EQ(clock.sleeps.size(), 1u) << "no sleep after a late frame";
    clock.now += 0.002;
    pacer.EndFrame(clock, cTarget, cNoPacing);
    EXPECT_NEAR(clock.now, beat + 2 * cInterval, 1e-9) << "the beat holds";
}

TEST(FramePacerTest, FallingFarBehindStartsANewBeat) {
    FakeClock clock;
    FramePacer pacer;
    pacer.EndFrame(clock, cTarget, cNoPacing);
    clock.now += 0.5;  // a long stall
    pacer.EndFrame(clock, cTarget, cNoPacing);
    const double stalledAt = clock.now;
    clock.now += 0.001;
    pacer.EndFrame(clock, cTarget, cNoPacing);
    EXPECT_NEAR(clock.now, stalledAt + cInterval, 1e-9) << "one frame after the stall, not a rush of frames";
}

TEST(FramePacerTest, SleepsOnlyWhereTheDisplayDoesNotHoldTheRate) {
    struct Case {
        double target;
        double pacedRate;
        bool sleeps;
    };
    const Case cases[] = {
        {60.0, 60.0, false},                      // vertical sync at the target
        {60.0, 59.94, false},                     // near enough
        {60.0, 30.0, false},                      // a slower display holds the loop even lower
        {60.0, 144.0, true},                      // a fast display would run ahead
        {30.0, 60.0, true},   {60.0, 0.0, true},  // nothing is presented
    };
    for (const Case& c : cases) {
        FakeClock clock;
        FramePacer pacer;
        pacer.EndFrame(clock, c.target, c.pacedRate);
        clock.now += 0.001;
        pacer.EndFrame(clock, c.target, c.pacedRate);
        EXPECT_EQ(!clock.sleeps.empty(), c.sleeps) << c.target << " fps on a display paced at " << c.pacedRate;
    }
}

}  // namespace
