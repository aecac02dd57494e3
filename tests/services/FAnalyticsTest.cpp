/*
 * Loads a small milestone file into the static analytics registry and checks how each entry's
 * posted mark follows the player's flags. LoadMilestones writes the file and runs Init; after that
 * TrySendAnalytics or Sync judges the conditions again, and Milestone reads the outcome from the
 * registry. Init has to find the file before there is anything to judge.
 */
#include <gtest/gtest.h>

#include "support/ShellFixture.h"

namespace game {
namespace {

/// Milestones read from a small file, judged against the test statistics.
class FAnalyticsTest : public testing_support::ShellFixture {
protected:
    void LoadMilestones() {
        // The second entry has no Progression1 and is dropped with a log line, so four entries
        // give three milestones. Score="x" is no number and reads as 0.
        WriteData("Analytics", R"(
            <Event Progression1="Start"/>
            <Event Progression2="NoFirstLevel"/>
            <Event Progression1="Key" Progression2="Found" Score="7"><Require Type="Flag" Flag="key"/></Event>
            <Milestone Progression1="Both" Score="x"><Require Type="Flag" Flag="a"/><Require Type="Flag" Flag="b"/>
                <Require Type="Foreign"/><Ignored/></Milestone>)");
        FAnalytics::Init();
    }
    const FAnalyticEvent& Milestone(std::string_view name) {
        for (const auto& event : FAnalytics::Events())
            if (event->Progression1 == name) return *event;
        throw std::runtime_error("no milestone");
    }
};

TEST_F(FAnalyticsTest, MilestonesLoadInOrderAndThoseReachedAtLoadCountAsPosted) {
    LoadMilestones();
    ASSERT_TRUE(FAnalytics::Initialized());
    ASSERT_EQ(FAnalytics::Events().size(), 3u);
    EXPECT_EQ(mLog->CountContaining("Missing AnalyticEvent Progression1"), 1u);
    // With no conditions to fail, this one already holds at load.
    EXPECT_TRUE(Milestone("Start").HasPosted);
    EXPECT_FALSE(Milestone("Key").HasPosted);
    EXPECT_EQ(Milestone("Key").Score, 7);
    EXPECT_EQ(Milestone("Key").Progression2, "Found");
    EXPECT_EQ(Milestone("Both").Score, 0);
    // The foreign condition is no player-state condition and is not kept.
    EXPECT_EQ(Milestone("Both").Requirements->size(), 2u);
}

TEST_F(FAnalyticsTest, AMilestoneIsSentOnceWhenItsConditionsComeToHoldAndReArmedWhenTheyStop) {
    LoadMilestones();
    Stats->Flags.insert("key");
    FAnalytics::TrySendAnalytics();
    EXPECT_TRUE(Milestone("Key").HasPosted);
    FAnalytics::TrySendAnalytics();
    EXPECT_TRUE(Milestone("Key").HasPosted);
    Stats->Flags.clear();
    FAnalytics::TrySendAnalytics();
    EXPECT_FALSE(Milestone("Key").HasPosted);
}

TEST_F(FAnalyticsTest, SyncFollowsTheSlotWithoutSending) {
    LoadMilestones();
    Stats->Flags = {"a", "b"};
    FAnalytics::Sync();
    EXPECT_TRUE(Milestone("Both").HasPosted);
    // Without player statistics even a milestone that has no conditions loses its mark.
    DropPlayerStats();
    FAnalytics::Sync();
    EXPECT_FALSE(Milestone("Start").HasPosted);
}

TEST_F(FAnalyticsTest, AMissingFileLeavesTheRegistryToTryAgain) {
    // No data file exists yet; the failed Init leaves the registry uninitialized, so the Init
    // inside LoadMilestones reads again.
    FAnalytics::Init();
    EXPECT_FALSE(FAnalytics::Initialized());
    EXPECT_EQ(mLog->CountContaining("Failed to load/parse Analytics file"), 1u);
    LoadMilestones();
    EXPECT_TRUE(FAnalytics::Initialized());
}

}  // namespace
}  // namespace game
