/*
 * Opens a two-tile door in both of the ways it knows: trigger messages from enough different
 * switches, or fallback switches whose saved state reads off. A test places the door and switches
 * with LoadDoor, steps two frames, then sends triggers or writes saved values. It then steps until
 * Open holds or the time runs out. Where the door must stay shut, that time limit is how long it
 * is watched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CapturedLog.h"
#include "units/FUnit.h"
#include "units/bosses/FUnitAIBossDoor.h"
#include "units/props/PropsFixture.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using game::FUnitAIBossDoor;

/// The arena with a great door at (5, 3), covering (6, 3) too, and two switches, "A" and "B", that stand off.
class FUnitAIBossDoorTest : public testing_support::PropsFixture {
protected:
    static constexpr math::FPoint2 cDoorTile{5, 3};

    void SetUp() override {
        testing_support::PropsFixture::SetUp();
        FUnitAIBossDoor::RegisterKind();
    }
    std::string ExtraPrototypes() const override {
        return R"(<ProtoUnit Name="GreatDoor" Prefab="Unit" Visual="Unit" AI="BossDoor"><Tag Name="Door"/></ProtoUnit>)";
    }
    // The units are placed before Load, which writes the map from what has been placed so far.
    // Call it once per test, as a second call would place the door and switches again.
    game::FWorld* LoadDoor(std::map<std::string, std::string> doorProperties) {
        Place("Door", "GreatDoor", cDoorTile, std::move(doorProperties));
        Place("A", "Switch", {1, 1}, {{"StartOff", "true"}});
        Place("B", "Switch", {2, 1}, {{"StartOff", "true"}});
        return Load();
    }
    FUnit* Door() const { return UnitNamed("Door"); }
    FUnitAIBossDoor* DoorAI() const { return AIOf<FUnitAIBossDoor>(Door()); }
    // The sender must be the name of a placed unit, because it is used without a null check. The
    // message goes out from that unit, and it is the sender's ID that the door counts.
    void Trigger(const std::string& sender) { UnitNamed(sender)->SendMessage(Door(), "Trigger"); }
    // The condition is checked before each frame and once more after the last, so a change made by
    // the final step still counts.
    template <class Condition>
    bool StepUntil(Condition condition, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (condition()) return true;
            StepFrames(1);
        }
        return condition();
    }
    // A door that is gone counts as not open, so a test cannot pass merely because the unit
    // vanished.
    bool Open() const { return Door() && !Door()->Obstructs(); }
};

struct TriggerCase {
    const char* needed;
    std::vector<std::string> triggers;
    bool opens;
};

class FUnitAIBossDoorTriggersTest : public FUnitAIBossDoorTest, public testing::WithParamInterface<TriggerCase> {};

TEST_P(FUnitAIBossDoorTriggersTest, OpensThroughTheRevealOnceEnoughDifferentSwitchesTriggeredIt) {
    const TriggerCase& c = GetParam();
    ASSERT_NE(LoadDoor({{"UniqueTriggersNeeded", c.needed}}), nullptr);
    StepFrames(2);
    ASSERT_TRUE(Door()->Obstructs());
    // All triggers are sent in the same frame, with no step between them, so the 0.9 s below runs
    // from the last one as well as the first.
    for (const std::string& sender : c.triggers) Trigger(sender);
    StepGameSeconds(0.9f);
    EXPECT_FALSE(Open()) << "not before a second has passed";
    EXPECT_EQ(StepUntil([this] { return Open(); }, 4.0f), c.opens);
}

// With 2 needed, A, A, B leaves only B counted, one short. With 0 needed the door still waits for
// a first trigger: A opens it, and no trigger at all leaves it shut.
INSTANTIATE_TEST_SUITE_P(Cases, FUnitAIBossDoorTriggersTest,
                         testing::Values(
                             // The second trigger of A takes its count back.
                             TriggerCase{"2", {"A", "A", "B"}, false}, TriggerCase{"2", {"A", "B"}, true},
                             TriggerCase{"0", {"A"}, true}, TriggerCase{"0", {}, false}));

TEST_F(FUnitAIBossDoorTest, CoversTwoTilesUntilItOpens) {
    ASSERT_NE(LoadDoor({{"UniqueTriggersNeeded", "1"}}), nullptr);
    StepFrames(2);
    // This is (6, 3), a tile the door unit is not placed on, so it shows that the door blocks and
    // frees more than its own tile.
    const math::FPoint2 beside = cDoorTile + math::FPoint2{1, 0};
    EXPECT_FALSE(Tile(beside)->GetPassable(nullptr, nullptr));
    Trigger("A");
    ASSERT_TRUE(StepUntil([this] { return Open(); }, 4.0f));
    EXPECT_TRUE(Tile(beside)->GetPassable(nullptr, nullptr));
}

TEST_F(FUnitAIBossDoorTest, TheCountedSwitchesAreKeptAndWhatIsNoUnitIDInTheSaveIsLeftOut) {
    ASSERT_NE(LoadDoor({{"UniqueTriggersNeeded", "2"}}), nullptr);
    StepFrames(2);
    Trigger("A");
    const int a = UnitNamed("A")->ID;
    EXPECT_EQ(Saved(Door(), "TriggerUnits"), std::to_string(a));
    // The saved list is IDs joined by commas. This one holds a valid ID, a word, and an empty part
    // after the last comma, and only the ID may survive.
    Door()->SetSavedUnitInfo("TriggerUnits", std::string_view(std::to_string(a) + ",lever,"));

    // The capture starts before Reload, since the saved list is read back while the world is
    // rebuilt.
    testing_support::CapturedLog log;
    Reload();
    EXPECT_EQ(DoorAI()->TriggerUnits(), std::vector<int>{a});
    EXPECT_GT(log.CountContaining("lever"), 0u) << "the part that is no ID is named in the log";
    EXPECT_FALSE(Open());
    Trigger("B");
    EXPECT_TRUE(StepUntil([this] { return Open(); }, 4.0f)) << "A was kept, so B makes two";
}

// The fallback is a comma-separated list of unit names, and the two saved values are written as
// raw text so that a case can hold something that is neither True nor False.
struct FallbackCase {
    const char* fallback;
    const char* savedA;
    const char* savedB;
    bool opens;
};

class FUnitAIBossDoorFallbackTest : public FUnitAIBossDoorTest, public testing::WithParamInterface<FallbackCase> {};

TEST_P(FUnitAIBossDoorFallbackTest, OpensWithoutATriggerOnlyWhenEveryFallbackSwitchIsSavedOff) {
    const FallbackCase& c = GetParam();
    ASSERT_NE(LoadDoor({{"FallbackSwitchesToTrack", c.fallback}}), nullptr);
    StepFrames(2);
    // Only the saved value changes here. No switch is worked and no Trigger is sent, so an opening
    // can come from the fallback alone.
    UnitNamed("A")->SetSavedUnitInfo("TriggerOn", std::string_view(c.savedA));
    UnitNamed("B")->SetSavedUnitInfo("TriggerOn", std::string_view(c.savedB));
    EXPECT_EQ(StepUntil([this] { return Open(); }, 3.0f), c.opens);
}

// In the last two cases both switches are saved off, so the unknown name or the empty part is what
// keeps the door shut.
INSTANTIATE_TEST_SUITE_P(Cases, FUnitAIBossDoorFallbackTest,
                         testing::Values(FallbackCase{"A,B", "False", "False", true},
                                         FallbackCase{"A,B", "False", "True", false},
                                         FallbackCase{"A,B", "False", "", false},       // never saved
                                         FallbackCase{"A,B", "False", "maybe", false},  // unreadable
                                         FallbackCase{"A,Nobody", "False", "False", false},
                                         FallbackCase{"A,,B", "False", "False", false}));  // an empty part

}  // namespace
