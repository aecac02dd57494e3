/*
 * Runs water tiles that carry units through a small streamed map. The tests place water and cargo,
 * load the room, step game time, then compare tile positions, flow directions and saved values. A
 * message from the player sets the flow: its number is multiplied by the segment's start flow, and
 * the number itself, not the product, is saved. Place() has to come before Load(), while messages
 * and lookups by name need the loaded units.
 */
#include <gtest/gtest.h>

#include "support/FLogCapture.h"
#include "units/props/PropsFixture.h"
#include "units/segments/FUnitAIWaterSegment.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using game::FUnitAIWaterSegment;
using math::FPoint2;

/// Streams in the units' walled room (floor from (1, 1) to (8, 4)); row 1 runs out of the room's east side, where
/// there is no map beyond, so water that reaches (9, 1) falls away. "Stone" is an obstructing unit to carry.
class FUnitAIWaterSegmentTest : public testing_support::PropsFixture {
protected:
    static constexpr float cRideSeconds = 2.0f;

    void SetUp() override {
        testing_support::PropsFixture::SetUp();
        // The prototype below names its AI as WaterSegment, so the kind is registered before a
        // test loads a map that uses it.
        FUnitAIWaterSegment::RegisterKind();
        // Rows are listed from the top while y counts up from the bottom: the last string is y 0,
        // and the one left open at its east end is y 1.
        map.Rows = {"##########", "#........#", "#........#", "#...~....#", "#.........", "##########"};
        map.Start = FPoint2{1, 4};
    }
    std::string ExtraPrototypes() const override {
        return R"(<ProtoUnit Name="Water" Prefab="Unit" Visual="Unit" AI="WaterSegment" Obstructs="false"/>)";
    }
    /// A run of water from `from` over `count` tiles along the axis, named "<prefix><index>".
    void PlaceRun(const std::string& prefix, FPoint2 from, int count, bool vertical, int startFlow) {
        for (int i = 0; i < count; ++i) {
            // Indices grow eastward or upward whatever the flow, so index 0 is the upstream end
            // for a start flow of 1 and the downstream end for -1.
            const FPoint2 tile = vertical ? FPoint2{from.x, from.y + i} : FPoint2{from.x + i, from.y};
            Place(prefix + std::to_string(i), "Water", tile,
                  {{"FlowDirection", vertical ? "Vert" : "Horiz"}, {"StartFlow", std::to_string(startFlow)}});
        }
    }
    void SendToRun(const std::string& prefix, int count, const std::string& text) {
        for (int i = 0; i < count; ++i) Player()->SendMessage(UnitNamed(prefix + std::to_string(i)), text);
    }
    static FUnitAIWaterSegment* Segment(FUnit* unit) { return AIOf<FUnitAIWaterSegment>(unit); }
};

TEST_F(FUnitAIWaterSegmentTest, AUnitRidesTheStreamToDryGroundAndStillWaterHoldsIt) {
    PlaceRun("W", {2, 3}, 3, false, 1);
    PlaceRun("V", {6, 1}, 2, true, 1);
    // The stone starts on W0 and passes W1 and W2 at x 3 and 4, so x 5 is the first tile without
    // water.
    Place("Stone", "Stone", {2, 3});
    Place("Raft", "Stone", {6, 1});
    ASSERT_NE(Load(), nullptr);
    StepGameSeconds(cRideSeconds);
    FUnit* stone = UnitNamed("Stone");
    EXPECT_EQ(stone->TilePosition(), (FPoint2{5, 3})) << "carried tile by tile to the first dry tile";
    EXPECT_TRUE(stone->InputEnabled());
    EXPECT_EQ(UnitNamed("Raft")->TilePosition(), (FPoint2{6, 3})) << "a vertical run with a start flow of 1 goes up";

    // Still water holds what steps in; starting the flow under it carries it at once.
    SendToRun("W", 3, "0");
    EXPECT_EQ(UnitNamed("W1")->IdleAnim(), "Idle");
    stone->SetTilePosition({3, 3}, true);
    StepGameSeconds(cRideSeconds);
    EXPECT_EQ(stone->TilePosition(), (FPoint2{3, 3}));
    // W1 alone is started, so W0 stays still: -1 times the start flow of 1 runs west, from x 3 to
    // x 2.
    Player()->SendMessage(UnitNamed("W1"), "-1");
    StepGameSeconds(cRideSeconds);
    EXPECT_EQ(stone->TilePosition(), (FPoint2{2, 3})) << "reversed, and the still tile it lands on holds it";
    EXPECT_EQ(Segment(UnitNamed("W1"))->FlowDirection(), -1);
    EXPECT_EQ(Saved(UnitNamed("W1"), "WaterDirection"), "-1");
}

TEST_F(FUnitAIWaterSegmentTest, TheSavedDirectionIsAppliedAgainRelativeToTheStartFlow) {
    Place("Back", "Water", {2, 3}, {{"FlowDirection", "HORIZ"}, {"StartFlow", "-1"}});
    Place("Odd", "Water", {2, 4}, {{"StartFlow", "1"}});
    ASSERT_NE(Load(), nullptr);
    StepFrames(2);
    Player()->SendMessage(UnitNamed("Back"), "1");
    EXPECT_EQ(Segment(UnitNamed("Back"))->FlowDirection(), -1) << "1 keeps a start flow of -1";
    // The saved number is -1, and the reload must give -1 * -1 = 1 again. Multiplying it by the
    // current flow of 1 would give -1.
    Player()->SendMessage(UnitNamed("Back"), "-1");
    EXPECT_EQ(Segment(UnitNamed("Back"))->FlowDirection(), 1);
    UnitNamed("Odd")->SetSavedUnitInfo("WaterDirection", std::string_view("sideways"));

    // Capturing starts after the first load, so the messages checked below come from the reload.
    testing_support::FLogCapture log;
    Reload();
    EXPECT_EQ(Segment(UnitNamed("Back"))->FlowDirection(), 1);
    FUnitAIWaterSegment* odd = Segment(UnitNamed("Odd"));
    EXPECT_FALSE(odd->IsVert()) << "without FlowDirection a segment lies horizontally";
    EXPECT_EQ(odd->FlowDirection(), 1) << "an unreadable saved direction is absent";
    EXPECT_TRUE(log.Contains("has no FlowDirection"));
    EXPECT_TRUE(log.Contains("WaterDirection='sideways'"));
}

TEST_F(FUnitAIWaterSegmentTest, AChangeFromAnotherRoomIsSavedAtOnceAndShownByTheReveal) {
    UseTwoRooms();
    Place("Far", "Water", {15, 2}, {{"FlowDirection", "Horiz"}, {"StartFlow", "1"}});
    ASSERT_NE(Load(), nullptr);
    FUnit* far = UnitNamed("Far");
    ASSERT_NE(far->Room(), World()->CurrentRoom());
    // Until the reveal has run, the saved value and the flow on show differ: 0 is stored while the
    // segment still flows at 1.
    Player()->SendMessage(far, "0");
    EXPECT_EQ(Segment(far)->FlowDirection(), 1) << "it waits to be shown";
    EXPECT_EQ(Saved(far, "WaterDirection"), "0");
    StepGameSeconds(8.0f);
    EXPECT_EQ(Segment(far)->FlowDirection(), 0);
    Player()->SendMessage(far, "-1", "NoReveal");
    EXPECT_EQ(Segment(far)->FlowDirection(), -1) << "no reveal asked: at once";
}

TEST_F(FUnitAIWaterSegmentTest, OnlyTheHorizontalSegmentBesideAVerticalRunIsACorner) {
    PlaceRun("W", {2, 3}, 2, false, 1);
    // The rising run covers (3, 1) and (3, 2), and its next tile is (3, 3), where W1 lies. The
    // link is kept by W1, not by V1.
    PlaceRun("V", {3, 1}, 2, true, 1);
    ASSERT_NE(Load(), nullptr);
    StepFrames(3);
    FUnitAIWaterSegment* corner = Segment(UnitNamed("W1"));
    EXPECT_EQ(corner->ConnectedSegment(), Segment(UnitNamed("V1")));
    EXPECT_FALSE(corner->LeadsToSegment()) << "the rising water feeds the corner";
    EXPECT_EQ(Segment(UnitNamed("V1"))->ConnectedSegment(), nullptr);
    EXPECT_EQ(Segment(UnitNamed("W0"))->ConnectedSegment(), nullptr);

    // The corner follows its partner's flow, through one handler however often it sets itself up.
    corner->MarkDirty();
    StepFrames(2);
    // A second setup that added its handler again would make this count 2.
    EXPECT_EQ(Segment(UnitNamed("V1"))->FlowDirUpdatedAction().Count(), 1u);
    Player()->SendMessage(UnitNamed("V1"), "0");
    // No frame is stepped after the message, so the corner must have been updated while the
    // message was handled.
    EXPECT_TRUE(corner->LeadsToSegment()) << "with the rising water still, the corner's own flow runs into it";
}

TEST_F(FUnitAIWaterSegmentTest, WaterRunningOffTheRoomIsAWaterfallAndWhatItCarriesThereIsRemoved) {
    PlaceRun("W", {7, 1}, 3, false, 1);
    ASSERT_NE(Load(), nullptr);
    StepFrames(3);
    FUnitAIWaterSegment* edge = Segment(UnitNamed("W2"));
    EXPECT_EQ(edge->State(), FUnitAIWaterSegment::SewerWaterState::EXIT);
    EXPECT_EQ(Segment(UnitNamed("W0"))->State(), FUnitAIWaterSegment::SewerWaterState::NORMAL);
    int id = -1;
    // The stone is spawned into the loaded room and followed by its id, because a lookup by id can
    // report that the unit is gone, which a kept pointer could not.
    ASSERT_EQ(World()->SpawnUnitAtPosition("Stone", {7, 1}, id, true), game::FRoom::SpawnUnitResult::Success);
    StepGameSeconds(0.9f);
    FUnit* stone = World()->GetUnitByID(id);
    ASSERT_NE(stone, nullptr) << "it falls for a while";
    EXPECT_FALSE(stone->Obstructs());
    // The removal is due between 0.9 and 2.4 seconds after the spawn, counting the ride over the
    // tiles before the edge.
    StepGameSeconds(1.5f);
    EXPECT_EQ(World()->GetUnitByID(id), nullptr);
}

}  // namespace
