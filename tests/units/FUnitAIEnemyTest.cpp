/*
 * Checks how enemies aggro on the player, give up and walk home, patrol, take knockback and sit
 * out a stun. A test sets the map rows and places its units first, then calls Load, which builds
 * the world from them and from the prototypes given in SetUp. Behaviour advances by stepping
 * frames or game seconds, and is read back from the AI's state and patrol index or from the calls
 * a Recorder unit has counted.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "anim/defs/FAnimDefManager.h"
#include "data/FProtoWeapon.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"
#include "units/UnitsFixture.h"
#include "units/actions/FUnitActionEnemyIdle.h"
#include "units/actions/FUnitActionKnockback.h"
#include "units/actions/FUnitActionStunned.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using game::FUnitAIEnemy;
using EnemyState = game::FUnitAIEnemy::EnemyState;

class FUnitAIEnemyTest : public testing_support::UnitsFixture {
protected:
    // The action makers and the enemy kind are registered before a test calls Load, because the
    // prototypes below ask for AI="Enemy" and the units are made from them.
    void SetUp() override {
        UnitsFixture::SetUp();
        game::FUnitActionMakers::Install();
        FUnitAIEnemy::RegisterKind();
        map.Start = math::FPoint2{2, 1};
        // Grunt has to have the player within reach, while AutoAggro works from afar: Angry at (7,
        // 4) aggroes on its first step with the player at (2, 1). Calm is given no LeashDistance.
        Prototypes = R"(
            <ProtoUnit Name="Grunt" Prefab="Unit" Visual="Unit" AI="Enemy" Health="5" Speed="4" LeashDistance="3">
                <Tag Name="Attackable"/><Tag Name="EnemyCharacter"/></ProtoUnit>
            <ProtoUnit Name="Angry" Prefab="Unit" Visual="Unit" AI="Enemy" Health="5" Speed="4" LeashDistance="3">
                <Tag Name="Attackable"/><Tag Name="AutoAggro"/></ProtoUnit>
            <ProtoUnit Name="Patroller" Prefab="Unit" Visual="Unit" AI="Enemy" Health="5" Speed="4" LeashDistance="5">
                <Tag Name="Attackable"/><Tag Name="AutoAggro"/></ProtoUnit>
            <ProtoUnit Name="Creep" Prefab="Unit" Visual="Unit" AI="Recorder" Speed="4" MinPatrolPointPause="1"
                MaxPatrolPointPause="3"/>
            <ProtoUnit Name="Calm" Prefab="Unit" Visual="Unit" AI="Enemy" Health="5" Speed="4">
                <Tag Name="Attackable"/><Tag Name="DontAggroFromKnockback"/></ProtoUnit>
            <ProtoUnit Name="Listener" Prefab="Unit" Visual="Unit" AI="Recorder" Obstructs="false"/>
            <ProtoUnit Name="Crate" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Attackable"/></ProtoUnit>)";
    }
    // Null comes back for a null unit and for an AI of another kind alike, so tests assert the
    // unit before they use the result.
    static FUnitAIEnemy* Enemy(FUnit* unit) { return unit ? dynamic_cast<FUnitAIEnemy*>(unit->AI()) : nullptr; }
};

struct ReachCase {
    int x;
    int weaponRange;  // 0: unarmed
    bool aggroes;
};

class FUnitAIEnemyReachTest : public FUnitAIEnemyTest, public testing::WithParamInterface<ReachCase> {};

// The player stands at (2, 1); unit edges lie 0.45 tiles inside their centres.
TEST_P(FUnitAIEnemyReachTest, AnEnemyAggroesWhenThePlayersEdgeIsWithinItsReachAndInSight) {
    const ReachCase c = GetParam();
    Place("Grunt", "Grunt", {c.x, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* grunt = UnitNamed("Grunt");
    ASSERT_NE(grunt, nullptr);
    game::FProtoWeapon weapon;
    weapon.Range = c.weaponRange;
    if (c.weaponRange > 0) grunt->SetWeapon(&weapon);
    StepFrames(5);
    EXPECT_EQ(Enemy(grunt)->Aggrod(), c.aggroes);
    // The weapon is a local of this test body, while the unit lives on until the fixture is torn
    // down, so the unit must let go of it here.
    grunt->SetWeapon(nullptr);
}

INSTANTIATE_TEST_SUITE_P(UnarmedAndRanged, FUnitAIEnemyReachTest,
                         testing::Values(ReachCase{4, 0, true}, ReachCase{5, 0, false}, ReachCase{6, 3, true},
                                         ReachCase{7, 3, false}));

TEST_F(FUnitAIEnemyTest, AnEnemyTooFarFromHomeLeashesAndWalksBackWithoutReaggroing) {
    Place("Angry", "Angry", {7, 4});
    ASSERT_NE(Load(), nullptr);
    FUnit* angry = UnitNamed("Angry");
    ASSERT_NE(angry, nullptr);
    FUnitAIEnemy* ai = Enemy(angry);
    // Home is moved rather than the unit, so it stands four tiles away from home before its first
    // step.
    ai->SetSpawnPoint({3, 4});
    StepFrames(2);
    EXPECT_EQ(ai->State, EnemyState::LEASHING) << "4 tiles from home with a leash of 3";
    StepGameSeconds(2);
    EXPECT_EQ(angry->TilePosition(), (math::FPoint2{3, 4}));
    // From (3, 4) the player's edge is at least 2.55 rows away, which is beyond an unarmed reach.
    // Being attacked or bumped could still aggro it, but neither happens here.
    EXPECT_NE(ai->State, EnemyState::AGGROD) << "the player is out of reach from home";
}

TEST_F(FUnitAIEnemyTest, AnEnemyWithPatrolPointsLeashesOnlyWhenFarFromEveryOne) {
    Place("Near", "Patroller", {4, 3});
    Place("Far", "Patroller", {3, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* nearUnit = UnitNamed("Near");
    FUnit* farUnit = UnitNamed("Far");
    ASSERT_TRUE(nearUnit && farUnit);
    // Six tiles apart; "Near" is 4 from both, "Far" 5 and 7.
    for (FUnit* unit : {nearUnit, farUnit}) Enemy(unit)->PatrolPoints() = {{1, 4}, {7, 4}};
    // Distance counts columns plus rows: "Near" has 3 + 1 = 4 to either point, below its leash of
    // 5. "Far" has 2 + 3 = 5 to the first and 4 + 3 = 7 to the second, so a distance equal to the
    // leash already counts as too far.
    StepFrames(2);
    EXPECT_EQ(Enemy(nearUnit)->State, EnemyState::AGGROD);
    EXPECT_EQ(Enemy(farUnit)->State, EnemyState::LEASHING);
    // The index moves from 0 to 1 although the first point is the nearer one, 5 tiles against 7.
    EXPECT_EQ(Enemy(farUnit)->CurrentPatrolPointIndex, 1) << "it walks on to the point after the current one";
    EXPECT_EQ(Enemy(farUnit)->GetCurrentTargetTile(), (math::FPoint2{7, 4}));
}

TEST_F(FUnitAIEnemyTest, ACreepPausesAtEachPatrolPointBeforeWalkingOn) {
    Place("Creep", "Creep", {5, 4});
    ASSERT_NE(Load(), nullptr);
    FUnit* creep = UnitNamed("Creep");
    ASSERT_NE(creep, nullptr);
    creep->AI()->PatrolPoints() = {{5, 4}, {8, 4}};
    // The switch time is a point on the game clock, so the clock is read before the action is made
    // and subtracted to get the length of the pause.
    const float now = World()->Gametime();
    auto idle = engine::Make<game::FUnitActionEnemyIdleCreep>(World()->GetNextActionID(), creep, false);
    const float pause = idle->PatrolPointSwitchTime() - now;
    EXPECT_GE(pause, 1.0f);
    EXPECT_LE(pause, 3.0f);
    creep->AI()->AddAction(idle.Get());
    // The pause is drawn from a range, so the steps follow its actual length. With a pause of 2
    // seconds, the checks fall at 1.9 seconds and at 3.4, which leaves 1.4 seconds of walking.
    StepGameSeconds(pause - 0.1f);
    EXPECT_FALSE(idle->IsFinished()) << "still pausing";
    StepGameSeconds(1.5f);
    EXPECT_TRUE(idle->IsFinished());
    EXPECT_EQ(creep->AI()->CurrentPatrolPointIndex, 1);
    EXPECT_GT(creep->Position().x, 5.2f) << "walking on to the next point";
}

TEST_F(FUnitAIEnemyTest, AnAggroedEnemyThatCannotActOnThePlayerGivesUpOnItsFifthLook) {
    // The player is walled in below the enemy, which stands as close as it can get.
    map.Rows = {"##########", "#........#", "#........#", "####.....#", "#..#.....#", "##########"};
    // Rows are listed from the top down, so the wall of "####" is y 2, between the enemy at y 3
    // and the player at y 1.
    Place("Angry", "Angry", {2, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* angry = UnitNamed("Angry");
    ASSERT_NE(angry, nullptr);
    FUnitAIEnemy* ai = Enemy(angry);
    std::vector<EnemyState> states;
    for (int frame = 0; frame < 6; ++frame) {
        StepFrames(1);
        states.push_back(ai->State);
    }
    // One state is noted per frame. The fifth look is the one that gives up, and the sixth entry
    // shows that the enemy does not aggro again straight away.
    EXPECT_EQ(states, (std::vector<EnemyState>{EnemyState::AGGROD, EnemyState::AGGROD, EnemyState::AGGROD,
                                               EnemyState::AGGROD, EnemyState::LEASHING, EnemyState::LEASHING}));
}

// Definitions read earlier (another world's, another profile's) gave "Attack" the number that this world's give
// "Idle": an enemy standing idle must not count as attacking, so it still gives up on its fifth look.
TEST_F(FUnitAIEnemyTest, AnEnemyKnowsTheAttackOfTheDefinitionsInForce) {
    WriteData("AnimDefs", R"(<Def Name="Unit"><S Type="Attack"><Anim SpriteSheet="idle"/></S></Def>)");
    engine::Resources::ClearCache();
    ASSERT_TRUE(game::FAnimDefManager::Init(true));
    ASSERT_EQ(game::FAnimDefManager::GetAnimTypeID("Attack"), 0);
    // Making an idle action while "Attack" is number 0 gives the code a chance to remember that
    // number. If it were kept, the later "Idle", also 0, would pass for an attack.
    engine::Make<game::FUnitActionEnemyIdleCreep>(0, nullptr, false);
    WriteData("AnimDefs", R"(<Def Name="Unit"><S Type="Idle"><Anim SpriteSheet="idle"/></S>
        <S Type="Spawn"><Anim SpriteSheet="idle"/></S></Def>)");
    // A sheet of three frames, so that the idle set animates.
    constexpr int cCell = 4;
    WriteAsset("SpriteSheets/Unit/idle.json", R"({"cellWidth": 4, "cellHeight": 4})");
    const auto png = engine::Texture::Create(3 * cCell, cCell)->EncodeToPng();
    // The stream is a temporary that closes at the end of this statement, so the whole image is on
    // disk before Load reads it.
    std::ofstream(AssetsFolder() / "SpriteSheets/Unit/idle.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    map.Rows = {"##########", "#........#", "#........#", "####.....#", "#..#.....#", "##########"};
    Place("Angry", "Angry", {2, 3});
    ASSERT_NE(Load(), nullptr);
    ASSERT_EQ(game::FAnimDefManager::GetAnimTypeID("Idle"), 0);
    FUnitAIEnemy* ai = Enemy(UnitNamed("Angry"));
    ASSERT_NE(ai, nullptr);
    StepFrames(6);
    EXPECT_EQ(ai->State, EnemyState::LEASHING);
}

TEST_F(FUnitAIEnemyTest, AKnockbackOrABumpOfThePlayerAggroesUnlessTheKindIsCalm) {
    // Both stand at x 6, too far for an unarmed enemy to aggro by reach, so whatever changes below
    // comes from the hit or the bump.
    Place("Grunt", "Grunt", {6, 4});
    Place("Calm", "Calm", {6, 2});
    ASSERT_NE(Load(), nullptr);
    FUnit* grunt = UnitNamed("Grunt");
    FUnit* calm = UnitNamed("Calm");
    ASSERT_TRUE(grunt && calm);
    grunt->OnAttacked(Player(), 1, {1, 0}, 1, false);
    calm->OnAttacked(Player(), 1, {1, 0}, 1, false);
    StepFrames(2);
    EXPECT_TRUE(Enemy(grunt)->Aggrod());
    EXPECT_FALSE(Enemy(calm)->Aggrod());
    EXPECT_TRUE(Enemy(calm)->CollidedWithUnit(Player())) << "the player blocks";
    EXPECT_TRUE(Enemy(calm)->Aggrod()) << "a bump by the player aggroes all the same";
}

TEST_F(FUnitAIEnemyTest, AStunHoldsAnEnemyForItsTimeAndTellsItsTile) {
    Place("Angry", "Angry", {7, 4});
    // The plate does not obstruct, so it can share the enemy's tile and record what that tile is
    // told.
    Place("Plate", "Listener", {7, 4});
    Place("Crate", "Crate", {5, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* angry = UnitNamed("Angry");
    FUnit* plate = UnitNamed("Plate");
    FUnit* crate = UnitNamed("Crate");
    ASSERT_TRUE(angry && plate && crate);
    FUnitAIEnemy* ai = Enemy(angry);
    StepFrames(1);
    ASSERT_TRUE(ai->Aggrod());

    ASSERT_TRUE(angry->OnStunned(Player(), 2));
    StepFrames(1);
    EXPECT_EQ(Recorder(plate)->Count("UnitOnTileStunned"), 1);
    EXPECT_FALSE(ai->InputEnabled());
    StepFrames(1);
    EXPECT_TRUE(ai->PayingAttention()) << "an aggroed enemy watches again at its next step";
    EXPECT_TRUE(ai->GetHasActionOfType<game::FUnitActionStunned>()) << "while the stun still holds its queue";
    // Two frames and 1.8 seconds are still short of the two-second stun; another 0.3 takes it past
    // the end.
    StepGameSeconds(1.8f);
    EXPECT_TRUE(ai->GetHasActionOfType<game::FUnitActionStunned>());
    StepGameSeconds(0.3f);
    EXPECT_FALSE(ai->GetHasActionOfType<game::FUnitActionStunned>()) << "two seconds from its start";
    EXPECT_EQ(Recorder(plate)->Count("UnitOnTileUnStunned"), 1);
    EXPECT_TRUE(ai->InputEnabled());

    // Only enemies are stunned: the crate's input is as it was.
    auto stun = engine::Make<game::FUnitActionStunned>(World()->GetNextActionID(), crate, 2.0f);
    // Making the action is enough for it to fail; it is not queued, and it must not have disabled
    // any input on the way.
    EXPECT_TRUE(stun->IsFailed());
    EXPECT_TRUE(crate->AI()->InputEnabled());
    EXPECT_EQ(crate->AI()->InputDisableCount(), 0);
}

}  // namespace
