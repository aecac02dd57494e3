/*
 * Plays a staged fight against a gunman, partly by taps as a player would and partly by setting
 * hit points and positions directly. A test loads the arena, waits for the intro to end, then acts
 * and steps the world until the boss's state, stage or hit points show the expected change. Lost
 * hit points carry him from stage to stage, and a change switches input off and blows up a
 * barricade if one is left. The last tests lose the fight or leave the world early, and check that
 * the next world starts properly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/FApp.h"
#include "data/FProtoWorld.h"
#include "units/FUnit.h"
#include "units/actions/FUnitActionWait.h"
#include "units/bosses/BossRoomsFixture.h"
#include "units/bosses/FUnitAIBossGunman.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using game::FUnitAIBossGunman;
using GunmanState = game::FUnitAIBossGunman::GunmanState;

class FUnitAIBossGunmanTest : public testing_support::BossRoomsFixture {
protected:
    // Ten taps a second at the 60 frames a second that FightByTaps counts with.
    static constexpr int cTapEveryFrames = 6;
    // Least game time between two swings in FightByTaps, so that a tap on the boss is not spent
    // while the last blow is still recent.
    static constexpr float cSwordCooldown = 0.55f;

    // Unlike a passage to another map, this destroys the running world outright and steps two
    // frames before it loads the next one.
    game::FWorld* LoadWorldAfterQuit(const std::string& name) {
        game::FApp::DestroyWorld(false);
        StepFrames(2);
        return LoadWorld(name);
    }

    // The boss is looked up anew on each check because he may not be there yet. Both conditions
    // must hold at once, since a test goes on to tap as well as to hit him. Waiting ends a second
    // past the intro.
    bool WaitForFight() {
        return StepUntil([this] { return Gunman() && Gunman()->EncounterStarted() && World()->InputEnabled(); },
                         cIntroSeconds + 1.0f);
    }

    /// The tile beside the boss, across his line of fire, that is nearer to the player.
    math::FPoint2 SafeTile() const {
        FUnit* boss = Boss();
        const math::FPoint2 here = boss->TilePosition();
        const math::FPoint2 left = here + boss->LeftFP2();
        const math::FPoint2 right = here + boss->RightFP2();
        // Counts tiles along both axes, not the straight line.
        const auto distance = [this](math::FPoint2 tile) {
            const math::FPoint2 at = Player()->TilePosition();
            return std::abs(at.x - tile.x) + std::abs(at.y - tile.y);
        };
        // A tie goes to the left tile. With the boss at (5, 5), left being (1, 0) and the player
        // at (5, 8), the tiles (6, 5) and (4, 5) are both 4 away, so (6, 5) is taken.
        return distance(left) <= distance(right) ? left : right;
    }

    /// Whether the player stands straight ahead of the boss, where the middle shot of each sweep goes.
    bool OnTheLineOfFire() const {
        FUnit* boss = Boss();
        const math::FPoint2 d = Player()->TilePosition() - boss->TilePosition();
        const math::FPoint2 left = boss->LeftFP2();
        // A dot product of zero means no sideways offset: with left at (1, 0), an offset of (0,
        // -3) gives 0 and (1, -3) gives 1. That alone would also hold for a player behind the
        // boss, so the cone check is needed to tell front from back.
        return d.x * left.x + d.y * left.y == 0 && InCone(*boss, *Player());
    }
    /// A step across the line of fire onto open floor.
    math::FPoint2 Dodge() const {
        // Left is tried before right. A missing tile or one that cannot be entered is passed over,
        // and if both sides fail the player's own tile is returned, so the caller's tap then asks
        // for no step.
        for (const math::FPoint2 side : {Boss()->LeftFP2(), Boss()->RightFP2()}) {
            const math::FPoint2 tile = Player()->TilePosition() + side;
            game::FTile* floor = Tile(tile);
            if (floor && floor->GetPassable(nullptr, nullptr)) return tile;
        }
        return Player()->TilePosition();
    }

    /// Plays as one would by tapping: keeps to a tile beside the boss, out of his line of fire, and hits him from
    /// there, stepping off his line of fire first when he is already firing at it. Notes the boss's hit points at each
    /// change of stage, and stops once he has gone.
    std::vector<int> FightByTaps(float seconds) {
        std::vector<int> stageEndHP;
        int stage = Gunman() ? Gunman()->BossStage() : 0;
        // Starts below zero so that the first swing is allowed even at game time 0: 0 - (-1) is
        // more than 0.55.
        float lastSwing = -1.0f;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            StepFrames(1);
            // Fetched again after each step, because the boss or the player may have gone during
            // that frame. Either one missing ends the fight.
            FUnitAIBossGunman* gunman = Gunman();
            if (!gunman || !Player()) break;
            // Stands before the tap filter below, so a stage change is noted in the frame where it
            // shows, even while input is off. The hit points are those left after the blow that
            // caused it.
            if (gunman->BossStage() != stage) {
                stage = gunman->BossStage();
                stageEndHP.push_back(Boss()->HP());
            }
            if (frame % cTapEveryFrames != 0 || !World()->InputEnabled()) continue;
            const float now = World()->Gametime();
            const math::FPoint2 safe = SafeTile();
            // Dodging comes first, then walking to the safe tile, and only a player already
            // standing there swings. A swing on the line of fire would keep him in the path of the
            // middle shot.
            if (gunman->State() == GunmanState::FIRING && OnTheLineOfFire()) {
                TapTile(Dodge());
            } else if (Player()->TilePosition() != safe) {
                // A walk already heading for the safe tile is left alone; a new tap is made only
                // when the target differs.
                if (Player()->AI()->GetCurrentTargetTile() != safe) TapTile(safe);
            } else if (PlayerAI()->Actions().empty() && now - lastSwing > cSwordCooldown) {
                // Swings only when no action is pending and the cooldown has passed, which keeps
                // one tap to one blow.
                TapTile(Boss()->TilePosition());
                lastSwing = now;
            }
        }
        return stageEndHP;
    }
};

TEST_F(FUnitAIBossGunmanTest, IsWonByTapsThroughEveryStageAndBlowsUpTheCoverNearestThePlayerAtEachChange) {
    ASSERT_NE(LoadArena(16), nullptr);
    StepFrames(2);
    EXPECT_FALSE(World()->InputEnabled()) << "input is off for the intro";
    ASSERT_TRUE(WaitForFight());
    EXPECT_TRUE(World()->InBossEncounter());

    const std::vector<int> stageEndHP = FightByTaps(180.0f);
    // One entry for each of four stage changes, five hit points apart. Other tests rely on these
    // marks: they set 17 or 12 so that a single blow reaches 16 or 11.
    EXPECT_EQ(stageEndHP, (std::vector<int>{16, 11, 6, 1}));
    ASSERT_TRUE(StepUntil([this] { return Boss() == nullptr; }, 5.0f)) << "he leaves once beaten";
    EXPECT_FALSE(World()->InBossEncounter());
    EXPECT_TRUE(World()->InputEnabled());
    for (FUnit* cover : World()->GetUnitsByName("GunmanCover")) {
        EXPECT_FALSE(cover->Obstructs()) << "at " << cover->TilePosition().x;
        EXPECT_EQ(cover->IdleAnim(), "Idle_Destroyed");
    }
    EXPECT_TRUE(World()->GetUnitsByName("BossSewerGrenade").empty()) << "every grenade went off";
    EXPECT_GT(Player()->HP(), 0);
}

TEST_F(FUnitAIBossGunmanTest, HitsDuringTheIntroAreRefusedAndHitsInTheFightLowerTheBar) {
    ASSERT_NE(LoadArena(16), nullptr);
    // Two seconds in, the boss is already there but the intro still runs, which is when a hit must
    // be refused.
    StepGameSeconds(2.0f);
    FUnit* boss = Boss();
    ASSERT_NE(boss, nullptr);
    HitBoss();
    EXPECT_EQ(boss->HP(), cBossHealth) << "no damage while the intro runs";

    ASSERT_TRUE(WaitForFight());
    HitBoss();
    StepFrames(1);
    EXPECT_EQ(boss->HP(), cBossHealth - 1);
    EXPECT_EQ(Gunman()->BossStage(), 0);
}

TEST_F(FUnitAIBossGunmanTest, FiresAtAPlayerInFrontAndTurnsToOneBesideHimWithoutFiring) {
    ASSERT_NE(LoadArena(16, false), nullptr);
    ASSERT_TRUE(WaitForFight());
    FUnit* boss = Boss();
    // The player straight below him: in front.
    ASSERT_TRUE(StepUntil([this] { return Gunman()->State() == GunmanState::FIRING; }, 1.0f));
    // The front action is a wait whose length is the duration of the current state, so the test
    // can read six seconds without sitting through them.
    const auto* wait = dynamic_cast<game::FUnitActionWait*>(Gunman()->Actions().front().Get());
    ASSERT_NE(wait, nullptr);
    EXPECT_FLOAT_EQ(wait->WaitTime(), 6.0f) << "the first stage fires for six seconds";
    ASSERT_TRUE(StepUntil([this] { return Player()->HP() < 16; }, 3.0f)) << "the middle shot of the fan hits";

    // Beside him, a quarter turn off his facing: he looks, then turns, and does not fire meanwhile.
    Player()->SetTilePosition(cBossTile + math::FPoint2{2, 0}, true);
    // Up to seven seconds, because the six seconds of firing have to run out before he starts to
    // search.
    ASSERT_TRUE(StepUntil([this] { return Gunman()->State() == GunmanState::SEARCHING; }, 7.0f));
    ASSERT_TRUE(StepUntil([&] { return InCone(*boss, *Player()); }, 2.0f)) << "he turns to the player";
    // Fetched again, as the wait of the firing state is not the one that runs now.
    wait = dynamic_cast<game::FUnitActionWait*>(Gunman()->Actions().front().Get());
    ASSERT_NE(wait, nullptr);
    EXPECT_FLOAT_EQ(wait->WaitTime(), 2.0f);
    EXPECT_EQ(Gunman()->State(), GunmanState::SEARCHING);
    const int hp = Player()->HP();
    // Shorter than the two-second wait just read, so the next round of firing cannot fall inside
    // the measured time.
    StepGameSeconds(1.5f);
    EXPECT_EQ(Player()->HP(), hp) << "no shot while he turns and waits";
}

TEST_F(FUnitAIBossGunmanTest, TheBlastHurtsANeighbourOfTheBlownCoverWithoutPushingAndSparesOneTwoTilesOff) {
    BossWeapon = "Popgun";
    ASSERT_NE(LoadArena(16), nullptr);
    ASSERT_TRUE(WaitForFight());
    struct Case {
        int hpBeforeTheStage;
        math::FPoint2 offset;
        int damage;
    };
    // The first case goes from 17 to 16 and puts the player diagonally next to the cover, for 1
    // damage. The second goes from 12 to 11 and puts him two tiles away, for none.
    const std::vector<Case> cases{{17, {1, -1}, 1}, {12, {-2, 0}, 0}};
    for (const Case& c : cases) {
        Boss()->SetHP(c.hpBeforeTheStage);
        HitBoss();
        ASSERT_TRUE(StepUntil([this] { return Gunman()->ChosenBlocker() != nullptr; }, 2.0f));
        FUnit* cover = Gunman()->ChosenBlocker();
        // The player is placed only after the shove has ended; a push still running could move him
        // off the tile that is measured.
        ASSERT_TRUE(StepUntil([this] { return PlayerAI()->Actions().empty(); }, 2.0f)) << "the shove is over";
        const math::FPoint2 at = cover->TilePosition() + c.offset;
        Player()->SetTilePosition(at, true);
        const int hp = Player()->HP();
        // The cover no longer obstructing marks the moment of the blast. One more frame is stepped
        // before damage and position are read.
        ASSERT_TRUE(StepUntil([&] { return !cover->Obstructs(); }, 4.0f));
        StepFrames(1);
        EXPECT_EQ(Player()->HP(), hp - c.damage) << "at " << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(Player()->TilePosition(), at) << "the blast pushes nobody";
        EXPECT_EQ(Gunman()->ChosenBlocker(), nullptr);
        // The next case must not begin before the fight is running again, or its blow would fall
        // into the stage change.
        ASSERT_TRUE(StepUntil([this] { return Gunman()->EncounterStarted(); }, 3.0f));
    }
}

TEST_F(FUnitAIBossGunmanTest, ABombBlowsUpItsOwnBarricadeWhenTheNextStageBeginsBeforeItGoesOff) {
    BossWeapon = "Popgun";
    ASSERT_NE(LoadArena(16), nullptr);
    ASSERT_TRUE(WaitForFight());
    // The first blow leaves 11, which is already the second mark of the tapped fight (16, 11, 6,
    // 1). One more blow can therefore bring stage 2 at once, while the first bomb is still lit.
    Boss()->SetHP(12);
    HitBoss();
    ASSERT_TRUE(StepUntil([this] { return !World()->GetUnitsByName("BossSewerGrenade").empty(); }, 3.0f));
    ASSERT_TRUE(StepUntil([this] { return Gunman()->EncounterStarted(); }, 2.0f));
    ASSERT_FALSE(World()->GetUnitsByName("BossSewerGrenade").empty()) << "the first bomb is still lit";
    HitBoss();
    ASSERT_TRUE(StepUntil([this] { return Gunman()->BossStage() == 2; }, 0.5f));
    ASSERT_TRUE(StepUntil([this] { return Gunman()->EncounterStarted(); }, 5.0f));
    StepGameSeconds(2.0f);
    // The count must be exactly 2. If the second change redirected the first bomb to its own
    // target, both would break the same barricade and the count would be 1.
    int blown = 0;
    for (FUnit* cover : World()->GetUnitsByName("GunmanCover")) blown += cover->Obstructs() ? 0 : 1;
    EXPECT_EQ(blown, 2) << "each bomb breaks a barricade of its own";
}

TEST_F(FUnitAIBossGunmanTest, AStageChangeWithNoCoverLeftGivesInputBackAndFightsOn) {
    ASSERT_NE(LoadArena(16, false), nullptr);
    ASSERT_TRUE(WaitForFight());
    FUnit* boss = Boss();
    boss->SetHP(17);
    HitBoss();
    ASSERT_TRUE(StepUntil([this] { return Gunman()->BossStage() == 1; }, 0.5f));
    EXPECT_FALSE(World()->InputEnabled()) << "input is off for the stage change";
    ASSERT_TRUE(StepUntil([this] { return World()->InputEnabled(); }, 3.0f)) << "and comes back without cover";
    EXPECT_TRUE(Gunman()->EncounterStarted());
    // With no barricade to blow up he must not be left in the wind-up, where the fight would stand
    // still; the blow below then shows that he takes damage again.
    EXPECT_NE(Gunman()->State(), GunmanState::WINDUP);
    const int hp = boss->HP();
    HitBoss();
    StepFrames(1);
    EXPECT_EQ(boss->HP(), hp - 1) << "he can be hit again";
}

TEST_F(FUnitAIBossGunmanTest, CanBeLostAndFoughtAgainFromTheStart) {
    ASSERT_NE(LoadArena(2, false), nullptr);
    ASSERT_TRUE(WaitForFight());
    // The world made after the fall may take the first one's address, so the first is held weakly.
    const engine::Weak<game::FWorld> first(World());
    ASSERT_TRUE(StepUntil([this] { return !Player()->AliveAndWell(); }, 10.0f)) << "the shots in front kill";
    // Two cases count as a new world: the first has been freed, whatever address the new one got,
    // or it still exists and differs from the current one. The boss must be present too, as the
    // lines below read his stage and hit points.
    ASSERT_TRUE(StepUntil([&] { return World() && (!first || World() != first.Get()) && Gunman(); }, 10.0f))
        << "the world is built again";
    EXPECT_EQ(Gunman()->BossStage(), 0);
    EXPECT_EQ(Boss()->HP(), cBossHealth);
    ASSERT_TRUE(WaitForFight()) << "the intro runs again";
    EXPECT_TRUE(Player()->AliveAndWell());
    EXPECT_TRUE(World()->InBossEncounter());
}

TEST_F(FUnitAIBossGunmanTest, LeavingTheWorldDuringTheIntroEndsItAndLeavesThePlayerFreeToMove) {
    testing_support::TestMap elsewhere;
    elsewhere.Name = "Crossroads";
    elsewhere.Rows = {"#######", "#.....#", "#.....#", "#.....#", "#######"};
    elsewhere.Start = math::FPoint2{2, 2};
    WriteMap(elsewhere);
    ASSERT_NE(LoadArena(16), nullptr);
    StepGameSeconds(1.6f);
    ASSERT_FALSE(World()->InputEnabled()) << "in the middle of the intro";

    // Through a passage to another map: the intro that was running must not reach into the new world.
    World()->TryWorldTransition("Crossroads", nullptr, {});
    ASSERT_TRUE(StepUntil(
        [] { return World() && World()->ProtoWorld() && World()->ProtoWorld()->Name() == "Crossroads"; }, 3.0f));
    ASSERT_TRUE(StepUntilStarted());
    // Waits a whole intro's length in the new world, so that anything left over from the old intro
    // would have had time to show itself in the input or the encounter flag.
    StepGameSeconds(cIntroSeconds);
    ASSERT_TRUE(World()->InputEnabled());
    EXPECT_FALSE(World()->InBossEncounter());
    // Input being enabled is not taken as proof enough: the player has to walk to a tapped tile as
    // well.
    ASSERT_TRUE(TapTile({4, 2}));
    EXPECT_TRUE(StepUntil([this] { return Player()->TilePosition() == math::FPoint2{4, 2}; }, 3.0f));

    // Quit and load the arena again in the middle of its intro: the old intro's end must not give the new one
    // its input early.
    ASSERT_NE(LoadWorldAfterQuit("Hideout"), nullptr);
    StepGameSeconds(1.6f);
    ASSERT_NE(LoadWorldAfterQuit("Hideout"), nullptr);
    StepGameSeconds(cIntroSeconds - 1.6f - 0.4f);
    EXPECT_FALSE(World()->InputEnabled()) << "the second intro is still running";
    ASSERT_TRUE(WaitForFight());
    ASSERT_TRUE(TapTile({3, 2}));
    EXPECT_TRUE(StepUntil([this] { return Player()->TilePosition() == math::FPoint2{3, 2}; }, 3.0f));
}

}  // namespace
