/*
 * Checks which work the player can do on a target and how that work is carried out. The tags of a
 * target, its lock and its requirements decide on an action; the player then starts it at once, or
 * first queues a walk whose arrival hands over to it. Most tests place a target, call Load, ask
 * the AI for work and compare the names in its queue, stepping time only where the walk matters.
 * Weapon, ammunition and health live partly in the shared player stats, so they are set per test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/FPlayerStats.h"
#include "core/FCoreUtil.h"
#include "text/FLabel.h"
#include "text/FLoc.h"
#include "ui2d/FStage.h"
#include "units/FUnit.h"
#include "units/PlayerFixture.h"
#include "world/FPather.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using math::FPoint2;

class FUnitAIWorkTest : public testing_support::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ArmHero("Sword");
        // The kinds combine tags to show what falls back to what: Booth is a door that can also be
        // interacted with, and MiraBox differs from MiraSafe only by being Interactable as well.
        Prototypes = R"(
            <ProtoUnit Name="Garrick" Prefab="Unit" Visual="Unit" AI="Player" Speed="4" Weapon="Sword">
                <Tag Name="PlayerCharacter"/></ProtoUnit>
            <ProtoUnit Name="Gate" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Door"/></ProtoUnit>
            <ProtoUnit Name="Booth" Prefab="Unit" Visual="Unit" AI="Recorder">
                <Tag Name="Door"/><Tag Name="Interactable"/></ProtoUnit>
            <ProtoUnit Name="Block" Prefab="Unit" Visual="Unit" AI="Recorder">
                <Tag Name="Pushable"/><Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Dummy" Prefab="Unit" Visual="Unit" AI="Recorder" Health="9">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Guarded" Prefab="Unit" Visual="Unit" AI="Recorder" Health="9">
                <Tag Name="Attackable"/><Tag Name="Interactable"/>
                <InteractRequire Type="HasQuest" DBID="99"/></ProtoUnit>
            <ProtoUnit Name="Sign" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Interactable"/></ProtoUnit>
            <ProtoUnit Name="Brute" Prefab="Unit" Visual="Unit" AI="Enemy" Health="5" Speed="4" Weapon="Sword"
                LeashDistance="9"><Tag Name="Attackable"/><Tag Name="AutoAggro"/></ProtoUnit>
            <ProtoUnit Name="Rock" Prefab="Unit" Visual="Unit" AI="Recorder"/>
            <ProtoUnit Name="Chest" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Openable"/></ProtoUnit>
            <ProtoUnit Name="Vault" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Openable"/>
                <InteractRequire Type="CurrentCharacter" CharacterName="Garrick"/></ProtoUnit>
            <ProtoUnit Name="MiraBox" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Openable"/>
                <Tag Name="Interactable"/><InteractRequire Type="CurrentCharacter" CharacterName="Mira"/></ProtoUnit>
            <ProtoUnit Name="MiraSafe" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Openable"/>
                <InteractRequire Type="CurrentCharacter" CharacterName="Mira"/></ProtoUnit>)";
    }
    void TearDown() override {
        // The string table is reached through static calls and outlives a single test, so texts
        // loaded by one test are dropped here before they can show up in another.
        text::FLoc::Reset();
        PlayerFixture::TearDown();
    }
    static std::string Character() { return game::FApp::PlayerStats->CurrentCharacter(); }
};

// The last field is the character in play after the target was asked about, because asking can
// switch characters.
struct WorkCase {
    const char* proto;
    bool locked;
    const char* work;  // "" for none
    const char* character;
};

class FUnitAIWorkKindsTest : public FUnitAIWorkTest, public testing::WithParamInterface<WorkCase> {};

TEST_P(FUnitAIWorkKindsTest, ATargetOffersTheFirstWorkItsTagsAllow) {
    const WorkCase c = GetParam();
    Place("Target", c.proto, {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* target = UnitNamed("Target");
    ASSERT_NE(target, nullptr);
    if (c.locked) target->SetDoorLocked(true);
    // This only asks: the action is returned and not queued. It can still change the current
    // character, as it does for Vault, which is why that is compared too.
    const auto work = PlayerAI()->GetAvailableWorkAction(target);
    // No work comes back as null, which is turned into an empty name to match the table.
    EXPECT_EQ(work ? NameOf(work.Get()) : std::string(), c.work);
    EXPECT_EQ(Character(), c.character);
}

// Order shows where several tags apply: Block offers Push before Attack, and the locked Booth
// falls back from OpenDoor to Interact. MiraBox cannot be opened without Mira and falls back to
// Interact, while MiraSafe has nothing left to offer.
INSTANTIATE_TEST_SUITE_P(
    Tags, FUnitAIWorkKindsTest,
    testing::Values(WorkCase{"Gate", false, "OpenDoor", "Hero"},
                    // A locked door without key cards is no door to open.
                    WorkCase{"Gate", true, "", "Hero"}, WorkCase{"Booth", true, "Interact", "Hero"},
                    WorkCase{"Block", false, "Push", "Hero"}, WorkCase{"Dummy", false, "Attack", "Hero"},
                    WorkCase{"Guarded", false, "Interact", "Hero"}, WorkCase{"Sign", false, "Interact", "Hero"},
                    WorkCase{"Rock", false, "", "Hero"}, WorkCase{"Chest", false, "Attack", "Hero"},
                    // The default character can always be become; others only once collected.
                    WorkCase{"Vault", false, "Attack", "Garrick"}, WorkCase{"MiraBox", false, "Interact", "Hero"},
                    WorkCase{"MiraSafe", false, "", "Hero"}),
    [](const auto& info) { return std::string(info.param.proto) + (info.param.locked ? "Locked" : ""); });

TEST_F(FUnitAIWorkTest, AMeleeAttackerNextToItsTargetStrikesAtOnceAndOtherwiseWalksUpFirst) {
    Place("Near", "Dummy", {3, 2});
    Place("Far", "Dummy", {7, 4});
    ASSERT_NE(Load(), nullptr);
    FUnit* nearDummy = UnitNamed("Near");
    FUnit* farDummy = UnitNamed("Far");
    ASSERT_TRUE(nearDummy && farDummy);

    EXPECT_TRUE(PlayerAI()->DoWork(nearDummy));
    EXPECT_EQ(Queue(), std::vector<std::string>{"Attack"});
    // The target is remembered as soon as the attack is queued; no frame has run yet.
    EXPECT_EQ(PlayerAI()->LastAttackTargetID(), nearDummy->ID);
    // The queue is cleared so that the next comparison sees only what the second call adds.
    PlayerAI()->StopActions();

    EXPECT_TRUE(PlayerAI()->DoWork(farDummy));
    EXPECT_EQ(Queue(), std::vector<std::string>{"Move"});
    StepGameSeconds(3);
    EXPECT_TRUE(Player()->IsAdjacent(farDummy));
    EXPECT_LT(farDummy->HP(), 9) << "the arrival handed over to the attack";
}

TEST_F(FUnitAIWorkTest, AFreeAimingShooterFiresFromAfarAndALinedUpOneWalksIntoLineFirst) {
    ArmHero("Bow");
    // From (1, 4) the dummy at (7, 2) is six columns and two rows away, so it shares neither row
    // nor column with the player, and the bow still fires.
    map.Start = FPoint2{1, 4};
    Place("Far", "Dummy", {7, 2});
    Place("Row", "Dummy", {7, 4});
    ASSERT_NE(Load(), nullptr);
    FUnit* farDummy = UnitNamed("Far");
    FUnit* rowDummy = UnitNamed("Row");
    ASSERT_TRUE(farDummy && rowDummy);
    EXPECT_TRUE(PlayerAI()->DoWork(farDummy));
    EXPECT_EQ(Queue(), std::vector<std::string>{"Attack"}) << "no walk at all";
    PlayerAI()->StopActions();

    // Six tiles along the row: the spear reaches four tiles beyond its holder's edge.
    Player()->ProtoUnit->SetWeapon("Spear");
    EXPECT_TRUE(PlayerAI()->DoWork(rowDummy));
    EXPECT_EQ(Queue(), std::vector<std::string>{"Move"});
    // Frames are stepped one by one to stop at the first one that shows the attack, before it can
    // finish and leave the queue. The limit of 120 ends the loop if it never comes, and the next
    // check then fails.
    for (int frame = 0; frame < 120 && Queue() != std::vector<std::string>{"Attack"}; ++frame) StepFrames(1);
    EXPECT_EQ(Queue(), std::vector<std::string>{"Attack"}) << "the arrival handed over to the attack";
    // One step brings the distance from six tiles down to five, and the player stops there instead
    // of walking up to the dummy.
    EXPECT_EQ(Player()->TilePosition(), (FPoint2{2, 4}));
}

TEST_F(FUnitAIWorkTest, AGroundShotAimsAtTheTileButNeverAtTheShootersOwn) {
    ArmHero("Mortar");
    ASSERT_NE(Load(), nullptr);
    // The work is asked for on a tile and not on a unit, so the aim is checked through the
    // action's target tile.
    EXPECT_TRUE(PlayerAI()->DoWork(FPoint2{6, 3}));
    EXPECT_EQ(Queue(), std::vector<std::string>{"Attack"});
    EXPECT_EQ(PlayerAI()->Actions().front()->TargetTile(), (FPoint2{6, 3}));
    PlayerAI()->StopActions();
    EXPECT_TRUE(PlayerAI()->DoWork(Player()->TilePosition()));
    EXPECT_EQ(Queue(), std::vector<std::string>{"Move"}) << "the own tile is walked to";
}

TEST_F(FUnitAIWorkTest, AnAttackThatCannotBeMadeSaysWhyAndQueuesNothing) {
    UseScreen(1334, 750);
    // The texts are given by the test itself, so finding them on the stage shows that the message
    // was looked up by its name.
    text::FLoc::LoadStringsXml(core::FCoreUtil::LoadXmlString(R"(<Strings>
        <String name="NoAmmo">Out of rocks</String><String name="CantAttack">No weapon</String></Strings>)"));
    ArmHero("Sling");
    Place("Near", "Dummy", {3, 2});
    ASSERT_NE(Load(), nullptr);
    // The sling shoots rocks, so with none left the attack must be refused. The dummy stands next
    // to the player, so no walk is needed that could fill the queue.
    game::FApp::PlayerStats->SetRocks(0);
    FUnit* nearDummy = UnitNamed("Near");
    ASSERT_NE(nearDummy, nullptr);
    // Collects the text of each label found directly under a stage child whose name starts with
    // "FlyoffText_", in stage order; children that are not labels are passed over.
    auto flyOffs = [] {
        std::vector<std::string> texts;
        for (const auto& child : World()->RenderStage()->Children())
            if (child && child->Name.starts_with("FlyoffText_"))
                for (const auto& label : child->Children())
                    if (auto* text = dynamic_cast<text::FLabel*>(label.Get())) texts.push_back(text->Text());
        return texts;
    };
    EXPECT_FALSE(PlayerAI()->DoWork(nearDummy));
    EXPECT_EQ(flyOffs(), std::vector<std::string>{"Out of rocks"});
    Player()->ProtoUnit->SetWeapon("");
    EXPECT_FALSE(PlayerAI()->DoWork(nearDummy));
    // No frame has run between the two calls, so the first message is still on the stage and the
    // second follows it.
    EXPECT_EQ(flyOffs(), (std::vector<std::string>{"Out of rocks", "No weapon"}));
    EXPECT_TRUE(Queue().empty());
}

TEST_F(FUnitAIWorkTest, ThePlayerRushesOnlyAtFullHealthAndOnlyAtATargetItWillEndNextTo) {
    Place("Far", "Dummy", {7, 2});
    ASSERT_NE(Load(), nullptr);
    FUnit* farDummy = UnitNamed("Far");
    ASSERT_NE(farDummy, nullptr);
    // Queues a walk along a path made by hand, so that its end is chosen here and not by the
    // pather, and tells whether the walk became a rush. The old queue is dropped first, so the
    // last action is the one just added. No frame runs, so the path is never walked.
    auto rushes = [&](FPoint2 pathEnd) {
        PlayerAI()->StopActions();
        game::FPath path;
        path.AddWaypoint(Player()->TilePosition());
        path.AddWaypoint(pathEnd);
        EXPECT_TRUE(PlayerAI()->DoMoveToPoint(farDummy, 1, path, false, true, {}, true, nullptr, nullptr));
        auto* move = dynamic_cast<game::FUnitActionMove*>(PlayerAI()->Actions().back().Get());
        return move && move->IsAttackRush;
    };
    game::FPlayerStats& stats = *game::FApp::PlayerStats;
    ASSERT_TRUE(stats.IsAtMaxHealth());
    // The dummy is at (7, 2): (6, 2) is 1 tile away and allows a rush, (6, 3) is about 1.41 away
    // and (5, 2) is 2.
    EXPECT_TRUE(rushes({6, 2}));
    EXPECT_FALSE(rushes({6, 3})) << "a diagonal neighbour lies farther than one tile";
    EXPECT_FALSE(rushes({5, 2}));
    // One point below the maximum is enough to rule out the rush, with the same path end that
    // allowed it before.
    stats.SetHealth(stats.MaxHealth() - 1);
    EXPECT_FALSE(rushes({6, 2}));
}

TEST_F(FUnitAIWorkTest, AnAggroedEnemyChasesThePlayerAndAttacksIt) {
    // Columns plus rows, the player at (2, 2) is 6 + 2 = 8 tiles away, so the chase stays within
    // the Brute's leash of 9 and is not broken off.
    Place("Brute", "Brute", {8, 4});
    ASSERT_NE(Load(), nullptr);
    FUnit* brute = UnitNamed("Brute");
    ASSERT_NE(brute, nullptr);
    game::FPlayerStats& stats = *game::FApp::PlayerStats;
    const int full = stats.Health();
    StepGameSeconds(3);
    EXPECT_TRUE(brute->IsAdjacent(Player()));
    // The player is given no orders, so the loss of health comes from the Brute having arrived and
    // struck.
    EXPECT_LT(stats.Health(), full);
    EXPECT_EQ(brute->AI()->LastAttackTargetID(), Player()->ID);
}

}  // namespace
