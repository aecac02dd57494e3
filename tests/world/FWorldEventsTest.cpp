/*
 * Checks the world's scripted moments: showing a found item, boss fights, spawned effects and the
 * ending. Most tests load one open room, start an event and step game time until it should have
 * finished, comparing the time taken with a tolerance. Events report back through callbacks that
 * set a local flag. While an event runs, the tests also watch the world's state and whether input
 * is on, since the event has to hand both back.
 */
#include <gtest/gtest.h>

#include "anim/sprites/FAnimationController.h"
#include "app/FApp.h"
#include "data/FProtoWorld.h"
#include "engine/render/Camera.h"
#include "support/WorldFixture.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {
namespace {

using math::FPoint2;
using testing_support::TestMap;

class FWorldEventsTest : public testing_support::WorldFixture {
protected:
    void TearDown() override {
        // The hook is static and would outlive the test. One test stores a lambda there that
        // refers to its own local variables, so it must be gone before anything else can call it.
        FWorld::ShowDungeonComplete = nullptr;
        WorldFixture::TearDown();
    }

    /// One room of floor, the player at (2, 1); "Gem" and "Crispel" are finds, "Poof" an effect.
    FWorld* LoadRoom() {
        Prototypes = R"(<ProtoUnit Name="Gem" Prefab="Unit" Visual="Unit" AI="None"/>
            <ProtoUnit Name="Crispel" Prefab="Unit" Visual="Unit" AI="None"/>)";
        // "Unit" gets Idle and Spawn and "Poof" gets Play. The effects test relies on other names
        // being absent.
        WriteData("AnimDefs", R"(<Def Name="Unit"><S Type="Idle"><Anim SpriteSheet="idle"/></S>
            <S Type="Spawn"><Anim SpriteSheet="idle"/></S></Def>
            <Def Name="Poof"><S Type="Play"><Anim SpriteSheet="poof"/></S></Def>)");
        TestMap map;
        map.Rows = {"#######", ".......", "#######"};
        map.Rooms = {{{0, 0}, 7, 3}};
        map.Start = FPoint2(2, 1);
        WriteMap(map);
        return LoadWorld("Tiny");
    }

    /// Steps until the action has run or the seconds are over; the seconds it took.
    float StepUntil(const bool& done, float seconds) {
        // Takes the flag by reference because a callback changes it during the steps. The result
        // is exact to about one step of 0.05, and on a timeout it is about the whole limit, so
        // callers check the flag as well.
        float waited = 0.0f;
        constexpr float cStep = 0.05f;
        while (!done && waited < seconds) {
            StepGameSeconds(cStep);
            waited += cStep;
        }
        return waited;
    }
};

TEST_F(FWorldEventsTest, ALootFanfareShowsTheFindOverThePlayerAndGivesTheWorldBackAfterThreeAndAHalfSeconds) {
    FWorld* world = LoadRoom();
    ASSERT_NE(world, nullptr);
    bool done = false;
    world->TryFanfareLootReveal("Gem", [&done] { done = true; });
    // Input and game logic stop as soon as the fanfare is requested, before any time has passed.
    EXPECT_FALSE(world->InputEnabled());
    EXPECT_EQ(world->State(), FWorld::GameState::LOGIC_PAUSED);

    StepGameSeconds(1.0f);
    FUnit* reveal = UnitNamed("LootReveal");
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->Room(), world->CurrentRoom());
    EXPECT_EQ(reveal->TilePosition(), FPoint2(2, 1));
    ASSERT_NE(reveal->GO(), nullptr);
    // The find has the player's tile as its position, but its object is drawn 1.25 above the
    // player.
    EXPECT_NEAR(reveal->GO()->Position().y, Player()->Position().y + 1.25f, 1e-4f);

    // The second already stepped is added, so the total can be compared with 3.5.
    const float took = 1.0f + StepUntil(done, 5.0f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(took, 3.5f, 0.15f);
    EXPECT_TRUE(world->InputEnabled());
    EXPECT_EQ(world->State(), FWorld::GameState::RUNNING);
    // The reveal is removed shortly after the callback, hence the extra steps before looking for
    // it.
    StepGameSeconds(0.2f);
    EXPECT_EQ(UnitNamed("LootReveal"), nullptr) << "the shown find leaves the room";
}

TEST_F(FWorldEventsTest, AnUnknownFindShowsNothingAndTheLastFindWaitsOnTheDungeonCompletePage) {
    FWorld* world = LoadRoom();
    ASSERT_NE(world, nullptr);
    bool done = false;
    world->TryFanfareLootReveal("gem", [&done] { done = true; });
    EXPECT_TRUE(world->InputEnabled()) << "prototype names are matched by case";
    // Four seconds is longer than a whole fanfare, so a flag still unset shows that none was
    // started.
    StepGameSeconds(4.0f);
    EXPECT_FALSE(done);

    int shown = 0;
    // Stands in for the page: it counts how often it is shown and pauses the world, as an open
    // page would.
    FWorld::ShowDungeonComplete = [&](const std::string&) {
        ++shown;
        world->Pause(true, true);
    };
    world->TryFanfareLootReveal("Crispel", [&done] { done = true; });
    // Eight seconds would be ample for the fanfare without the pause. Once the world is unpaused,
    // about 1.75 seconds of it remain.
    StepGameSeconds(8.0f);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(done) << "the fanfare waits while the page keeps the world paused";
    world->UnPause();
    const float took = StepUntil(done, 3.0f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(took, 1.75f, 0.15f);
}

TEST_F(FWorldEventsTest, OnlyAWonBossFightFinishesTheRoomsEncounter) {
    Prototypes = R"(<ProtoUnit Name="Ogre" Prefab="Unit" Visual="Unit" AI="None" Health="10">
            <Tag Name="EnemyCharacter"/></ProtoUnit>
        <ProtoUnit Name="ObjectSchoolDoorEnemyRoom" Prefab="Unit" Visual="Unit"><Tag Name="Door"/></ProtoUnit>)";
    TestMap map;
    map.Rows = {"#######", ".......", "#######"};
    // The last value marks the room as an encounter room, which is why the door prototype is
    // loaded too.
    map.Rooms = {{{0, 0}, 7, 3, true}};
    map.Units = {{"Unit", "Ogre", "Ogre", {5, 1}, {}}};
    map.Start = FPoint2(2, 1);
    WriteMap(map);
    FWorld* world = LoadWorld("Tiny");
    ASSERT_NE(world, nullptr);
    FUnit* ogre = UnitNamed("Ogre");
    ASSERT_NE(ogre, nullptr);

    world->BeginBossEncounter(ogre);
    EXPECT_TRUE(world->InBossEncounter());
    // Ends the fight as lost. The encounter must stay open, so that the same ogre can be fought
    // again below.
    world->EndBossEncounter(false);
    EXPECT_FALSE(world->InBossEncounter());
    EXPECT_FALSE(world->CurrentRoom()->RoomEncounterFinished()) << "a lost fight leaves the room locked";

    world->BeginBossEncounter(ogre);
    world->EndBossEncounter(true);
    EXPECT_FALSE(world->InBossEncounter());
    // The ogre has not been harmed or removed, so the finished encounter comes from the win alone
    // and not from the room running out of enemies.
    EXPECT_TRUE(world->CurrentRoom()->RoomEncounterFinished()) << "the won fight ends the encounter, ogre or not";
}

TEST_F(FWorldEventsTest, EffectsAndLoopingAnimationsNeedTheirDefinitionAndAnimation) {
    FWorld* world = LoadRoom();
    ASSERT_NE(world, nullptr);
    world->SpawnEffect("Poof", {3.0f, 1.0f}, 200);
    // The object's name joins the world's name, a fixed middle part and the effect's name, and the
    // test finds it by that.
    engine::GameObject* effect = world->Go().Find("Tiny_EffectAnim_Poof");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Parent(), &world->Go());
    EXPECT_EQ(effect->SiblingIndex(), 0);
    EXPECT_FLOAT_EQ(effect->Position().x, 3.0f);

    world->SpawnEffect("Missing", {3.0f, 1.0f}, 200);
    EXPECT_EQ(world->Go().Find("Tiny_EffectAnim_Missing"), nullptr);

    // The first call names a known definition without that animation, the second an unknown
    // definition. Both give null.
    EXPECT_EQ(world->SpawnDiscreteAnimation("Unit", 5, "Nope"), nullptr);
    EXPECT_EQ(world->SpawnDiscreteAnimation("Missing", 5, "Spawn"), nullptr);
    engine::Ref<FAnimationController> loop = world->SpawnDiscreteAnimation("Unit", 5, "Spawn");
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(loop->GO(), nullptr);
    // A looping animation belongs to the current room, whereas the effect above hangs on the world
    // itself.
    EXPECT_EQ(loop->GO()->Parent(), &world->CurrentRoom()->Go());
    EXPECT_EQ(loop->GO()->SiblingIndex(), 0);
}

TEST_F(FWorldEventsTest, TheEndingRisesForSixSecondsThenLoadsTheEndingWorld) {
    TestMap ending;
    ending.Name = std::string(FWorld::cEndingWorld);
    ending.Rows = {"...", "...", "..."};
    ending.Rooms = {{{0, 0}, 3, 3}};
    ending.Start = FPoint2(1, 1);
    // Both maps have to be written before the ending starts, since it loads this one by name.
    WriteMap(ending);
    FWorld* world = LoadRoom();
    ASSERT_NE(world, nullptr);
    const float startY = world->Camera()->Go().Position().y;
    world->HackDoEnding();
    StepGameSeconds(3.0f);
    EXPECT_FALSE(world->InputEnabled());
    EXPECT_FALSE(Player()->InputEnabled());
    // Half way through, input is off for the world and the player alike, and the camera has
    // already moved up by more than one unit.
    EXPECT_GT(world->Camera()->Go().Position().y, startY + 1.0f);

    // Brings the total to 6.2 seconds, just past the six of the rise, after which the new world
    // still needs time to start.
    StepGameSeconds(3.2f);
    ASSERT_TRUE(StepUntilStarted());
    // From here the test asks World() again, because `world` points to the one that was replaced.
    ASSERT_NE(World(), nullptr);
    ASSERT_NE(World()->ProtoWorld(), nullptr);
    EXPECT_EQ(World()->ProtoWorld()->Name(), FWorld::cEndingWorld);
}

}  // namespace
}  // namespace game
