/*
 * Plays the guards' encounter through its intro, its stages and its ending, and also through a
 * defeat, a change of world and endings that lack a piece. Prototypes are written before the arena
 * loads, and the tests then step frames until the director's stage, state or started flag shows
 * the moment they need. Guards and the player are looked up afresh after stepping, because units
 * leave and worlds are rebuilt along the way. Several tests end by walking the player, which shows
 * that input has really been given back.
 */
#include <gtest/gtest.h>

#include "data/FProtoWorld.h"
#include "units/bosses/BossGuardFixture.h"

namespace testing_support {
namespace {

using game::FUnit;
using game::FUnitAIBossGuard;
using game::FUnitAIBossGuardBrain;
using game::FWorld;
using State = FUnitAIBossGuardBrain::BossGuardState;

class FUnitAIBossGuardBrainTest : public BossGuardFixture {
protected:
    /// Loads the arena and waits out the intro; whether the fight began.
    bool StartFight() {
        WriteSquad();
        if (!LoadArena()) return false;
        return StepUntil([this] { return FightRunning(); }, cIntroSeconds + 1);
    }
    // Fails at once if the world or the player holds input, and otherwise taps a tile two columns
    // away and waits for the arrival. The direction is towards the middle column, so the target
    // stays on the floor: from x 13 it is 11, from x 10 it is 12.
    bool PlayerCanMove() {
        FUnit* player = Player();
        if (!player || !World() || !World()->InputEnabled() || !player->InputEnabled()) return false;
        const math::FPoint2 from = player->TilePosition();
        const math::FPoint2 to = from + math::FPoint2{from.x > 10 ? -2 : 2, 0};
        TapTile(to);
        return StepUntil([&] { return Player() && Player()->TilePosition() == to; }, 2.0f);
    }
};

TEST_F(FUnitAIBossGuardBrainTest, TheIntroHoldsInputRevealsTheSquadAndOpensTheFightASecondAfterTheBossBar) {
    WriteSquad();
    FWorld* world = LoadArena();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(Brain(), nullptr);
    ASSERT_TRUE(StepUntil([this] { return Guards().size() == 4; }, 1.0f));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Guards()[i]->Index, i) << "in guard-index order";
    // Four guards with 3 health each.
    EXPECT_EQ(Brain()->StartingHealth(), 12);
    EXPECT_FALSE(world->InputEnabled());

    float waited = 0;
    // The waited time is shared by both calls, so the second goes on from where the first stopped
    // and both results count from the same start. If the bar shows at 8.5 s and the fight opens at
    // 9.5 s, the difference is 1.0. The 12 s limit covers the two calls together.
    auto stepUntil = [&](auto condition) {
        for (; waited < 12.0f && !condition(); waited += 1.0f / 60.0f) StepFrames(1);
        return waited;
    };
    const float encounter = stepUntil([world] { return world->InBossEncounter(); });
    EXPECT_FALSE(FightRunning());
    EXPECT_FALSE(world->InputEnabled());
    // The player came in at (10, 2) and no test input moved him, so the five tiles to (10, 7) are
    // the intro's doing.
    EXPECT_EQ(Player()->TilePosition(), cCentre) << "the player is walked to the middle";
    const float fight = stepUntil([this] { return FightRunning(); });
    EXPECT_NEAR(fight - encounter, 1.0f, 0.1f);
    EXPECT_GT(encounter, 8.0f) << "the bar shows 8.5 s into the intro";
    EXPECT_TRUE(world->InputEnabled());
}

TEST_F(FUnitAIBossGuardBrainTest, UntilItsRoomIsCurrentTheDirectorGathersNoSquadAndHoldsNoInput) {
    // A lobby east of the arena, where the player comes in.
    for (std::size_t row = 0; row < map.Rows.size(); ++row)
        map.Rows[row] += row == 0 || row + 1 == map.Rows.size() ? std::string(9, '#') : "#.......#";
    // The arena keeps columns 0 to 20 and the lobby takes 21 to 29, with floor from 22 to 28. The
    // walls between them have no gap, so the player at (25, 7) stays outside the arena.
    map.Rooms = {{{0, 0}, 21, 15}, {{21, 0}, 9, 15}};
    map.Start = math::FPoint2{25, 7};
    WriteSquad();
    FWorld* world = LoadArena();
    ASSERT_NE(world, nullptr);
    // Longer than the whole intro, so one that ran regardless of the room would have shown itself
    // by now.
    StepGameSeconds(12.0f);
    EXPECT_TRUE(Guards().empty());
    EXPECT_EQ(Brain()->StartingHealth(), 0) << "no health counted";
    EXPECT_TRUE(world->InputEnabled());
    EXPECT_FALSE(world->InBossEncounter());
}

TEST_F(FUnitAIBossGuardBrainTest, AFightWonByTapsGoesThroughEveryStageAndEndsWithTheBearsRescue) {
    ASSERT_TRUE(StartFight());
    FWorld* world = World();
    ASSERT_EQ(Brain()->BossStage(), 0);

    // Stage 0: the first constable down leaves three, and the squad lines up on the patrol points.
    ASSERT_TRUE(FightByTaps([this] { return Brain()->BossStage() == 1; }, 120.0f));
    EXPECT_EQ(Guards().size(), 3u);
    ASSERT_TRUE(StepUntil([this] { return FightRunning() && Player()->InputEnabled(); }, 6.0f));
    // The director's patrol points without the first, the centre. A guard's place in the current
    // list picks its point, so with three guards left (13, 4) stays unused.
    const math::FPoint2 line[] = {{7, 10}, {13, 10}, {7, 4}};
    auto onTheLine = [&] {
        for (std::size_t i = 0; i < Guards().size(); ++i)
            if (Guards()[i]->Owner()->TilePosition() != line[i]) return false;
        return true;
    };
    EXPECT_TRUE(StepUntil(onTheLine, 3.0f)) << "each guard on its patrol point";

    // Stage 1: one more down leaves two, who take their final form beside the player.
    ASSERT_TRUE(FightByTaps([this] { return Brain()->BossStage() == 2; }, 120.0f));
    // The stage number changes before the final form is taken, so the state is waited for
    // separately.
    ASSERT_TRUE(StepUntil([this] { return Brain()->State() == State::FINAL_BATTLE; }, 8.0f));
    ASSERT_EQ(Guards().size(), 2u);
    for (FUnitAIBossGuard* guard : Guards()) EXPECT_TRUE(guard->FinalForm);
    EXPECT_TRUE(Player()->InputEnabled());

    // Stage 2: the last constable stays for the ending once his health is down to one.
    ASSERT_TRUE(FightByTaps([this] { return Brain()->BossStage() >= 3; }, 120.0f));
    // All the guards are placed under this one name, so the lookup gives the last one only because
    // the others have gone.
    FUnit* last = UnitNamed("BossGuard");
    ASSERT_NE(last, nullptr) << "the beaten last constable stays for the ending";
    // FightByTaps passes over guards with 1 health or less, so a guard in this condition draws no
    // more taps.
    EXPECT_EQ(last->HP(), 1);
    EXPECT_TRUE(dynamic_cast<FUnitAIBossGuard&>(*last->AI()).Invincible);
    EXPECT_FALSE(world->InputEnabled());
    EXPECT_TRUE(Brain()->Leaving());

    // The director's own removal marks the end of the ending, so what follows is checked only
    // after that.
    ASSERT_TRUE(StepUntil([this] { return !UnitNamed("Brain"); }, 20.0f));
    EXPECT_FALSE(world->InBossEncounter());
    EXPECT_EQ(UnitNamed("BossGuard"), nullptr);
    EXPECT_EQ(UnitNamed("Bear"), nullptr) << "the bear leaves with the fight";
    EXPECT_TRUE(PlayerCanMove());
}

TEST_F(FUnitAIBossGuardBrainTest, ALostFightRebuildsTheArenaAndTheSquadFightsAgainFromTheStart) {
    ASSERT_TRUE(StartFight());
    // The first charge runs into the player standing in guard 0's way, and the squad goes back at once.
    ASSERT_TRUE(StepUntil([this] { return Brain()->State() == State::CHARGE_WINDUP; }, 15.0f));
    // Guard 0's post is (10, 10), so (10, 9) is the next tile towards the middle, right in the
    // path of its charge.
    Player()->SetTilePosition({10, 9}, true);
    const int health = Player()->HP();
    ASSERT_TRUE(StepUntil([&] { return Player()->HP() < health; }, 3.0f));
    // Checked in the same frame in which the loss of health was seen, with no step between, so a
    // squad that waited out the charge would fail here.
    EXPECT_EQ(Brain()->State(), State::IDLE) << "back, not after the charge's four seconds";
    EXPECT_FALSE(Guards()[0]->IsReady()) << "walking back to the post";

    // The weak handle empties when the old world is destroyed. Together with the check on World()
    // it tells the rebuilt arena from the old one and from any moment without a world, which a
    // comparison of plain pointers could not do reliably.
    const engine::Weak<FWorld> lost(World());
    // The health is set both in the slot and on the unit, so that one blow of 1 damage is enough
    // to lose.
    Slot().SetHealth(1);
    Player()->SetHP(1);
    ASSERT_TRUE(StepUntil([&] { return !lost && World(); }, 30.0f)) << "the squad beats a still player";
    ASSERT_TRUE(StepUntilStarted());
    ASSERT_NE(Brain(), nullptr);
    EXPECT_EQ(Brain()->BossStage(), 0);
    ASSERT_TRUE(StepUntil([this] { return FightRunning(); }, cIntroSeconds + 1));
    ASSERT_EQ(Guards().size(), 4u);
    // Full health again, as the prototype gives it, with nothing carried over from the lost fight.
    for (FUnitAIBossGuard* guard : Guards()) EXPECT_EQ(guard->Owner()->HP(), 3);
    EXPECT_TRUE(PlayerCanMove());
}

TEST_F(FUnitAIBossGuardBrainTest, AnotherWorldLoadedDuringTheIntroEndsItAndLeavesThePlayerFree) {
    TestMap elsewhere;
    elsewhere.Name = "Elsewhere";
    elsewhere.Rows = {"#######", "#.....#", "#.....#", "#######"};
    elsewhere.Start = math::FPoint2{1, 1};
    WriteMap(elsewhere);
    WriteSquad();
    ASSERT_NE(LoadArena(), nullptr);
    // Falls inside the intro, before the boss bar shows at about 8.5 s, while input is still held.
    StepGameSeconds(7.0f);
    ASSERT_FALSE(FightRunning());

    FWorld* arena = World();
    arena->TryWorldTransition("Elsewhere", nullptr, game::FPlayerStartParams{});
    ASSERT_TRUE(StepUntil([] { return World() && World()->ProtoWorld()->Name() == "Elsewhere"; }, 3.0f));
    FWorld* next = World();
    ASSERT_TRUE(StepUntilStarted());
    // With the 7 s already spent this passes the 10 s intro, so anything of it still running would
    // have reached the bar or the fight in the new world.
    StepGameSeconds(4.0f);
    EXPECT_EQ(World(), next);
    EXPECT_FALSE(next->InBossEncounter());
    EXPECT_TRUE(PlayerCanMove());
}

/// What the ending lacks, by case: it skips to the win and gives everything back.
struct MissingPiece {
    // The flags say what is present: false marks the missing piece. The name also becomes part of
    // the test's name.
    const char* name;
    bool bear;
    bool anims;
    bool guard;
};

class TheEndingWithAMissingPiece : public FUnitAIBossGuardBrainTest,
                                   public ::testing::WithParamInterface<MissingPiece> {};

TEST_P(TheEndingWithAMissingPiece, SkipsToTheWinAndGivesInputBack) {
    const MissingPiece piece = GetParam();
    WriteSquad(piece.bear, piece.anims);
    ASSERT_NE(LoadArena(), nullptr);
    ASSERT_TRUE(StepUntil([this] { return FightRunning(); }, cIntroSeconds + 1));
    FWorld* world = World();
    // Without a guard, the whole squad is taken away one by one, and the list is read anew on each
    // pass because it shrinks. With guards present, three stage changes in a row take the director
    // from stage 0 to 3, where the ending begins.
    if (!piece.guard)
        while (!Guards().empty()) {
            FUnit* unit = Guards().front()->Owner();
            // Sent before the removal, while the guard still exists to be the sender.
            unit->SendMessage(UnitNamed("Brain"), "ImDed");
            world->RemoveUnit(unit, 0);
            StepFrames(1);
        }
    else
        Brain()->NextBossStage(), Brain()->NextBossStage(), Brain()->NextBossStage();
    ASSERT_TRUE(StepUntil([this] { return !UnitNamed("Brain"); }, 20.0f)) << piece.name;
    EXPECT_FALSE(world->InBossEncounter());
    EXPECT_TRUE(PlayerCanMove()) << piece.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, TheEndingWithAMissingPiece,
                         ::testing::Values(MissingPiece{"airship and rope", true, false, true},
                                           MissingPiece{"bear", false, true, true},
                                           MissingPiece{"guard", true, true, false}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Test names in GoogleTest may not contain spaces, so "airship and
                             // rope" becomes "airshipandrope".
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(FUnitAIBossGuardBrainTest, AGuardWithoutAPatrolPointOrPostStandsWhereItIsAndTheFightGoesOn) {
    WriteSquad();
    ASSERT_NE(LoadArena(), nullptr);
    // Replaces the list that LoadArena set. After the centre only one point is left, so guard 0
    // has somewhere to go and the other three do not.
    Brain()->PatrolPoints() = {cCentre, {7, 10}};
    ASSERT_TRUE(StepUntil([this] { return FightRunning(); }, cIntroSeconds + 1));
    std::vector<math::FPoint2> before;
    for (FUnitAIBossGuard* guard : Guards()) before.push_back(guard->Owner()->TilePosition());
    // The posts are numbered 0 to 3, so 9 matches none. It is changed only once the fight runs, so
    // the intro still sees the usual four.
    Guards()[3]->Index = 9;

    Brain()->NextBossStage();
    EXPECT_TRUE(FightRunning()) << "the guards with no point to go to have arrived";
    ASSERT_TRUE(StepUntil([this] { return Guards()[0]->Owner()->TilePosition() == math::FPoint2{7, 10}; }, 3.0f));
    for (std::size_t i = 1; i < Guards().size(); ++i)
        EXPECT_EQ(Guards()[i]->Owner()->TilePosition(), before[i]) << "guard " << i;

    // Sent back to its post, the guard without one stands guard where it is at once.
    Brain()->SetState(State::CHARGE);
    // Coming from the charge, this sends the squad back to its posts. The checks below follow
    // without a step, so a guard with nowhere to walk must be ready and block its tile
    // immediately.
    Brain()->SetState(State::IDLE);
    EXPECT_TRUE(Guards()[3]->IsReady());
    EXPECT_TRUE(Guards()[3]->Owner()->Obstructs());
}

}  // namespace
}  // namespace testing_support
