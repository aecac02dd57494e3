/*
 * Drives pressure plates through loaded maps and judges them by what a recording gate heard, in
 * order, and by the plate's own state. The units are placed first, then Load builds the world, and
 * only then can they be looked up by name. A unit reaches a plate either by a push that plays out
 * over game time, which ends in a real press, or by MoveTo, which ends in a light one. The
 * parameterised suite links three plates into a sequence that reports to one gate.
 */
#include <gtest/gtest.h>

#include "units/props/PropsFixture.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using game::FUnitAIPressurePlate;
using States = game::FUnitAIPressurePlate::States;
using Words = std::vector<std::string>;

class FUnitAIPressurePlateTest : public testing_support::PropsFixture {
protected:
    FUnitAIPressurePlate* PlateAI(const std::string& name) const { return AIOf<FUnitAIPressurePlate>(UnitNamed(name)); }
    FUnit* Gate() const { return UnitNamed("Gate"); }
    /// Puts the unit on that tile at once, as a step would end there.
    void MoveTo(const std::string& name, math::FPoint2 tile) {
        // A unit put on a plate this way draws the light press, FakeOpen, and no Trigger. Tests
        // that need a real press push the unit or send the stun message.
        UnitNamed(name)->SetTilePosition(tile, true);
        StepFrames(1);
    }
};

TEST_F(FUnitAIPressurePlateTest, ABlockPushedOntoAPlateOpensTheDoorAndPushedOffItShutsAgain) {
    Place("Plate", "Plate", {6, 2}, {{"TriggerUnit", "Gate"}, {"TriggerMessage", "Trigger"}});
    // The block starts one tile west of the plate, so a push of one tile lands exactly on (6, 2)
    // and the push back ends on (5, 2).
    Place("Block", "Block", {5, 2});
    Place("Gate", "Gate", {8, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* block = UnitNamed("Block");
    FUnit* plate = UnitNamed("Plate");

    block->Push({1, 0}, 1, true, false, false);
    StepGameSeconds(1.0f);
    ASSERT_EQ(block->TilePosition(), (math::FPoint2{6, 2}));
    // Arriving presses lightly, coming to rest presses for real.
    EXPECT_EQ(HeardFrom(Gate(), plate), (Words{"FakeOpen", "Trigger"}));
    EXPECT_EQ(PlateAI("Plate")->State(), States::REALPRESSED);
    EXPECT_EQ(HeardCount(Gate(), "OpenDoor"), 1);
    EXPECT_FALSE(Gate()->Obstructs());

    block->Push({-1, 0}, 1, true, false, false);
    StepGameSeconds(1.0f);
    // The gate's record is not cleared between the halves, so the first two words are the old
    // ones. Letting go of a real press adds Trigger and then Close.
    EXPECT_EQ(HeardFrom(Gate(), plate), (Words{"FakeOpen", "Trigger", "Trigger", "Close"}));
    EXPECT_EQ(PlateAI("Plate")->State(), States::UNPRESSED);
    EXPECT_EQ(Gate()->TriggeringUnits(), std::vector<int>{}) << "a plate that is up no longer counts";
}

TEST_F(FUnitAIPressurePlateTest, TheFirstObstructingArrivalPressesAndAnyDepartureReleases) {
    Place("Plate", "Plate", {6, 2}, {{"TriggerUnit", "Gate"}, {"TriggerMessage", "Trigger"}});
    Place("Ghost", "Ghost", {5, 1});
    Place("StoneA", "Stone", {6, 1});
    Place("StoneB", "Stone", {7, 1});
    Place("Gate", "Gate", {8, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* plate = UnitNamed("Plate");

    MoveTo("Ghost", {6, 2});
    EXPECT_EQ(PlateAI("Plate")->State(), States::UNPRESSED) << "what does not obstruct weighs nothing";
    MoveTo("StoneA", {6, 2});
    MoveTo("StoneB", {6, 2});
    EXPECT_EQ(HeardFrom(Gate(), plate), Words{"FakeOpen"}) << "the second stone changes nothing";
    MoveTo("StoneA", {6, 1});
    // Letting go of a light press sends Close alone, without the second Trigger that follows a
    // real press. StoneB still stands on the plate here.
    EXPECT_EQ(HeardFrom(Gate(), plate), (Words{"FakeOpen", "Close"}));
    EXPECT_FALSE(PlateAI("Plate")->Pressed()) << "the plate counts nobody: the first to leave lets it up";
}

TEST_F(FUnitAIPressurePlateTest, AnEnemyStunnedOnAPlatePressesItForRealAndWakingLetsItUp) {
    Place("Plate", "Plate", {6, 2}, {{"TriggerUnit", "Gate"}, {"TriggerMessage", "Trigger"}});
    Place("Stone", "Stone", {6, 1});
    Place("Gate", "Gate", {8, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* plate = UnitNamed("Plate");
    MoveTo("Stone", {6, 2});
    // The stone itself sends the message, as the unit lying on the plate; that turns the light
    // press left by MoveTo into a real one.
    UnitNamed("Stone")->SendMessage(plate, "UnitOnTileStunned");
    EXPECT_EQ(PlateAI("Plate")->State(), States::REALPRESSED);
    UnitNamed("Stone")->SendMessage(plate, "UnitOnTileUnStunned");
    EXPECT_EQ(PlateAI("Plate")->State(), States::UNPRESSED);
    // Waking sends a second Trigger but no Close, unlike a block pushed off the plate, because
    // here the stone has not left the tile. The second Trigger does not open the door again.
    EXPECT_EQ(HeardFrom(Gate(), plate), (Words{"FakeOpen", "Trigger", "Trigger"}));
    EXPECT_EQ(HeardCount(Gate(), "OpenDoor"), 1);
}

// One order of stepping on the plates. The entries of order are plate indexes from 0 to 2, since
// the test works out tiles and unit names from them.
struct SequenceCase {
    const char* name;
    std::vector<int> order;
    bool solved;
};

class FUnitAIPressurePlateSequenceTest : public FUnitAIPressurePlateTest,
                                         public testing::WithParamInterface<SequenceCase> {};

TEST_P(FUnitAIPressurePlateSequenceTest, ASequenceFiresOnlyWhenSteppedOnInOrder) {
    const SequenceCase& c = GetParam();
    for (int i = 0; i < 3; ++i) {
        const std::string index = std::to_string(i);
        // Plates 0, 1 and 2 stand at x = 3, 5 and 7 in row 3, with a stone of the same index in
        // row 1 of the same column.
        Place("Plate" + index, "Plate", {3 + 2 * i, 3},
              {{"TriggerUnit", "Gate"},
               {"TriggerMessage", "Solved"},
               {"SequenceName", "Steps"},
               {"SequenceIndex", index}});
        Place("Stone" + index, "Stone", {3 + 2 * i, 1});
    }
    Place("Gate", "Gate", {8, 4});
    ASSERT_NE(Load(), nullptr);

    for (std::size_t step = 0; step < c.order.size(); ++step) {
        const int i = c.order[step];
        MoveTo("Stone" + std::to_string(i), {3 + 2 * i, 3});
        if (step == 0) {
            // Stepping off a sequence plate leaves it down.
            MoveTo("Stone" + std::to_string(i), {3 + 2 * i, 2});
            // This holds for Backwards too, which begins with plate 2: a wrong first step is not
            // refused at once.
            EXPECT_TRUE(PlateAI("Plate" + std::to_string(i))->Pressed());
        }
    }
    EXPECT_EQ(HeardCount(Gate(), "Solved"), c.solved ? 1 : 0);
    for (int i = 0; i < 3; ++i) {
        FUnit* plate = UnitNamed("Plate" + std::to_string(i));
        // The three plates share one outcome. After a wrong order all are up again, even those
        // with a stone still on them.
        EXPECT_EQ(PlateAI("Plate" + std::to_string(i))->Pressed(), c.solved) << i;
        EXPECT_EQ(plate->Interactable(), !c.solved) << "a solved sequence is inert for good";
    }
    if (c.solved) {
        // Stone2 made the last step and still stands on its plate, so this is a real departure
        // from a solved plate, which must stay down.
        MoveTo("Stone2", {7, 2});
        EXPECT_TRUE(PlateAI("Plate2")->Pressed());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FUnitAIPressurePlateSequenceTest,
                         testing::Values(SequenceCase{"InOrder", {0, 1, 2}, true},
                                         SequenceCase{"OutOfOrder", {0, 2, 1}, false},
                                         SequenceCase{"Backwards", {2, 1, 0}, false}),
                         [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

}  // namespace
