/*
 * Checks the timing helpers and their log output against a clock that moves when the test says so.
 * The fixture replaces FStopwatch's shared Clock with one that returns now, and Advance moves now
 * forward. No real time enters the results, so samples and printed summaries can be compared
 * exactly.
 */
#include <gtest/gtest.h>

#include "core/FCumulativeStopwatch.h"
#include "core/FMultiStopwatch.h"
#include "core/FPerfTimer.h"
#include "core/FScopedTimerLog.h"
#include "core/FStopwatch.h"
#include "support/FLogCapture.h"

namespace {

using core::FStopwatch;
using testing_support::FLogCapture;

constexpr std::int64_t cTicksPerMillisecond = FStopwatch::Frequency / 1000;

/// Steps the stopwatches' clock by hand, in milliseconds.
class StopwatchTimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock function captures this and is shared by the stopwatches, so TearDown has to
        // remove it before the fixture goes away.
        FStopwatch::Clock = [this] { return now; };
    }
    void TearDown() override { FStopwatch::Clock = nullptr; }
    void Advance(int milliseconds) { now += milliseconds * cTicksPerMillisecond; }

    std::int64_t now = 0;
    FLogCapture log;
};

TEST_F(StopwatchTimersTest, MultiStopwatchRecordsOneSamplePerStop) {
    core::FMultiStopwatch stopwatches("loading");
    // The second Start changes nothing, so Stop records 5 + 3 = 8 ms as one sample. Stopping again
    // adds a 0.0 sample, but stopping a name that was never started creates no entry.
    stopwatches.Start("atlas");
    Advance(5);
    stopwatches.Start("atlas");  // keeps the running measurement
    Advance(3);
    stopwatches.Stop("atlas");
    EXPECT_EQ(*stopwatches.Samples("atlas"), std::vector<double>{8.0});
    stopwatches.Stop("atlas");  // not running: a sample of nothing
    EXPECT_EQ(*stopwatches.Samples("atlas"), (std::vector<double>{8.0, 0.0}));
    stopwatches.Stop("never");
    EXPECT_EQ(stopwatches.Samples("never"), nullptr);

    // Restarting a running stopwatch first records its time, which gives "fonts" one sample of 20.
    // The following 1 ms is still running and is not counted, and "open" has no sample yet, so it
    // is left out of the summary.
    stopwatches.Restart("fonts");
    Advance(20);
    stopwatches.Restart("fonts");
    Advance(1);
    stopwatches.Start("open");
    stopwatches.LogStopwatchData(core::FMultiStopwatch::Sorting::cDescending);
    const std::string stars(80, '*');
    EXPECT_EQ(log.Texts("log").back(), stars + "\n*** BEGIN MULTI STOPWATCH SUMMARY (loading)\n" + stars +
                                           "\nfonts,     t=20,     ct=1\natlas,     t=8,     ct=2\n" + stars +
                                           "\n*** END MULTI STOPWATCH SUMMARY (loading)\n" + stars + "\n");
}

TEST_F(StopwatchTimersTest, CumulativeStopwatchSharesTheTotal) {
    core::FCumulativeStopwatch stopwatch("frame");
    // An interval runs from the previous one, or from the start, up to the call that names it: 10
    // ms for "bbb" and then 30 for "a". The total is 40, so the shares are 25 and 75 percent.
    // Names are padded to the longest, which is why "a" is followed by two spaces.
    Advance(10);
    stopwatch.AddTimingInterval("bbb");
    Advance(30);
    stopwatch.AddTimingInterval("a");
    stopwatch.LogStopwatchData(core::FCumulativeStopwatch::Sorting::cDescending);
    const std::string stars(80, '*');
    EXPECT_EQ(log.Texts("log").back(), stars + "\n*** BEGIN CUMULATIVE STOPWATCH SUMMARY (frame)\n" + stars +
                                           "\nTotal: 40, (100.00 %)\na  : 30, (75.00 %)\nbbb: 10, (25.00 %)\n" + stars +
                                           "\n*** END CUMULATIVE STOPWATCH SUMMARY (frame)\n" + stars + "\n");

    // Restart drops the earlier intervals, and a total of zero prints NaN instead of a percentage.
    stopwatch.Restart("empty");
    stopwatch.LogStopwatchData(core::FCumulativeStopwatch::Sorting::cUnsorted);
    EXPECT_NE(log.Texts("log").back().find("\nTotal: 0, (NaN)\n"), std::string::npos);
}

TEST_F(StopwatchTimersTest, TimersLogSplitsTotalsAndScopes) {
    // Passing true starts the timer at once. A split counts from the previous split, so "link" is
    // 0.25, while the total counts from the start: 1.5 + 0.25 = 1.75 seconds.
    core::FPerfTimer timer(true);
    Advance(1500);
    timer.LogSplit("parse");
    Advance(250);
    timer.LogSplit("link");
    timer.LogTotal("all");
    EXPECT_EQ(log.Texts("warning"), (std::vector<std::string>{"parse: 1.5", "link: 0.25", "all: 1.75"}));

    double measured = -1;
    {
        core::FScopedTimer scope([&](double seconds) { measured = seconds; });
        Advance(125);
    }
    EXPECT_DOUBLE_EQ(measured, 0.125);
    {
        // Scoped objects are destroyed in reverse order, so "bake" is logged before the unnamed
        // timer, which uses the word "elapsed".
        core::FScopedTimerLog unnamed;
        core::FScopedTimerLog named("bake");
        Advance(500);
    }
    EXPECT_EQ(log.Texts("log"), (std::vector<std::string>{"bake: 0.5", "elapsed: 0.5"}));
}

}  // namespace
