#include <gtest/gtest.h>

#include "units/PlayerFixture.h"
#include "units/props/FUnitEmitter.h"
#include "units/props/PropsFixture.h"
#include "units/segments/FUnitAIEmitReflector.h"
#include "units/segments/FUnitAILaserSegment.h"
#include "units/segments/FUnitAIWaterSegment.h"
#include "world/FWorld.h"

namespace {

using game::AnimFacing;
using game::FUnit;
using math::FPoint2;
using Tiles = std::vector<FPoint2>;

/// Water and beams as the game plays them: the hero, armed with a sword, goes where it is tapped, hits the switch it
/// is tapped on and pushes the crate it is tapped on.
class FSegmentsByTapTest : public testing_support::PropsFixtureOn<testing_support::PlayerFixture> {
protected:
    static constexpr float cWalkSeconds = 5.0f;

    void SetUp() override {
        PropsFixtureOn::SetUp();
        game::FUnitAIWaterSegment::RegisterKind();
        game::FUnitAILaserSegment::RegisterKind();
        game::FUnitAIEmitReflector::RegisterKind();
        ArmHero("Sword");
        UseScreen(1334, 750);
    }
    std::string ExtraPrototypes() const override {
        return R"(
            <ProtoUnit Name="Water" Prefab="Unit" Visual="Unit" AI="WaterSegment" Obstructs="false"/>
            <ProtoUnit Name="Lever" Prefab="Unit" Visual="Unit" AI="Trigger">
                <Tag Name="Interactable"/><Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Beamer" Prefab="Unit" Visual="Unit" AI="Recorder" EmitUnit="Laser">
                <Tag Name="Emitter"/></ProtoUnit>
            <ProtoUnit Name="Laser" Prefab="Unit" Visual="Unit" AI="LaserSegment" Obstructs="false">
                <Tag Name="Emitted"/></ProtoUnit>
            <ProtoUnit Name="Mirror" Prefab="Unit" Visual="Unit" AI="EmitReflector" EmitUnit="Laser">
                <Tag Name="Emitter"/></ProtoUnit>
            <ProtoUnit Name="Crate" Prefab="Unit" Visual="Unit" AI="Recorder">
                <Tag Name="BlocksLaser"/><Tag Name="Pushable"/><Tag Name="Interactable"/></ProtoUnit>
            <ProtoUnit Name="Target" Prefab="Unit" Visual="Unit" AI="Recorder" Health="5">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Garrick" Prefab="Unit" Visual="Unit" AI="Player" Speed="4" Weapon="Sword">
                <Tag Name="Attackable"/><Tag Name="PlayerCharacter"/></ProtoUnit>)";
    }
    /// Horizontal water over the tiles, named "<prefix><index>".
    void PlaceWater(const std::string& prefix, const Tiles& tiles, int startFlow) {
        for (std::size_t i = 0; i < tiles.size(); ++i)
            Place(prefix + std::to_string(i), "Water", tiles[i],
                  {{"FlowDirection", "Horiz"}, {"StartFlow", std::to_string(startFlow)}});
    }
    static Tiles Beam(const std::string& name) {
        Tiles tiles;
        for (FUnit* unit : World()->GetUnitsByName(name))
            if (dynamic_cast<game::FUnitAILaserSegment*>(unit->AI())) tiles.push_back(unit->TilePosition());
        return tiles;
    }
    static Tiles Line(FPoint2 from, FPoint2 step, int count) {
        Tiles tiles;
        for (int i = 0; i < count; ++i) tiles.push_back({from.x + step.x * i, from.y + step.y * i});
        return tiles;
    }
};

struct CrossingCase {
    const char* name;
    int startFlow;
    FPoint2 end;
};

class FWaterCrossingTest : public FSegmentsByTapTest, public testing::WithParamInterface<CrossingCase> {};

// A channel of water fills column 4 from wall to wall (no hole in this map); the player at (2, 2) is tapped across it.
TEST_P(FWaterCrossingTest, AChannelAcrossThePlayersWayCarriesOrHoldsItAsItFlows) {
    const CrossingCase c = GetParam();
    map.Rows = {"##########", "#........#", "#........#", "#........#", "#........#", "##########"};
    PlaceWater("W", Line({4, 1}, {0, 1}, 4), c.startFlow);
    ASSERT_NE(Load(), nullptr);

    EXPECT_TRUE(TapTile({6, 2}));
    StepGameSeconds(cWalkSeconds);
    EXPECT_EQ(Player()->TilePosition(), c.end);
    EXPECT_TRUE(Player()->InputEnabled());
    EXPECT_TRUE(Player()->AliveAndWell());
}

INSTANTIATE_TEST_SUITE_P(Flows, FWaterCrossingTest,
                         testing::Values(CrossingCase{"Still", 0, {6, 2}}, CrossingCase{"Against", -1, {3, 2}},
                                         CrossingCase{"With", 1, {5, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stream along row 1 runs into the east wall, where the room ends: its last tile, in the wall ring as every
// border of a room is, is a waterfall. A fall reloads the world, which gives the player the save slot's own
// character, Garrick.
TEST_F(FSegmentsByTapTest, ThePlayerWhoStepsIntoAStreamRidesItAndOverTheFallIsPutBack) {
    map.Rows = {"##########", "#........#", "#........#", "#...~....#", "#........#", "##########"};
    PlaceWater("W", Line({6, 1}, {1, 0}, 4), 1);
    ASSERT_NE(Load(), nullptr);

    EXPECT_TRUE(TapTile({6, 1}));
    StepGameSeconds(1.5f);
    EXPECT_FALSE(Player()->InputEnabled()) << "carried, or falling";
    StepGameSeconds(cWalkSeconds);
    FUnit* player = Player();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->AliveAndWell());
    EXPECT_TRUE(player->InputEnabled());
    EXPECT_EQ(player->TilePosition(), (FPoint2{2, 2})) << "the reset puts the player back where it came in";
}

// The beam runs east along row 3 from (1, 3) to a mirror at (6, 3) that faces up: its back, so nothing is sent on.
// The switch at (7, 1) turns the mirror a quarter anticlockwise, to face the beam; a target waits above the mirror.
// A pillar at (4, 2) leaves the crate at (3, 2) open to a push from below. The switch faces down, the one way its
// turning is drawn.
TEST_F(FSegmentsByTapTest, ASwitchHitByTapTurnsTheMirrorOntoItsTargetAndAPushedCrateCutsTheBeam) {
    map.Start = FPoint2{3, 1};
    map.Rows[3] = "#...#....#";
    Place("M", "Mirror", {6, 3}, {{"Facing", "UP"}});
    Place("E", "Beamer", {1, 3}, {{"Facing", "RIGHT"}});
    Place("Lever", "Lever", {7, 1}, {{"TriggerUnit", "M"}, {"TriggerMessage", "-1"}, {"Facing", "DOWN"}});
    Place("Target", "Target", {6, 4});
    Place("Crate", "Crate", {3, 2});
    ASSERT_NE(Load(), nullptr);
    StepFrames(2);
    const std::string in = "E_Laser_0";
    const std::string out = "M_Laser_0";
    ASSERT_EQ(Beam(in), Line({1, 3}, {1, 0}, 6));
    EXPECT_TRUE(Beam(out).empty());

    EXPECT_TRUE(TapTile({7, 1}));
    StepGameSeconds(cWalkSeconds);
    EXPECT_EQ(UnitNamed("M")->Facing, AnimFacing::LEFT);
    EXPECT_EQ(Beam(out), Line({6, 3}, {0, 1}, 3)) << "sent up, one tile into the wall";
    EXPECT_LT(UnitNamed("Target")->HP(), 5) << "the beam reached the target";

    // The player walks back below the crate and pushes it up into the beam.
    EXPECT_TRUE(TapTile({3, 2}));
    StepGameSeconds(cWalkSeconds);
    EXPECT_EQ(UnitNamed("Crate")->TilePosition(), (FPoint2{3, 3}));
    EXPECT_EQ(Beam(in), Line({1, 3}, {1, 0}, 3)) << "it ends under the crate";
    EXPECT_TRUE(Beam(out).empty());
    EXPECT_FALSE(dynamic_cast<game::FUnitEmitter*>(UnitNamed("M"))->On());
}

}  // namespace
