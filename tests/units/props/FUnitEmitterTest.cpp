/*
 * Tests units that emit another unit on their own tile and show or hide it as they are switched.
 * Two frames after Load the emitter has made its unit, told it FirstBorn and Show, and saved its
 * state under EmitterOn; a Trigger then flips it. The emitted Laser is a plain recorder here, so
 * the tests can read the messages the emitter sends it, and no beam is laid.
 */
#include <gtest/gtest.h>

#include "units/props/FUnitEmitter.h"
#include "units/props/PropsFixture.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace {

using game::AnimFacing;
using game::FUnit;
using game::FUnitEmitter;
using Words = std::vector<std::string>;

class FUnitEmitterTest : public testing_support::PropsFixture {
protected:
    std::string ExtraPrototypes() const override {
        // Dud asks for a unit called Nothing, which no prototype defines, so it is an emitter that
        // can never produce anything.
        return R"(
            <ProtoUnit Name="Beamer" Prefab="Unit" Visual="Unit" AI="Recorder" EmitUnit="Laser"/>
            <ProtoUnit Name="Dud" Prefab="Unit" Visual="Unit" AI="Recorder" EmitUnit="Nothing"/>
            <ProtoUnit Name="Laser" Prefab="Unit" Visual="Unit" AI="Recorder" Obstructs="false"/>)";
    }
    // The cast is on the unit itself, not on its AI, and gives null for a unit whose prototype
    // names nothing to emit.
    FUnitEmitter* Emitter(const std::string& name) const { return dynamic_cast<FUnitEmitter*>(UnitNamed(name)); }
};

TEST_F(FUnitEmitterTest, AnEmitterKeepsOneUnitInFrontOfItAndTriggersHideAndShowIt) {
    Place("E1", "Beamer", {6, 3}, {{"Facing", "RIGHT"}});
    ASSERT_NE(Load(), nullptr);
    StepFrames(2);
    FUnitEmitter* emitter = Emitter("E1");
    ASSERT_NE(emitter, nullptr) << "a prototype that names a unit to emit makes an emitter";
    EXPECT_EQ(dynamic_cast<FUnitEmitter*>(Player()), nullptr);
    FUnit* laser = emitter->EmittedUnit();
    ASSERT_NE(laser, nullptr);
    // The name is built from the emitter's name, the emitted prototype and a number, which is how
    // other tests find a beam.
    EXPECT_EQ(laser->Name, "E1_Laser_0");
    EXPECT_EQ(laser->TilePosition(), emitter->TilePosition());
    EXPECT_EQ(laser->Facing, AnimFacing::RIGHT);
    EXPECT_EQ(HeardFrom(laser, emitter), (Words{"FirstBorn", "Show"}));
    EXPECT_EQ(Saved(emitter, "EmitterOn"), "True");

    // Any trigger switches it, whoever sends it and however many the map asks for.
    Player()->SendMessage(emitter, "Trigger");
    EXPECT_FALSE(emitter->On());
    EXPECT_EQ(Saved(emitter, "EmitterOn"), "False");
    Player()->SendMessage(emitter, "Trigger");
    EXPECT_TRUE(emitter->On());
    EXPECT_EQ(emitter->EmittedUnit(), laser) << "shown again, not made again";
    EXPECT_EQ(World()->GetUnitsByName("E1_Laser_0").size(), 1u);
    EXPECT_EQ(HeardFrom(laser, emitter), (Words{"FirstBorn", "Show", "Hide", "Show"}));

    // A reflector turns the beam: the next unit faces the override.
    emitter->FacingOverride = AnimFacing::UP;
    // The old unit has to go first: TurnOn shows an existing unit again as it is, so the override
    // would have no effect on it.
    emitter->RemoveEmitUnits();
    emitter->TurnOn();
    ASSERT_NE(emitter->EmittedUnit(), nullptr);
    EXPECT_NE(emitter->EmittedUnit(), laser);
    EXPECT_EQ(emitter->EmittedUnit()->Facing, AnimFacing::UP);
}

TEST_F(FUnitEmitterTest, TheSavedStateBeatsStartOffAndAnEmitterWithNothingToEmitNeverTurnsOn) {
    Place("E1", "Beamer", {6, 3}, {{"StartOff", "true"}});
    Place("Dud", "Dud", {7, 1}, {{"StartOff", "true"}});
    ASSERT_NE(Load(), nullptr);
    StepFrames(2);
    EXPECT_FALSE(Emitter("E1")->On());
    EXPECT_EQ(Emitter("E1")->EmittedUnit(), nullptr) << "an emitter that starts off makes nothing yet";
    EXPECT_EQ(Saved(UnitNamed("E1"), "EmitterOn"), "False");
    // The map still says StartOff, so being on after the reload can come from this saved value
    // alone.
    UnitNamed("E1")->SetSavedUnitInfo("EmitterOn", std::string_view("True"));

    Reload();
    EXPECT_TRUE(Emitter("E1")->On());
    EXPECT_NE(Emitter("E1")->EmittedUnit(), nullptr);
    FUnitEmitter* dud = Emitter("Dud");
    ASSERT_NE(dud, nullptr);
    EXPECT_FALSE(dud->On());
    // Dud is off, so this trigger asks it to turn on; the flag and the saved value must both stay
    // off.
    Player()->SendMessage(dud, "Trigger");
    EXPECT_FALSE(dud->On()) << "nothing to emit: turning on changes nothing";
    EXPECT_EQ(dud->EmittedUnit(), nullptr);
    EXPECT_EQ(Saved(dud, "EmitterOn"), "False");
}

TEST_F(FUnitEmitterTest, AnEmitterInAnotherRoomSwitchesWhenTheRevealDeliversItsTrigger) {
    UseTwoRooms();
    Place("Lever", "Switch", {5, 3}, {{"TriggerUnit", "E1"}, {"TriggerMessage", "Trigger"}});
    Place("E1", "Beamer", {15, 2});
    ASSERT_NE(Load(), nullptr);
    FUnitEmitter* emitter = Emitter("E1");
    ASSERT_NE(emitter->Room(), World()->CurrentRoom());
    // Units of other rooms do not run; the emitter is on from the start.
    EXPECT_TRUE(emitter->On());
    Player()->SendMessage(UnitNamed("Lever"), "Attacked");
    // The lever's turn is over and its trigger sent, but the camera has not yet travelled to the
    // other room.
    StepGameSeconds(cTurnSeconds + 0.1f);
    EXPECT_TRUE(emitter->On()) << "it waits to be shown";
    // The emitter began on, so the one trigger delivered by the reveal switches it off.
    StepGameSeconds(8.0f);
    EXPECT_FALSE(emitter->On());
}

}  // namespace
