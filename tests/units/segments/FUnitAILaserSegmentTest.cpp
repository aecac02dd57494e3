/*
 * Lays real laser beams in a small walled room and checks where they run, what cuts them and what
 * they do to units. An emitter creates segments that share one name, so the helpers collect them
 * by that name and compare their tiles with an expected row or column. Changes are made by moving
 * a unit, or by sending Trigger to an emitter or a turn count to a mirror; the frames stepped
 * afterwards let the beam follow. Mirrors are emitters too, lit by the beam that reaches them, and
 * their turns are saved.
 */
#include <gtest/gtest.h>

#include "units/props/FUnitEmitter.h"
#include "units/props/PropsFixture.h"
#include "units/segments/FUnitAIEmitReflector.h"
#include "units/segments/FUnitAILaserSegment.h"
#include "world/FWorld.h"

namespace {

using game::AnimFacing;
using game::FUnit;
using math::FPoint2;
using Tiles = std::vector<FPoint2>;

/// Beams in the units' walled room: floor from (1, 1) to (8, 4), the hole at (4, 2). The emitter "E" stands at the
/// west end of row 3 and fires east unless a test says otherwise.
class FUnitAILaserSegmentTest : public testing_support::PropsFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, as it sets up the animations and prototypes. The two kinds
        // must be registered before a test calls Load, since the prototypes below name them as AI.
        testing_support::PropsFixture::SetUp();
        game::FUnitAILaserSegment::RegisterKind();
        game::FUnitAIEmitReflector::RegisterKind();
    }
    std::string ExtraPrototypes() const override {
        // Tags decide how a unit meets the beam: the crate carries BlocksLaser and the foe
        // Attackable. Both are recorders otherwise.
        return R"(
            <ProtoUnit Name="Beamer" Prefab="Unit" Visual="Unit" AI="Recorder" EmitUnit="Laser">
                <Tag Name="Emitter"/></ProtoUnit>
            <ProtoUnit Name="Laser" Prefab="Unit" Visual="Unit" AI="LaserSegment" Obstructs="false">
                <Tag Name="Emitted"/></ProtoUnit>
            <ProtoUnit Name="Crate" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="BlocksLaser"/></ProtoUnit>
            <ProtoUnit Name="Foe" Prefab="Unit" Visual="Unit" AI="Recorder" Health="5">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Mirror" Prefab="Unit" Visual="Unit" AI="EmitReflector" EmitUnit="Laser">
                <Tag Name="Emitter"/></ProtoUnit>)";
    }
    void PlaceEmitter(std::string facing = "RIGHT") { Place("E", "Beamer", {1, 3}, {{"Facing", std::move(facing)}}); }
    game::FUnitEmitter* Emitter(const std::string& name = "E") const {
        return dynamic_cast<game::FUnitEmitter*>(UnitNamed(name));
    }

    /// The tiles of the beam's segments, in the order the beam was laid.
    static Tiles Beam(const std::string& name) {
        Tiles tiles;
        for (FUnit* unit : World()->GetUnitsByName(name))
            if (dynamic_cast<game::FUnitAILaserSegment*>(unit->AI())) tiles.push_back(unit->TilePosition());
        return tiles;
    }
    // Counts upwards only; a fromX greater than toX gives an empty list.
    static Tiles Row(int fromX, int toX, int y) {
        Tiles tiles;
        for (int x = fromX; x <= toX; ++x) tiles.push_back({x, y});
        return tiles;
    }
    static Tiles Column(int x, int fromY, int toY) {
        Tiles tiles;
        // Runs either way, keeping the order in which a beam is laid: Column(6, 3, 1) gives (6,
        // 3), (6, 2), (6, 1), and Column(3, 1, 5) climbs from 1 to 5.
        for (int y = fromY; fromY <= toY ? y <= toY : y >= toY; y += fromY <= toY ? 1 : -1) tiles.push_back({x, y});
        return tiles;
    }
    static FUnit* SegmentAt(const std::string& name, FPoint2 tile) {
        for (FUnit* unit : World()->GetUnitsByName(name))
            if (unit->TilePosition() == tile && dynamic_cast<game::FUnitAILaserSegment*>(unit->AI())) return unit;
        return nullptr;
    }
    static std::string IdleAt(const std::string& name, FPoint2 tile) {
        FUnit* segment = SegmentAt(name, tile);
        // The text in place of a missing segment makes a comparison fail readably instead of
        // following a null pointer.
        return segment ? segment->IdleAnim() : std::string("<no segment>");
    }
};

TEST_F(FUnitAILaserSegmentTest, ABeamRunsToTheWallAndGrowsBackOnceABlockerLeavesIt) {
    PlaceEmitter();
    Place("Crate", "Crate", {5, 4});
    ASSERT_NE(Load(), nullptr);
    StepFrames(2);
    const std::string beam = "E_Laser_0";
    EXPECT_EQ(Beam(beam), Row(1, 8, 3)) << "laid at once, from the emitter's own tile to the last before the wall";
    EXPECT_EQ(IdleAt(beam, {1, 3}), "Idle");
    EXPECT_EQ(IdleAt(beam, {4, 3}), "Idle");
    // EndFull closes a beam that stops on the last free tile before an obstacle. End closes one
    // whose last tile is itself occupied, as under the crate below.
    EXPECT_EQ(IdleAt(beam, {8, 3}), "EndFull");

    FUnit* crate = UnitNamed("Crate");
    crate->SetTilePosition({5, 3}, true);
    StepFrames(2);
    EXPECT_EQ(Beam(beam), Row(1, 5, 3)) << "cut behind the blocker";
    EXPECT_EQ(IdleAt(beam, {5, 3}), "End");
    crate->SetTilePosition({5, 4}, true);
    StepFrames(2);
    EXPECT_EQ(Beam(beam), Row(1, 8, 3));
    EXPECT_EQ(IdleAt(beam, {8, 3}), "EndFull");

    // Off and on with the blocker in the beam, and off again while it leaves: each time the beam counts what stands
    // there afresh, so it grows again once the way is clear.
    crate->SetTilePosition({5, 3}, true);
    StepFrames(2);
    ASSERT_EQ(Beam(beam), Row(1, 5, 3));
    // Both passes start with the crate in the beam at (5, 3). The first takes it away once the
    // beam is back on, the second while it is off.
    for (bool leaveWhileDark : {false, true}) {
        SCOPED_TRACE(leaveWhileDark ? "left while the beam was off" : "left after it was back on");
        Player()->SendMessage(Emitter(), "Trigger");
        StepFrames(2);
        if (leaveWhileDark) crate->SetTilePosition({5, 4}, true);
        Player()->SendMessage(Emitter(), "Trigger");
        StepFrames(2);
        if (!leaveWhileDark) {
            // Switching off and on does not move the end: the beam still reaches the crate's own
            // tile, where one laid for the first time would stop before it.
            EXPECT_EQ(Beam(beam), Row(1, 5, 3));
            crate->SetTilePosition({5, 4}, true);
        }
        StepFrames(2);
        EXPECT_EQ(Beam(beam), Row(1, 8, 3));
        // Puts the crate back into the beam, the state the next pass starts from.
        crate->SetTilePosition({5, 3}, true);
        StepFrames(2);
    }
}

TEST_F(FUnitAILaserSegmentTest, ABlockerInTheWayStopsTheBeamBeforeItAndAnUpwardBeamReachesIntoTheWall) {
    Place("E", "Beamer", {3, 1}, {{"Facing", "UP"}});
    Place("F", "Beamer", {8, 1}, {{"Facing", "LEFT"}});
    Place("Crate", "Crate", {5, 1});
    ASSERT_NE(Load(), nullptr);
    StepFrames(2);
    // Up means growing y. The floor ends at y = 4, so the tile at y = 5 is wall, and the beam ends
    // there with End.
    EXPECT_EQ(Beam("E_Laser_0"), Column(3, 1, 5)) << "one tile into the wall";
    EXPECT_EQ(IdleAt("E_Laser_0", {3, 5}), "End");
    // The crate at (5, 1) was there before the beam was laid, so the beam stops at x = 6 and never
    // covers the crate's tile.
    EXPECT_EQ(Beam("F_Laser_0"), (Tiles{{8, 1}, {7, 1}, {6, 1}}));
    EXPECT_EQ(IdleAt("F_Laser_0", {6, 1}), "EndFull");
}

TEST_F(FUnitAILaserSegmentTest, WhatEntersTheBeamIsHurtAndPushedBackTheWayItCame) {
    PlaceEmitter();
    Place("Foe", "Foe", {6, 3});
    Place("Diver", "Foe", {3, 4});
    ASSERT_NE(Load(), nullptr);
    StepFrames(2);
    // Checked before the second of game time below, since by then the foe has been pushed out of
    // the beam.
    EXPECT_EQ(Beam("E_Laser_0"), Row(1, 6, 3)) << "an attackable unit does not stop the beam, it ends on it";
    EXPECT_EQ(IdleAt("E_Laser_0", {6, 3}), "End");
    StepGameSeconds(1.0f);
    FUnit* foe = UnitNamed("Foe");
    EXPECT_EQ(foe->HP(), 4);
    // The foe was in the beam from the start and so has no way it came from. The test accepts
    // either side, y = 2 or y = 4, as long as x stays 6.
    EXPECT_EQ(foe->TilePosition().x, 6) << "pushed sideways";
    EXPECT_NE(foe->TilePosition().y, 3);

    FUnit* diver = UnitNamed("Diver");
    // The diver enters row 3 from (3, 4), which gives the push a direction: back to that tile, at
    // the cost of one of its five health points.
    diver->SetTilePosition({3, 3}, true);
    StepGameSeconds(1.0f);
    EXPECT_EQ(diver->HP(), 4);
    EXPECT_EQ(diver->TilePosition(), (FPoint2{3, 4})) << "back up where it came from";

    // A dark beam hears nobody.
    Player()->SendMessage(Emitter(), "Trigger");
    StepFrames(2);
    diver->SetTilePosition({3, 3}, true);
    StepGameSeconds(1.0f);
    // Health stays at the 4 left by the first entry, and the diver stays where it was put.
    EXPECT_EQ(diver->HP(), 4);
    EXPECT_EQ(diver->TilePosition(), (FPoint2{3, 3}));
}

TEST_F(FUnitAILaserSegmentTest, AMirrorSendsTheBeamOnAtARightAngleOnlyFromItsFaceOrItsRightAndKeepsItsTurns) {
    Place("M", "Mirror", {6, 3}, {{"Facing", "LEFT"}});
    PlaceEmitter();
    ASSERT_NE(Load(), nullptr);
    StepFrames(2);
    auto* mirror = dynamic_cast<game::FUnitAIEmitReflector*>(UnitNamed("M")->AI());
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(Beam("E_Laser_0"), Row(1, 6, 3)) << "the beam reaches onto the mirror's tile";
    const std::string out = "M_Laser_0";
    EXPECT_EQ(Beam(out), Column(6, 3, 5)) << "hit on its face, facing left, it sends the beam up";
    EXPECT_TRUE(Emitter("M")->On());

    // Turned a quarter clockwise (up) and again (right) the beam meets its back or left: no light goes on.
    for (AnimFacing facing : {AnimFacing::UP, AnimFacing::RIGHT}) {
        // The number in the message counts quarter turns clockwise, so two of them take the mirror
        // from LEFT through UP to RIGHT.
        Player()->SendMessage(UnitNamed("M"), "1");
        StepFrames(2);
        EXPECT_EQ(UnitNamed("M")->Facing, facing);
        EXPECT_FALSE(Emitter("M")->On());
        EXPECT_TRUE(Beam(out).empty());
    }
    // Facing down, the beam travelling right meets its right side: it goes on the way the mirror faces.
    Player()->SendMessage(UnitNamed("M"), "1");
    StepFrames(2);
    // Sent down, the beam ends on the last floor tile, y = 1, with EndFull, whereas the upward
    // beam above went one tile into the wall.
    EXPECT_EQ(Beam(out), Column(6, 3, 1));
    EXPECT_EQ(IdleAt(out, {6, 1}), "EndFull");
    // Three quarter turns have been sent since the start: two in the loop and one after it.
    EXPECT_EQ(Saved(UnitNamed("M"), "MirrorTurns"), "3");

    // The incoming beam goes dark: so does the mirror's.
    Player()->SendMessage(Emitter(), "Trigger");
    StepFrames(2);
    EXPECT_FALSE(Emitter("M")->On());
    Player()->SendMessage(Emitter(), "Trigger");
    StepFrames(2);
    EXPECT_TRUE(Emitter("M")->On());

    Reload();
    // The map says LEFT, and three clockwise quarters from there lead through UP and RIGHT to
    // DOWN.
    EXPECT_EQ(UnitNamed("M")->Facing, AnimFacing::DOWN) << "the saved turns from the map's facing";
    EXPECT_EQ(Beam(out), Column(6, 3, 1));

    // A sum of turns far beyond one round turns the mirror as its remainder does, at once.
    UnitNamed("M")->SetSavedUnitInfo("MirrorTurns", std::string_view("2000000001"));
    Reload();
    EXPECT_EQ(UnitNamed("M")->Facing, AnimFacing::UP);
}

}  // namespace
