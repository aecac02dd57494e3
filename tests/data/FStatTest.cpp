/*
 * Checks counters that track the current level, the session and the lifetime side by side, and the
 * FStat collection that holds them by name. Each Add flows into all three totals and may raise the
 * maxima, while LevelStart and SessionStart clear only their own part. The collection passes
 * changes of its built-in counters on through StatChangeEvent after Init, and its XML form
 * restores counters by name and type.
 */
#include "data/FStat.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/FCoreUtil.h"
#include "data/FStatCollectionUtil.h"
#include "support/FLogCapture.h"

namespace {

using game::FStat;
using game::FStatItemCounterInt;

// Comparing all six figures at once makes a wrong one show beside the others, and the stream
// operator below lets a failed check print them readably.
struct Snapshot {
    int current, sessionTotal, lifetimeTotal, lifetimeLevelMax, sessionLevelMax, lifetimeSessionMax;
    bool operator==(const Snapshot&) const = default;
};
// The values are matched to the fields by position, so this order must stay that of the Snapshot
// members.
Snapshot Of(const FStatItemCounterInt& c) {
    return {c.Current, c.SessionTotal, c.LifetimeTotal, c.LifetimeLevelMax, c.SessionLevelMax, c.LifetimeSessionMax};
}
std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
    return os << s.current << " " << s.sessionTotal << " " << s.lifetimeTotal << " " << s.lifetimeLevelMax << " "
              << s.sessionLevelMax << " " << s.lifetimeSessionMax;
}

TEST(FStat, CountersKeepLevelSessionAndLifetimeApart) {
    FStatItemCounterInt kills;
    kills.Add(5);
    kills.Add(3);
    EXPECT_EQ(Of(kills), (Snapshot{8, 8, 8, 8, 8, 8}));

    kills.LevelStart();
    kills.Add(2);
    // Starting a level clears only Current. The 2 added after it brings the totals to 10, and the
    // level maxima stay at 8 because 2 is below it, while the session maximum follows the session
    // total to 10.
    EXPECT_EQ(Of(kills), (Snapshot{2, 10, 10, 8, 8, 10}));
    EXPECT_EQ(kills.LifetimeLevelCount, 1);
    EXPECT_EQ(kills.SessionLevelCount, 1);

    kills.SessionStart();
    // A new session clears the session figures but leaves Current at 2, since the level goes on.
    EXPECT_EQ(Of(kills), (Snapshot{2, 0, 10, 8, 0, 10}));
    EXPECT_EQ(kills.SessionLevelCount, 0);
    EXPECT_EQ(kills.LifetimeSessionCount, 1);

    kills.Add(-4);
    // A negative amount lowers Current and both totals by 4, but no maximum falls.
    EXPECT_EQ(Of(kills), (Snapshot{-2, -4, 6, 8, 0, 10}));

    kills.Name = "HeroKills";
    testing_support::FLogCapture log;
    kills.Log();
    EXPECT_EQ(
        log.Texts("warning"),
        std::vector<std::string>{"HeroKills--  Current:-2  SessionTotal:-4  SessionLevelMax:0  SessionLevelCount:0"
                                 "  LifetimeTotal:6  LifetimeLevelMax:8  LifetimeSessionMax:10"
                                 "  LifetimeLevelCount:1  LifetimeSessionCount:1"});

    // Counters wrap as 32-bit integers; the maxima keep the highest value reached.
    FStatItemCounterInt steps;
    steps.Add(std::numeric_limits<int>::max());
    steps.Add(1);
    EXPECT_EQ(Of(steps), (Snapshot{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                   std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}));
}

TEST(FStat, ChangesReachTheCollectionOncePerChange) {
    FStat stats;
    stats.Init();
    stats.Init();
    int changes = 0;
    stats.StatChangeEvent.Add(&changes, "count", [&] { ++changes; });
    stats.TrackDamageDone(7);
    EXPECT_EQ(changes, 1) << "a second Init listens only once";
    EXPECT_EQ(stats.DamageDone.Current, 7);
    EXPECT_EQ(stats.GetStat("DamageDone"), &stats.DamageDone);

    testing_support::FLogCapture log;
    stats.SessionStart();
    // SessionStart raises a single change for the collection as a whole, which takes the count
    // from 1 to 2.
    EXPECT_EQ(changes, 2) << "the counters' session resets raise nothing";
    EXPECT_EQ(stats.SessionCount(), 1);
    EXPECT_EQ(log.Texts("log"), std::vector<std::string>{"FStat SessionStart"});

    FStatItemCounterInt* extra = stats.GetOrCreateStat<FStatItemCounterInt>("Chests");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(stats.GetOrCreateStat<FStatItemCounterInt>("Chests"), extra);
    extra->Add(1);
    EXPECT_EQ(changes, 2) << "a counter made by name is not listened to";

    // PreInit drops the counters that were made by name, so the pointer in extra is not used after
    // this call.
    stats.PreInit();
    EXPECT_EQ(stats.GetStat("Chests"), nullptr);
    EXPECT_EQ(stats.SessionCount(), 0);
}

TEST(FStat, XmlFormRestoresEveryCounterAndReportsStrangers) {
    FStat saved;
    saved.Init();
    saved.HeroKills.Add(4);
    saved.HeroKills.LevelStart();
    saved.GetOrCreateStat<FStatItemCounterInt>("Chests")->Add(9);
    saved.SetLifetimeSessionTime(3600);
    // Starting the session last means that the saved session totals are zero while the lifetime
    // figures are not, so a mix-up of the two in the XML form would show.
    saved.SessionStart();
    const core::FXmlElement root = core::FCoreUtil::CreateXmlDoc("Player");
    saved.SaveXml(root);

    FStat loaded;
    loaded.Init();
    loaded.LoadXml(root);
    EXPECT_EQ(Of(loaded.HeroKills), Of(saved.HeroKills));
    EXPECT_EQ(loaded.HeroKills.LifetimeLevelCount, 1);
    EXPECT_EQ(loaded.HeroKills.LifetimeSessionCount, 1);
    EXPECT_EQ(loaded.SessionCount(), 1);
    EXPECT_EQ(loaded.LifetimeSessionTime(), 3600);
    // Nothing in this test creates "Chests" in loaded, so the load must have made it from the
    // saved name and type.
    const auto* chests = dynamic_cast<FStatItemCounterInt*>(loaded.GetStat("Chests"));
    ASSERT_NE(chests, nullptr);
    EXPECT_EQ(chests->LifetimeTotal, 9);

    // The elements hold one oddity each: a session count that is no number, an unknown counter
    // type, a child not called Stat, and a counter without a name. Only the unknown type is
    // reported as an error, and the session count keeps its earlier value of 1.
    const core::FXmlElement strangers = core::FCoreUtil::LoadXmlString(
        R"(<Player><Stats SessionCount="x"><Stat Name="Gold" Type="FStatItemCounterFloat" Current="1"/>)"
        R"(<Other Name="WinGame" Type="FStatItemCounterInt" Current="5"/><Stat Type="FStatItemCounterInt"/></Stats></Player>)");
    testing_support::FLogCapture log;
    loaded.LoadXml(strangers);
    EXPECT_EQ(log.Texts("error"), std::vector<std::string>{"unknown type: FStatItemCounterFloat for Gold"});
    EXPECT_EQ(loaded.WinGame.Current, 5) << "any child of Stats is a counter";
    EXPECT_EQ(loaded.SessionCount(), 1);
}

TEST(FStat, ConsolidationKeepsTheLargerCountsAndNewElements) {
    std::map<std::string, std::uint64_t> counts{{"a", 3}};
    // The larger count wins for each key, so "a" goes from 3 to 5, and the new key "b" is added.
    // In the reverse case below, 7 is not lowered to 5.
    game::FStatCollectionUtil::ConsolidateStats(counts, std::map<std::string, std::uint64_t>{{"a", 5}, {"b", 1}});
    EXPECT_EQ(counts, (std::map<std::string, std::uint64_t>{{"a", 5}, {"b", 1}}));
    std::map<std::string, std::uint64_t> larger{{"a", 7}};
    game::FStatCollectionUtil::ConsolidateStats(larger, std::map<std::string, std::uint64_t>{{"a", 5}});
    EXPECT_EQ(larger.at("a"), 7u);

    std::vector<std::string> seen{"x"};
    // Elements already present are skipped and new ones are appended in the order of their first
    // appearance, so the second "y" adds nothing.
    game::FStatCollectionUtil::ConsolidateStats(seen, std::vector<std::string>{"y", "x", "y", "z"});
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "y", "z"}));
}

}  // namespace
