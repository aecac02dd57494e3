/*
 * Drives the performance counters with a clock stepped by hand, so that elapsed times are exact
 * numbers. Begin and End pairs add time to named entries, and each frame end moves an entry's
 * current amounts into windows over its latest frames. The counters and the clock are shared
 * statics, so the fixture resets them around each test. The last test follows the whole path from
 * the frame task to the logged report.
 */
#include "core/FPerf.h"

#include <gtest/gtest.h>

#include "core/FStopwatch.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"
#include "support/FLogCapture.h"

namespace {

using core::FPerf;
using core::FPerfEntry;
using testing_support::FLogCapture;

/// The component that carries the counters' frame task.
class PerfHelper final : public engine::Component {};

/// Steps the stopwatches' clock by hand.
class FPerfTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        core::FStopwatch::Clock = [this] { return now; };
        FPerf::Reset();
    }
    void TearDown() override {
        FPerf::Reset();
        // The clock captures this fixture, so it must be gone before the fixture is destroyed.
        core::FStopwatch::Clock = nullptr;
        EngineFixture::TearDown();
    }
    std::int64_t now = 0;
};

TEST_F(FPerfTest, MismatchedEndsAreReportedAndChangeNothing) {
    FLogCapture log;
    FPerf::End("a");
    FPerf::Begin("a");
    FPerf::Begin("b");
    // The innermost open event is 'b', so this end is reported and closes nothing: both events
    // stay open.
    FPerf::End("a");
    EXPECT_EQ(FPerf::OpenEvents(), 2u);
    EXPECT_EQ(log.Texts("error"), (std::vector<std::string>{"Mismatched perf begin/end. Ended 'a' but never started",
                                                            "Mismatched perf begin/end. Ended 'a' but expected 'b'"}));
    now += 7;
    FPerf::End("b");
    now += 5;
    FPerf::End("a");
    EXPECT_EQ(FPerf::OpenEvents(), 0u);
    EXPECT_EQ(FPerf::Entry("b")->TotalTicks, 7);
    // 'a' encloses 'b', so it gets 7 + 5 = 12 ticks.
    EXPECT_EQ(FPerf::Entry("a")->TotalTicks, 12);
    EXPECT_EQ(FPerf::Entry("a")->InEventRefCount, 0);
    EXPECT_EQ(log.Texts("error").size(), 2u);

    // The marker is still open at the check, so the one call counted is the pair closed above.
    const core::FScopedPerf marker("a");
    EXPECT_EQ(FPerf::Entry("a")->TotalCalls, 1);
}

TEST_F(FPerfTest, WindowsSumTheirLastFrames) {
    FPerfEntry entry("draw");
    for (int frame = 0; frame < 150; ++frame) {
        entry.AddElapsed(10);
        entry.FrameEnd(16);
    }
    // The first window keeps 100 of the 150 frames: 100 * 10 = 1000 ticks and 100 * 16 = 1600
    // ticks of frame length. The second still holds them all.
    const core::FPerfInterval& shortWindow = entry.Intervals()[0];
    EXPECT_EQ(shortWindow.FrameCount, 100);
    EXPECT_EQ(shortWindow.TotalCalls, 100);
    EXPECT_EQ(shortWindow.TotalTicks, 1000);
    EXPECT_EQ(shortWindow.MaxTicks, 10);
    EXPECT_EQ(shortWindow.TotalFrameLengthTicks, 1600);
    EXPECT_EQ(entry.Intervals()[1].FrameCount, 150);
    EXPECT_EQ(entry.Intervals()[1].TotalTicks, 1500);
    EXPECT_FLOAT_EQ(shortWindow.AverageCallsPerFrame(), 1.0f);
    EXPECT_FLOAT_EQ(shortWindow.AverageTicks(), 10.0f);
}

TEST_F(FPerfTest, TheMaximumFallsWhenItsFrameLeaves) {
    FPerfEntry entry("load");
    entry.AddElapsed(500);
    entry.FrameEnd(600);
    // These 99 frames and the slow one before them fill the first window exactly, so its maximum
    // is still 500.
    for (int frame = 1; frame < 100; ++frame) {
        entry.AddElapsed(frame == 40 ? 30 : 10);
        entry.FrameEnd(16);
    }
    EXPECT_EQ(entry.Intervals()[0].MaxTicks, 500);
    // Frame 101 pushes the 500 out. The new maximum is the 30 from frame 40 and not the latest 20,
    // so it has to be found among the frames that remain.
    entry.AddElapsed(20);
    entry.FrameEnd(16);
    EXPECT_EQ(entry.Intervals()[0].MaxTicks, 30);
    EXPECT_EQ(entry.Intervals()[1].MaxTicks, 500);
    EXPECT_EQ(entry.OverallMaxTicks, 500);
}

TEST_F(FPerfTest, ReportsGoToTheLogAndTheFrameTaskRuns) {
    FLogCapture log;
    auto helper = engine::GameObject::Create("perf");
    auto* component = helper->AddComponent<PerfHelper>();
    FPerf::Init(component);
    EXPECT_EQ(log.Texts("log").back(), "Stopwatch frequency: " + std::to_string(core::FStopwatch::Frequency));

    FPerf::Begin("tick");
    now += core::FStopwatch::Frequency / 1000;  // one millisecond
    FPerf::End("tick");
    // The frame is longer than its event: 1 ms inside it and 10 ms after it make the 11 ms
    // expected below.
    now += core::FStopwatch::Frequency / 100;
    FPerf::FrameEnd();
    // The clock stands still during these frames, so they add no length to the window.
    StepFrames(2);
    EXPECT_TRUE(FPerf::FrameMonitorRunning());
    EXPECT_EQ(FPerf::Entry("tick")->Intervals()[0].TotalFrameLengthTicks, core::FStopwatch::Frequency * 11 / 1000);
    log.Clear();
    FPerf::LogAll();
    const std::vector<std::string> lines = log.Texts("log");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "--- tick ---");
    EXPECT_EQ(lines[1], "   last 100 frames-- avg calls/frame: 1  avg ms/call: 1  max ms/call: 1  avg ms/frame: 1");
    EXPECT_EQ(lines[3], "");
    helper->Destroy();
    StepFrames(2);
    EXPECT_FALSE(FPerf::FrameMonitorRunning()) << "the task ends with its component";
}

}  // namespace
