/*
 * Tests the enemy kinds against the hero: whether a hit hurts them, what they do to the player and
 * when they notice it. Each test sets the start tile and the units before Load, then fetches a
 * unit and its AI, drives them with hits, messages or moves, and steps game time. The
 * parameterised tests share one body, with set-up and expected outcome side by side in a case
 * struct. Facing and patrol points are set on the loaded units, since none of the placements here
 * give them.
 */
#include <gtest/gtest.h>

#include "anim/fx/FLightBeam.h"
#include "units/actions/FUnitActionKnockback.h"
#include "units/actions/FUnitActionWait.h"
#include "units/enemies/EnemiesFixture.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using math::FPoint2;
using EnemyState = game::FUnitAIEnemy::EnemyState;
using OwlStates = game::FUnitAIEnemyOwl::OwlStates;

class FUnitAIEnemyKindsTest : public testing_support::EnemiesFixture {};

// The first three fields set the scene, the last two say what must follow: shoved means the player
// ends on (2, 3) instead of (3, 3), taunts that the bruiser has a wait action right after the hit.
struct BruiserCase {
    const char* name;
    const char* weapon;
    bool stunnedFirst;
    bool shoved;
    bool taunts;
};

class FUnitAIEnemyBruiserTest : public FUnitAIEnemyKindsTest, public testing::WithParamInterface<BruiserCase> {};

// The hero stands left of the bruiser, facing it; its back is the tile behind it.
TEST_P(FUnitAIEnemyBruiserTest, AHitNeverHurtsTheBruiserAndShovesOnlyAMeleeAttacker) {
    const BruiserCase c = GetParam();
    // Replaces the sword from SetUp, and has to happen before Load creates the hero's unit.
    ArmHero(c.weapon);
    map.Start = FPoint2{3, 3};
    Place("Bruiser", "Bruiser", {4, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* bruiser = UnitNamed("Bruiser");
    auto* ai = KindOf<game::FUnitAIEnemyBruiser>(bruiser);
    ASSERT_NE(ai, nullptr);
    Player()->FacePosition(bruiser->TilePosition());
    if (c.stunnedFirst) {
        ASSERT_TRUE(bruiser->OnStunned(Player(), 5));
    }

    EXPECT_FALSE(bruiser->OnAttacked(Player())) << "the hit is refused";
    EXPECT_EQ(bruiser->HP(), 5);
    EXPECT_EQ(ai->State, EnemyState::AGGROD);
    // Looked at before any time passes, while a wait begun by the hit cannot have run out yet. A
    // stunned bruiser still turns on the attacker and shoves it, but does not taunt.
    EXPECT_EQ(ai->GetHasActionOfType<game::FUnitActionWait>(), c.taunts);
    // Gives the shove time to carry the player a whole tile; the tile is compared only after that.
    StepGameSeconds(1);
    EXPECT_EQ(Player()->TilePosition(), (c.shoved ? FPoint2{2, 3} : FPoint2{3, 3}));
    EXPECT_EQ(bruiser->HP(), 5);
}

INSTANTIATE_TEST_SUITE_P(Attackers, FUnitAIEnemyBruiserTest,
                         testing::Values(BruiserCase{"Melee", "Sword", false, true, true},
                                         BruiserCase{"Ranged", "Bow", false, false, true},
                                         BruiserCase{"WhileStunned", "Sword", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two exceptions to the refusal tested above. A message from an ID that no unit has is accepted
// without making the bruiser hostile, and a hit with the last argument of OnAttacked set goes
// through: the sword's damage of 1 takes it from 5 to 4.
TEST_F(FUnitAIEnemyKindsTest, OnlyAForcedHitOrAKnownSenderMattersToTheBruiser) {
    Place("Bruiser", "Bruiser", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* bruiser = UnitNamed("Bruiser");
    auto* ai = KindOf<game::FUnitAIEnemyBruiser>(bruiser);
    ASSERT_NE(ai, nullptr);
    game::FUnitMessage stranger{987, bruiser->ID, "Attacked", ""};
    EXPECT_TRUE(ai->ProcessMessage(stranger));
    EXPECT_NE(ai->State, EnemyState::AGGROD) << "a sender the world does not know changes nothing";
    bruiser->OnAttacked(Player(), std::nullopt, true);
    EXPECT_EQ(bruiser->HP(), 4);
}

// The blocked sides decide where the player lands. Up is tried first, then down; with crates on
// both (3, 4) and (3, 2) the player is pushed ahead of the creep, from (3, 3) to (2, 3).
struct CreepCase {
    const char* name;
    bool blockUp;
    bool blockDown;
    FPoint2 playerEnds;
};

class FUnitAIEnemyCreepTest : public FUnitAIEnemyKindsTest, public testing::WithParamInterface<CreepCase> {};

// The creep walks left along row 3 into the hero at (3, 3); it would step onto (3, 3) next, so the player goes to
// (3, 4) or (3, 2).
TEST_P(FUnitAIEnemyCreepTest, ACreepShovesThePlayerAsideWithAHitAndWalksOn) {
    const CreepCase c = GetParam();
    map.Start = FPoint2{3, 3};
    Place("Creep", "Creep", {6, 3});
    if (c.blockUp) Place("Up", "Crate", {3, 4});
    if (c.blockDown) Place("Down", "Crate", {3, 2});
    ASSERT_NE(Load(), nullptr);
    FUnit* creep = UnitNamed("Creep");
    auto* ai = KindOf<game::FUnitAIEnemyCreep>(creep);
    ASSERT_NE(ai, nullptr);
    // The route runs left from the creep's own tile, so the hero on (3, 3) stands in the middle of
    // it.
    ai->PatrolPoints() = {{6, 3}, {1, 3}};
    const int full = Stats().Health();
    // Stops at the first frame in which the player has left its tile, so the health below is read
    // before the creep could land a second hit.
    ASSERT_TRUE(StepUntil([&] { return Player()->TilePosition() != FPoint2{3, 3}; }, 4)) << "never shoved";
    EXPECT_EQ(Player()->TilePosition(), c.playerEnds);
    EXPECT_EQ(Stats().Health(), full - 1) << "one hit";
    EXPECT_NE(ai->State, EnemyState::AGGROD) << "a creep never turns on the player";
    // A player in the way is shoved and does not turn the route round, unlike the crate in the
    // next test.
    EXPECT_FALSE(ai->ReverseNextPath());
}

INSTANTIATE_TEST_SUITE_P(Sides, FUnitAIEnemyCreepTest,
                         testing::Values(CreepCase{"BothOpen", false, false, {3, 4}},
                                         CreepCase{"UpBlocked", true, false, {3, 2}},
                                         CreepCase{"BothBlocked", true, true, {2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The crate on (4, 4) stands between the ends of the route. The creep must not push it, only
// remember to walk the other way, which is why the crate's tile is checked as well.
TEST_F(FUnitAIEnemyKindsTest, ACreepBlockedByAnotherUnitWalksItsRouteInReverseFromThenOn) {
    Place("Creep", "Creep", {6, 4});
    Place("Crate", "Crate", {4, 4});
    ASSERT_NE(Load(), nullptr);
    FUnit* creep = UnitNamed("Creep");
    auto* ai = KindOf<game::FUnitAIEnemyCreep>(creep);
    ASSERT_NE(ai, nullptr);
    ai->PatrolPoints() = {{6, 4}, {1, 4}};
    ASSERT_TRUE(StepUntil([&] { return ai->ReverseNextPath(); }, 4));
    EXPECT_EQ(UnitNamed("Crate")->TilePosition(), (FPoint2{4, 4}));
}

// Follows the owl through its states in order: asleep with the player five tiles off, flying once
// it is two tiles away, swooping, then idle. Each wait has its own limit, so a failure shows which
// change did not come.
TEST_F(FUnitAIEnemyKindsTest, AnOwlSleepsUntilThePlayerComesNearThenSwoopsAcrossItHittingItOnce) {
    map.Start = FPoint2{2, 3};
    Place("Owl", "Owl", {7, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* owl = UnitNamed("Owl");
    auto* ai = KindOf<game::FUnitAIEnemyOwl>(owl);
    ASSERT_NE(ai, nullptr);
    StepGameSeconds(1);
    EXPECT_EQ(ai->OwlState(), OwlStates::Asleep);

    // Puts the player there directly instead of walking it, so the owl has a full second of sleep
    // behind it and then wakes to a player two tiles off.
    Player()->SetTilePosition({5, 3}, true);
    ASSERT_TRUE(StepUntil([&] { return ai->OwlState() == OwlStates::Flying; }, 1));
    EXPECT_EQ(ai->State, EnemyState::AGGROD);
    // Read after the owl wakes and before it swoops, so that the loss counted below is the swoop's
    // alone.
    const int full = Stats().Health();
    ASSERT_TRUE(StepUntil([&] { return ai->OwlState() == OwlStates::Swooping; }, 4));
    // The arc dips a tile below the row it ends on: the player steps into it.
    Player()->SetTilePosition({5, 2}, true);
    // Idle marks the end of the swoop. Waiting for it, and not just for the first loss of health,
    // is what lets the test show that there was no second hit.
    ASSERT_TRUE(StepUntil([&] { return ai->OwlState() == OwlStates::Idle; }, 4));
    EXPECT_EQ(Stats().Health(), full - 1) << "the swoop touched the player once";
}
}  // namespace

namespace {

using testing_support::EnemiesFixture;

// The namespace opened again above is the same unnamed one within this source file, so the short
// names declared at the top still hold here.
struct WatchCase {
    const char* name;
    FPoint2 player;
    bool stunned;
    bool reported;
};

class FUnitAIEnemySentryTest : public EnemiesFixture, public testing::WithParamInterface<WatchCase> {};

// The sentry at (7, 3) looks left along row 3; its beam reaches three tiles and a quarter.
TEST_P(FUnitAIEnemySentryTest, ASentrySeesThePlayerOnlyInItsBeamAndOnlyWhileAlert) {
    const WatchCase c = GetParam();
    map.Start = c.player;
    Place("Sentry", "Sentry", {7, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* sentry = UnitNamed("Sentry");
    auto* ai = KindOf<game::FUnitAIEnemySentry>(sentry);
    ASSERT_NE(ai, nullptr);
    // Turned before the first step, so that the beam lies along row 3 from the start. A player on
    // (4, 3) is three tiles away and inside its 3.25, one on (2, 3) is five away, and (5, 4) is
    // near enough but a row too high.
    sentry->SetFacing(game::AnimFacing::LEFT, true);
    if (c.stunned) {
        ASSERT_TRUE(sentry->OnStunned(Player(), 5));
    }
    StepGameSeconds(0.5f);
    EXPECT_EQ(ai->ReportedPlayer(), c.reported);
    // A caught player loses control until it is put back, and half a second is too short for that,
    // so input must be off exactly when it was reported.
    EXPECT_EQ(Player()->InputEnabled(), !c.reported);
    ASSERT_NE(ai->Beam(), nullptr);
    // A stun hides the beam but does not remove it, so the pointer has to be valid in all four
    // cases.
    EXPECT_EQ(ai->Beam()->Visible(), !c.stunned);
}

INSTANTIATE_TEST_SUITE_P(Places, FUnitAIEnemySentryTest,
                         testing::Values(WatchCase{"InReach", {4, 3}, false, true},
                                         WatchCase{"BeyondReach", {2, 3}, false, false},
                                         WatchCase{"OffTheRow", {5, 4}, false, false},
                                         WatchCase{"WhileStunned", {4, 3}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FUnitAIEnemyKindsTest, AHitOnTheSentryDoesNoDamageAndGetsThePlayerSentBack) {
    map.Start = FPoint2{2, 1};
    Place("Sentry", "Sentry", {3, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* sentry = UnitNamed("Sentry");
    auto* ai = KindOf<game::FUnitAIEnemySentry>(sentry);
    ASSERT_NE(ai, nullptr);
    sentry->SetFacing(game::AnimFacing::UP, true);
    // Off the entry tile, or the return to (2, 1) would not show. It is also one column beside the
    // beam, which points up from (3, 1), so only the hit can give the player away.
    Player()->SetTilePosition({2, 2}, true);
    StepFrames(2);
    ASSERT_FALSE(ai->ReportedPlayer());
    sentry->OnAttacked(Player());
    EXPECT_EQ(sentry->HP(), 5);
    EXPECT_TRUE(ai->ReportedPlayer());
    // The player is one tile left of the sentry and one above it; for such a diagonal the sideways
    // turn is expected.
    EXPECT_EQ(sentry->Facing, game::AnimFacing::LEFT) << "it turned to the player";
    StepGameSeconds(4);
    EXPECT_EQ(Player()->TilePosition(), (FPoint2{2, 1})) << "the world put the player back";
    EXPECT_TRUE(Player()->InputEnabled());
}

// The return must not depend on the watcher: the sentry is removed after the catch and before the
// reset, and the player still has to get both its place and its control back.
TEST_F(FUnitAIEnemyKindsTest, APlayerCaughtIsSentBackAlsoWhenTheWatcherIsGoneBeforeTheReset) {
    map.Start = FPoint2{2, 1};
    Place("Sentry", "Sentry", {3, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* sentry = UnitNamed("Sentry");
    ASSERT_NE(KindOf<game::FUnitAIEnemySentry>(sentry), nullptr);
    Player()->SetTilePosition({2, 2}, true);
    StepFrames(2);
    sentry->OnAttacked(Player());
    ASSERT_FALSE(Player()->InputEnabled()) << "caught";
    World()->RemoveUnit(sentry, 0);
    StepFrames(2);
    // Makes sure the sentry really is gone; otherwise the rest would only repeat the test above.
    ASSERT_EQ(UnitNamed("Sentry"), nullptr);
    StepGameSeconds(4);
    EXPECT_EQ(Player()->TilePosition(), (FPoint2{2, 1}));
    EXPECT_TRUE(Player()->InputEnabled()) << "not left frozen";
}

// The camera at (5, 4) faces down; its view starts a tile below it and a tile ahead, at (5, 2), and reaches two
// tiles.
TEST_F(FUnitAIEnemyKindsTest, ACameraReportsThePlayerInViewAndATriggerSwitchesItOffAndOn) {
    map.Start = FPoint2{5, 1};
    Place("Camera", "Camera", {5, 4});
    ASSERT_NE(Load(), nullptr);
    FUnit* camera = UnitNamed("Camera");
    auto* ai = KindOf<game::FUnitAIEnemySecurityCamera>(camera);
    ASSERT_NE(ai, nullptr);
    camera->SetFacing(game::AnimFacing::DOWN, true);
    ai->SetWatching(false);
    // Makes the camera set itself up again. Without this the checks below would see only the value
    // just assigned, not one that survived a set-up.
    ai->MarkDirty();
    StepGameSeconds(0.5f);
    EXPECT_FALSE(ai->Watching()) << "the saved state holds over the next set-up";
    EXPECT_FALSE(ai->Beam()->Visible());
    EXPECT_FALSE(ai->ReportedPlayer());

    // The argument NoReveal makes the switch take effect within the call. Dereferencing the
    // temporary pointer gives a message that can be passed by reference, and it lives until the
    // statement ends.
    EXPECT_TRUE(camera->ProcessMessage(
        *std::make_unique<game::FUnitMessage>(game::FUnitMessage{Player()->ID, camera->ID, "Trigger", "NoReveal"})));
    EXPECT_TRUE(ai->Watching());
    EXPECT_TRUE(ai->Beam()->Visible());
    StepFrames(2);
    // The player has stood on (5, 1) all along, unreported while the camera was off, so the switch
    // alone makes the difference.
    EXPECT_TRUE(ai->ReportedPlayer());
    EXPECT_FALSE(Player()->InputEnabled());
}

TEST_F(FUnitAIEnemyKindsTest, ATriggerForACameraInAnotherRoomWaitsForTheRevealToShowIt) {
    UseTwoRooms();
    Place("Camera", "Camera", {15, 4});
    ASSERT_NE(Load(), nullptr);
    FUnit* camera = UnitNamed("Camera");
    auto* ai = KindOf<game::FUnitAIEnemySecurityCamera>(camera);
    ASSERT_NE(ai, nullptr);
    // Secures the premise: the wait for the reveal is tested for a camera outside the current
    // room.
    ASSERT_NE(camera->Room(), World()->CurrentRoom());
    Player()->SendMessage(camera, "Trigger");
    EXPECT_TRUE(ai->Watching()) << "it waits to be shown";
    StepGameSeconds(8.0f);
    EXPECT_FALSE(ai->Watching());
    // The new state must also reach the saved info, not just the running AI.
    EXPECT_FALSE(camera->GetSavedUnitInfoBool("Watching"));
}

TEST_F(FUnitAIEnemyKindsTest, ACameraDoesNotSeeThePlayerBesideItsView) {
    map.Start = FPoint2{3, 1};
    Place("Camera", "Camera", {5, 4});
    ASSERT_NE(Load(), nullptr);
    FUnit* camera = UnitNamed("Camera");
    auto* ai = KindOf<game::FUnitAIEnemySecurityCamera>(camera);
    ASSERT_NE(ai, nullptr);
    camera->SetFacing(game::AnimFacing::DOWN, true);
    ai->MarkDirty();
    StepGameSeconds(0.5f);
    // Shows that the camera is on, so that the missing report is due to the player's place two
    // columns beside the view.
    EXPECT_TRUE(ai->Watching());
    EXPECT_FALSE(ai->ReportedPlayer());
}

// Expected results for two hits on one guard. The first never costs health: Garrick leaves the
// shield at 1, Ysolde brings it to 0. The second then finds the shield still up and health at 5,
// or no shield and health down to 4.
struct ShieldCase {
    const char* character;
    int shieldAfterFirst;
    int hpAfterSecond;
    const char* walkAfter;
};

class FUnitAIShieldGuardTest : public EnemiesFixture, public testing::WithParamInterface<ShieldCase> {};

TEST_P(FUnitAIShieldGuardTest, OnlyYsoldeBreaksTheShieldAndOnlyAnUnshieldedGuardIsHurt) {
    const ShieldCase c = GetParam();
    Place("Guard", "ShieldGuard", {6, 4});
    ASSERT_NE(Load(), nullptr);
    FUnit* guard = UnitNamed("Guard");
    auto* ai = KindOf<game::FUnitAIShieldGuard>(guard);
    ASSERT_NE(ai, nullptr);
    // Only the current character in the stats changes; the unit in the world stays the one that
    // was loaded.
    Stats().SetCurrentCharacter(c.character);
    EXPECT_EQ(ai->GetAnimName("Walk"), "Walk01");
    guard->OnAttacked(Player());
    EXPECT_EQ(guard->HP(), 5) << "the first hit is blocked";
    EXPECT_EQ(ai->ShieldHealth(), c.shieldAfterFirst);
    StepGameSeconds(1);
    guard->OnAttacked(Player());
    EXPECT_EQ(guard->HP(), c.hpAfterSecond);
    EXPECT_EQ(ai->GetAnimName("Walk"), c.walkAfter);
    // The walk has a separate animation for each state of the shield, while other names come back
    // unchanged, with or without it.
    EXPECT_EQ(ai->GetAnimName("Taunt"), "Taunt");
}

TEST_F(FUnitAIEnemyKindsTest, TheBrokenShieldBouncesAwayAndPuffsOutAlsoWhenTheGuardFallsMeanwhile) {
    Place("Guard", "ShieldGuard", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* guard = UnitNamed("Guard");
    Stats().SetCurrentCharacter("Ysolde");
    // Kept as a copy, because the guard is removed before the shield's flight is compared with it.
    const engine::Vector3 at = guard->Position();
    guard->OnAttacked(Player());
    // A weak handle, so that the test does not itself keep the shield alive while waiting for it
    // to vanish.
    const engine::Weak<FUnit> shield(UnitNamed("ShieldGuardShield"));
    ASSERT_NE(shield.Get(), nullptr) << "the shield springs off the guard";
    EXPECT_EQ(shield->TilePosition(), (FPoint2{6, 3}));
    EXPECT_FLOAT_EQ(shield->Position().y, at.y + 0.5f);
    // Removed while the shield is in the air, so its flight and its end must run without the
    // guard.
    World()->RemoveUnit(guard, 0);
    StepGameSeconds(0.5f);
    ASSERT_TRUE(shield.Get() && shield->AliveAndWell()) << "still in the air";
    EXPECT_NE(shield->Position().x, at.x);
    // Now 1.5 seconds after the guard's removal. Both a handle that has gone empty and a unit no
    // longer alive count as gone.
    StepGameSeconds(1.0f);
    EXPECT_FALSE(shield.Get() && shield->AliveAndWell()) << "gone in a puff where it landed";
}

// The case struct has no name of its own, so the character serves as the test's suffix and has to
// differ from case to case.
INSTANTIATE_TEST_SUITE_P(Characters, FUnitAIShieldGuardTest,
                         testing::Values(ShieldCase{"Garrick", 1, 5, "Walk01"}, ShieldCase{"Ysolde", 0, 4, "Walk02"}),
                         [](const auto& info) { return std::string(info.param.character); });

}  // namespace
