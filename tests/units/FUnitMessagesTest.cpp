#include <gtest/gtest.h>

#include "units/FUnit.h"
#include "units/UnitsFixture.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using testing_support::FUnitAIRecorder;

class FUnitMessagesTest : public testing_support::UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        Prototypes = R"(<ProtoUnit Name="Listener" Prefab="Unit" Visual="Unit" AI="Recorder"/>
            <ProtoUnit Name="Gate" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Door"/></ProtoUnit>)";
    }

    /// A door needing two triggers at that tile and two switches beside the player; false when one is missing.
    bool LoadGateAndPlates(math::FPoint2 gateTile) {
        Place("Gate", "Gate", gateTile, {{"TriggersNeeded", "2"}});
        Place("PlateA", "Listener", {5, 1});
        Place("PlateB", "Listener", {6, 1});
        if (!Load()) return false;
        gate = UnitNamed("Gate");
        plateA = UnitNamed("PlateA");
        plateB = UnitNamed("PlateB");
        return gate && plateA && plateB;
    }

    FUnit* gate = nullptr;
    FUnit* plateA = nullptr;
    FUnit* plateB = nullptr;
};

TEST_F(FUnitMessagesTest, AMessageGoesOnToEveryUnitOfTheForwardNameOnceAndMarkedForwarded) {
    Place("Relay", "Listener", {6, 3}, {{"ForwardMessagesTo", " Echo ,, Echo"}});
    Place("Echo", "Listener", {6, 1});
    Place("Echo", "Listener", {7, 1});
    Place("Echo", "Listener", {8, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* relay = UnitNamed("Relay");
    ASSERT_NE(relay, nullptr);

    EXPECT_FALSE(Player()->SendMessage(relay, "Wave", "hello"));
    const auto echoes = World()->GetUnitsByName("Echo");
    ASSERT_EQ(echoes.size(), 3u);
    for (FUnit* echo : echoes) {
        FUnitAIRecorder* heard = Recorder(echo);
        // The name is listed twice, so each unit hears the message twice, but none passes it on.
        ASSERT_EQ(heard->Count("Wave"), 2);
        EXPECT_EQ(heard->heard.back().data, "hello|Forwarded");
        EXPECT_EQ(heard->heard.back().sender, Player()->ID) << "forwarding keeps the sender";
    }

    // A message the relay's behaviour handles goes nowhere.
    Recorder(relay)->handles.insert("Wave");
    EXPECT_TRUE(Player()->SendMessage(relay, "Wave", ""));
    for (FUnit* echo : echoes) EXPECT_EQ(Recorder(echo)->Count("Wave"), 2);
}

TEST_F(FUnitMessagesTest, ADoorNeedingTwoTriggersOpensOnTheSecondAndAReleasedSwitchLeavesTheCount) {
    ASSERT_TRUE(LoadGateAndPlates({7, 3}));

    plateA->SendMessage(gate, "Trigger", "");
    EXPECT_EQ(Recorder(gate)->Count("OpenDoor"), 0);
    // Plate A is released: its next trigger takes it off the count.
    Recorder(plateA)->switchedOn = false;
    plateA->SendMessage(gate, "Trigger", "");
    plateB->SendMessage(gate, "Trigger", "");
    EXPECT_EQ(Recorder(gate)->Count("OpenDoor"), 0);
    EXPECT_EQ(gate->TriggeringUnits(), std::vector<int>{plateB->ID});

    Recorder(plateA)->switchedOn = true;
    plateA->SendMessage(gate, "Trigger", "");
    EXPECT_EQ(Recorder(gate)->Count("OpenDoor"), 1);
}

TEST_F(FUnitMessagesTest, ADistantDoorCountsItsTriggersBeforeTheRevealAndOpensWhenShown) {
    UseTwoRooms();
    ASSERT_TRUE(LoadGateAndPlates({15, 2}));
    ASSERT_NE(gate->Room(), World()->CurrentRoom());

    // Switches send before they toggle: by the time of the reveal both read as off.
    plateA->SendMessage(gate, "Trigger", "");
    plateB->SendMessage(gate, "Trigger", "");
    Recorder(plateA)->switchedOn = false;
    Recorder(plateB)->switchedOn = false;
    EXPECT_EQ(Recorder(gate)->Count("OpenDoor"), 0) << "the door waits to be shown";
    StepGameSeconds(8.0f);
    EXPECT_GE(Recorder(gate)->Count("Trigger"), 3) << "the reveal delivered the trigger again";
    EXPECT_EQ(Recorder(gate)->Count("OpenDoor"), 1);
}

TEST_F(FUnitMessagesTest, AnOwnMessageIsHandledByTheUnitAndAnUnknownOneIsNot) {
    Place("Gate", "Gate", {7, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* gate = UnitNamed("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(Player()->SendMessage(gate, "Lock", ""));
    EXPECT_TRUE(gate->Locked());
    EXPECT_EQ(gate->IdleAnim(), "Idle_Locked");
    EXPECT_TRUE(Player()->SendMessage(gate, "FlashUIButton", ""));
    EXPECT_FALSE(Player()->SendMessage(gate, "NoSuchMessage", ""));
    // A locked door without a key card stays shut.
    EXPECT_FALSE(gate->CanBeOpened());
    EXPECT_FALSE(gate->OpenDoor(false));
    EXPECT_TRUE(gate->Obstructs());
}

}  // namespace
