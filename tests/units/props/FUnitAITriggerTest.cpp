/*
 * Exercises switches that a player's hit turns, and that send the next entry of a message list to
 * a target unit when the turn has played. A hit goes in as an "Attacked" message, game time is
 * stepped past the turn, and the recording gate shows what arrived. The state lives on in the save
 * slot under TriggerOn and TriggerIndex, so tests write those values and reload to see them read
 * back. The player's input is held during a turn, and the tests follow that hold through to its
 * release, even when the world goes first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/FApp.h"
#include "support/FLogCapture.h"
#include "units/props/PropsFixture.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using game::FUnitAITrigger;

class FUnitAITriggerTest : public testing_support::PropsFixture {
protected:
    // Looked up afresh on each call, so it finds the new lever after a Reload, when a pointer
    // taken before would be stale.
    FUnitAITrigger* Lever() const { return AIOf<FUnitAITrigger>(UnitNamed("Lever")); }
    FUnit* Gate() const { return UnitNamed("Gate"); }
    /// The player hits the lever and the turn plays out.
    void HitLever() {
        Player()->SendMessage(UnitNamed("Lever"), "Attacked");
        // The turn lasts 0.5 s; the extra 0.1 s carries the clock past its end, so the message has
        // been sent on return.
        StepGameSeconds(cTurnSeconds + 0.1f);
    }
    /// What the gate heard of the single-letter messages the tests send.
    std::vector<std::string> Letters() const {
        std::vector<std::string> letters = Heard(Gate());
        // Longer words such as Trigger or OpenDoor are dropped, so a test that reads Letters must
        // list one-character messages.
        std::erase_if(letters, [](const std::string& w) { return w.size() != 1; });
        return letters;
    }
};

TEST_F(FUnitAITriggerTest, HitsSendTheMessagesInTurnSaveTheNextIndexAndAReloadGoesOnFromIt) {
    Place("Lever", "Switch", {5, 3}, {{"TriggerUnit", "Gate"}, {"TriggerMessage", "A,B,C"}});
    Place("Gate", "Gate", {7, 1});
    ASSERT_NE(Load(), nullptr);
    ASSERT_TRUE(Lever() && Gate());

    std::vector<std::string> savedIndex;
    std::vector<std::string> savedOn;
    // Four hits on a list of three show the wrap: A, B, C, then A again. The index saved is that
    // of the next message, hence 1, 2, 0, 1, and the switch starts on, so its flag goes False
    // first.
    for (int hit = 0; hit < 4; ++hit) {
        HitLever();
        savedIndex.push_back(Saved(UnitNamed("Lever"), "TriggerIndex"));
        savedOn.push_back(Saved(UnitNamed("Lever"), "TriggerOn"));
    }
    EXPECT_EQ(Letters(), (std::vector<std::string>{"A", "B", "C", "A"}));
    EXPECT_EQ(savedIndex, (std::vector<std::string>{"1", "2", "0", "1"}));
    EXPECT_EQ(savedOn, (std::vector<std::string>{"False", "True", "False", "True"}));

    Reload();
    ASSERT_EQ(Lever()->TriggerMessageIndex(), 1);
    HitLever();
    // The reloaded gate starts with an empty record, so B, the message at the saved index 1,
    // stands alone.
    EXPECT_EQ(Letters(), std::vector<std::string>{"B"});
}

TEST_F(FUnitAITriggerTest, OnlyThePlayersAttackTurnsASwitchAndNoAttackHurtsIt) {
    // Added before Load, which needs the prototype to build the Brute placed below.
    Prototypes += R"(<ProtoUnit Name="Brute" Prefab="Unit" Visual="Unit" AI="Recorder"/>)";
    Place("Lever", "Switch", {5, 3}, {{"TriggerUnit", "Gate"}, {"TriggerMessage", "A"}});
    Place("Gate", "Gate", {7, 1});
    Place("Brute", "Brute", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* lever = UnitNamed("Lever");

    EXPECT_TRUE(UnitNamed("Brute")->SendMessage(lever, "Attacked")) << "consumed, so no damage";
    StepGameSeconds(cTurnSeconds + 0.1f);
    EXPECT_TRUE(Letters().empty());
    EXPECT_TRUE(Lever()->On());

    EXPECT_TRUE(Player()->SendMessage(lever, "Attacked"));
    EXPECT_TRUE(Lever()->Transitioning());
    EXPECT_FALSE(Player()->InputEnabled()) << "the player stands still while the switch turns";
    // A second hit within the turn is ignored.
    StepGameSeconds(cTurnSeconds / 2);
    Player()->SendMessage(lever, "Attacked");
    // The second hit came 0.25 s into the turn. Another 0.5 s brings the clock to 0.75 s, past the
    // end of the first turn at 0.5 s, and a single A must have arrived.
    StepGameSeconds(cTurnSeconds);
    EXPECT_EQ(Letters(), std::vector<std::string>{"A"});
    EXPECT_FALSE(Lever()->On());
    EXPECT_TRUE(Player()->InputEnabled());
}

TEST_F(FUnitAITriggerTest, AWorldThatGoesWhileASwitchTurnsGivesThePlayerItsInputBack) {
    Place("Lever", "Switch", {5, 3}, {{"TriggerUnit", "Gate"}, {"TriggerMessage", "A"}});
    Place("Gate", "Gate", {7, 1});
    ASSERT_NE(Load(), nullptr);
    Player()->SendMessage(UnitNamed("Lever"), "Attacked");
    ASSERT_FALSE(Player()->InputEnabled());

    // The player outlives its world: the re-enable that waited on the world's clock must not go with it.
    game::FApp::DestroyWorld(false);
    // Frames run here with no world at all, so nothing that depends on a world's clock can be what
    // gives the input back.
    StepFrames(2);
    ASSERT_NE(Player(), nullptr);
    EXPECT_TRUE(Player()->InputEnabled());
    Reload();
    Player()->SendMessage(UnitNamed("Lever"), "Attacked");
    EXPECT_FALSE(Player()->InputEnabled()) << "given back once, not counted up past the next hold";
    StepGameSeconds(cTurnSeconds + 0.1f);
    EXPECT_TRUE(Player()->InputEnabled());
}

TEST_F(FUnitAITriggerTest, ASwitchWithoutTargetsTurnsOnceAndThenIgnoresHitsWithoutSaving) {
    // No TriggerUnit is set, so the switch has a message but nobody to send it to.
    Place("Lever", "Switch", {5, 3}, {{"TriggerMessage", "A"}});
    ASSERT_NE(Load(), nullptr);
    FUnit* lever = UnitNamed("Lever");
    Player()->SendMessage(lever, "Attacked");
    EXPECT_TRUE(lever->IsPlayingAnim("TurnOff"));
    // One second is twice the length of the animation, so TurnOff has surely finished. The switch
    // stays in its transition, which is also why the next hit is ignored.
    StepGameSeconds(2 * cTurnSeconds);
    ASSERT_FALSE(lever->IsPlayingAnim("TurnOff"));
    EXPECT_TRUE(Lever()->Transitioning()) << "nothing was sent, so the turn never ends";
    EXPECT_TRUE(Lever()->On());
    EXPECT_EQ(Saved(lever, "TriggerOn"), "");
    Player()->SendMessage(lever, "Attacked");
    EXPECT_FALSE(lever->IsPlayingAnim("TurnOff")) << "a further hit plays nothing";
}

// One start state: the map's properties and the saved values going in, the expected flag, index
// and log text coming out. The test skips a saved value or log text that is empty.
struct StartCase {
    const char* name;
    std::map<std::string, std::string> properties;
    const char* savedOn;
    const char* savedIndex;
    bool on;
    int index;
    const char* logged;
};

class FUnitAITriggerStartTest : public FUnitAITriggerTest, public testing::WithParamInterface<StartCase> {};

TEST_P(FUnitAITriggerStartTest, TheStartStateComesFromTheMapAndTheSaveAndBadSavesAreIgnored) {
    const StartCase& c = GetParam();
    auto properties = c.properties;
    properties["TriggerUnit"] = "Gate";
    properties["TriggerMessage"] = "A,B,C";
    Place("Lever", "Switch", {5, 3}, properties);
    Place("Gate", "Gate", {7, 1});
    // A first load is needed merely to have a lever through which the saved values can be written.
    // The switch under test is the one made by the Reload.
    ASSERT_NE(Load(), nullptr);
    // The saved values are what a previous visit left; a reload reads them.
    FUnit* lever = UnitNamed("Lever");
    if (*c.savedOn) lever->SetSavedUnitInfo("TriggerOn", std::string_view(c.savedOn));
    if (*c.savedIndex) lever->SetSavedUnitInfo("TriggerIndex", std::string_view(c.savedIndex));
    // Capturing begins after the first load, so the text looked for must come from the reload that
    // reads the bad values.
    testing_support::FLogCapture log;
    Reload();

    ASSERT_NE(Lever(), nullptr);
    EXPECT_EQ(Lever()->On(), c.on);
    EXPECT_EQ(Lever()->TriggerMessageIndex(), c.index);
    EXPECT_TRUE(Letters().empty()) << "a switch sends nothing at its start";
    if (*c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

// The cases fix an order of precedence. A switch is on by default, StartOff turns it off, and a
// valid save overrides both unless ResetTime is set. With A, B, C the valid indexes are 0 to 2, so
// 2 is kept while 7 falls back to 0. A value that cannot be used is logged and treated as if it
// had not been saved.
INSTANTIATE_TEST_SUITE_P(
    Cases, FUnitAITriggerStartTest,
    testing::Values(
        StartCase{"SavedOffWithoutStartOff", {}, "False", "2", false, 2, ""},
        StartCase{"StartOffAlone", {{"StartOff", "true"}}, "", "", false, 0, ""},
        StartCase{"SavedOnBeatsStartOff", {{"StartOff", "true"}}, "True", "", true, 0, ""},
        StartCase{
            "AResettingSwitchIgnoresTheSave", {{"StartOff", "true"}, {"ResetTime", "5"}}, "True", "", false, 0, ""},
        StartCase{"AFlagThatIsNoneIsAbsent", {}, "maybe", "", true, 0, "TriggerOn='maybe'"},
        StartCase{"AnIndexPastTheListIsAbsent", {}, "", "7", true, 0, "TriggerIndex 7 is outside"},
        StartCase{"AnIndexThatIsNoNumberIsAbsent", {}, "", "two", true, 0, "TriggerIndex='two'"}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(FUnitAITriggerTest, TwoSwitchesOpenADistantDoorNeedingBothOnceTheRevealShowsIt) {
    UseTwoRooms();
    Place("Lever", "Switch", {5, 3}, {{"TriggerUnit", "Gate"}, {"TriggerMessage", "Trigger"}});
    Place("Lever2", "Switch", {6, 3}, {{"TriggerUnit", "Gate"}, {"TriggerMessage", "Trigger"}});
    Place("Gate", "Gate", {15, 2}, {{"TriggersNeeded", "2"}});
    ASSERT_NE(Load(), nullptr);
    // The test depends on the gate being outside the current room; for a door in view there would
    // be no reveal to wait for.
    ASSERT_NE(Gate()->Room(), World()->CurrentRoom());

    // Each switch is on when it sends and off right after, long before the camera reaches the door.
    Player()->SendMessage(UnitNamed("Lever"), "Attacked");
    // Long enough for the turn and for the camera's trip to the door. The gate hears the trigger
    // once when the switch sends it and again at the reveal.
    StepGameSeconds(8.0f);
    EXPECT_GE(HeardCount(Gate(), "Trigger"), 2) << "the reveal delivered the trigger again";
    EXPECT_EQ(HeardCount(Gate(), "OpenDoor"), 0) << "one of two";
    Player()->SendMessage(UnitNamed("Lever2"), "Attacked");
    // This covers the second turn but not the reveal, so both switches have now sent and the door
    // is still shut.
    StepGameSeconds(cTurnSeconds + 0.1f);
    EXPECT_EQ(HeardCount(Gate(), "OpenDoor"), 0) << "the door waits to be shown";
    StepGameSeconds(8.0f);
    // Both switches are off by now and the door has opened all the same, so its count of two
    // cannot rest on whether they are on at that moment.
    EXPECT_FALSE(AIOf<FUnitAITrigger>(UnitNamed("Lever"))->On());
    EXPECT_FALSE(AIOf<FUnitAITrigger>(UnitNamed("Lever2"))->On());
    EXPECT_EQ(HeardCount(Gate(), "OpenDoor"), 1);
    EXPECT_FALSE(Gate()->Obstructs());
}

}  // namespace
