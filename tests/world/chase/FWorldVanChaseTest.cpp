#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/FApp.h"
#include "app/FGameUtil.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnit.h"
#include "data/FProtoWorld.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "math/FRandom.h"
#include "support/CapturedLog.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/FUnitActionBase.h"
#include "units/chase/FUnitAIBossVan.h"
#include "world/chase/ChaseFixture.h"
#include "world/chase/ChaseTaps.h"
#include "world/chase/FWorldVanChase.h"

namespace {

using game::FBikeContestant;
using game::FUnit;
using game::FWorldVanChase;
using math::FPoint2;
using States = FBikeContestant::ContestantStates;

constexpr int cWagonHealth = 10;

/// A chase on a screen of the game's size, its draws seeded.
class FWorldVanChaseTest : public testing_support::ChaseFixture {
protected:
    void SetUp() override {
        ChaseFixture::SetUp();
        UseScreen(1334, 750);
        math::FRandom::Generic().SetSeed(cSeed);
    }

    /// Loads the chase and steps through its intro; the chase once the riders are under way.
    FWorldVanChase* LoadChase(const std::string& loadData = R"(LeadsTo="Other.Arrive" OpponentProtoUnit="Wagon")") {
        WriteChase(loadData);
        SetDefaultWorld("Chase");
        LoadWorld("Chase");
        return StepUntilRiding() ? Chase() : nullptr;
    }
    bool StepUntilRiding() {
        for (int frame = 0; frame < cIntroFrames; ++frame) {
            if (FWorldVanChase* chase = Chase(); chase && chase->InputEnabled() && chase->NextObstacleSpawn() > 0)
                return true;
            StepFrames(1);
        }
        return false;
    }
    static FWorldVanChase* Chase() { return dynamic_cast<FWorldVanChase*>(World()); }
    FUnit* Van() const { return Chase() ? Chase()->VanContestant().Unit() : nullptr; }
    int Lane() const { return Taps().Lane(); }
    void TapLane(int lane) { Taps().TapLane(lane); }
    bool ObstacleAhead(int lane, float behind, float ahead) const { return Taps().ObstacleAhead(lane, behind, ahead); }
    void DodgeByTaps() { Taps().DodgeByTaps(); }
    static testing_support::ChaseTaps Taps() { return {*Chase()}; }

    static constexpr int cSeed = 7;
    static constexpr int cIntroFrames = 600;
};

// Every stage by taps alone: the wagon looks worse below 8 and 5 points, charges below 8, fires below 5, and is
// beaten at its last point; then the player rides on, on foot, to the entry that "LeadsTo" names.
TEST_F(FWorldVanChaseTest, TheChaseIsWonByTapsThroughEveryStage) {
    ASSERT_NE(LoadChase(), nullptr);
    FWorldVanChase* chase = Chase();
    std::set<int> chargedAt;
    std::set<int> firedAt;
    bool looksRight = true;
    bool transitioned = false;
    for (int frame = 0; frame < 60 * 240 && !chase->RaceComplete(); ++frame) {
        DodgeByTaps();
        StepFrames(1);
        ASSERT_EQ(Chase(), chase) << "lost at frame " << frame << " with the wagon on " << Van()->HP();
        const int hp = Van()->HP();
        const int look = dynamic_cast<game::FUnitAIBossVan*>(Van()->AI())->AnimIndex;
        looksRight = looksRight && look == (hp >= 8 ? 1 : hp > 4 ? 2 : 3);
        const States state = chase->VanContestant().State;
        if (state == States::CHARGING) chargedAt.insert(hp);
        if (state == States::FIRING) firedAt.insert(hp);
        transitioned = transitioned || Van()->IsPlayingAnim("Transition02") || Van()->IsPlayingAnim("Transition03");
    }
    ASSERT_TRUE(chase->RaceComplete());
    EXPECT_EQ(Van()->HP(), 1);
    EXPECT_TRUE(looksRight);
    ASSERT_FALSE(chargedAt.empty());
    EXPECT_LT(*chargedAt.rbegin(), 8);
    ASSERT_FALSE(firedAt.empty());
    EXPECT_LT(*firedAt.rbegin(), 5);
    EXPECT_TRUE(chase->Obstacles().empty()) << "the win clears the road";
    EXPECT_FALSE(chase->InputEnabled());
    EXPECT_GT(Player()->HP(), 0);

    for (int frame = 0; frame < 60 * 10 && Chase(); ++frame) StepFrames(1);
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Other");
    EXPECT_EQ(Player()->TilePosition(), (FPoint2{4, 2}));
    EXPECT_EQ(Player()->ProtoUnit->Name(), "Orrin");
}

// Ridden before Orrin has joined, the chase ends without making him the slot's character: the next world gives the
// player back the one they were.
TEST_F(FWorldVanChaseTest, AChaseWonBeforeOrrinJoinsLeavesThePlayerTheOneTheyWere) {
    OrrinNotMetYet();
    ASSERT_NE(LoadChase(), nullptr);
    Chase()->Win();
    for (int frame = 0; frame < 60 * 15 && Chase(); ++frame) StepFrames(1);
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Other");
    EXPECT_EQ(game::FApp::PlayerStats->CurrentCharacter(), cHero);
    EXPECT_EQ(Player()->ProtoUnit->Name(), cHero);
}

// With no taps the player rides into everything and falls; the chase then starts again from its beginning.
TEST_F(FWorldVanChaseTest, AChaseLostIsRiddenAgainFromTheStart) {
    FWorldVanChase* first = LoadChase();
    ASSERT_NE(first, nullptr);
    for (int frame = 0; frame < 60 * 120 && Chase() == first; ++frame) StepFrames(1);
    ASSERT_NE(Chase(), first) << "the player fell and the world was rebuilt";
    ASSERT_TRUE(StepUntilRiding());
    EXPECT_EQ(Van()->HP(), cWagonHealth);
    EXPECT_TRUE(Player()->AliveAndWell());
    EXPECT_FALSE(Chase()->RaceComplete());
    const int lane = Lane();
    TapLane(lane + 1);
    EXPECT_EQ(Lane(), lane + 1) << "the player rides again";
}

TEST_F(FWorldVanChaseTest, ATapMovesOneLaneTowardItAndNoneOnTheRidersOwnLane) {
    ASSERT_NE(LoadChase(), nullptr);
    ASSERT_EQ(Lane(), 0);
    TapLane(0);
    EXPECT_EQ(Lane(), 0);
    TapLane(2);
    EXPECT_EQ(Lane(), 1) << "one lane per tap";
    StepGameSeconds(0.3f);
    EXPECT_NEAR(Player()->Position().y, Chase()->Lanes()[1].y, 1e-4f);
}

// Leaving the wagon's lane makes it wait a full second before it follows; from two lanes off it jumps both.
TEST_F(FWorldVanChaseTest, TheWagonFollowsASecondAfterThePlayerLeavesItsLaneAndCrossesTwoLanesAtOnce) {
    FWorldVanChase* chase = LoadChase();
    ASSERT_NE(chase, nullptr);
    ASSERT_EQ(chase->VanContestant().CurrentLane, 0);
    TapLane(1);
    TapLane(2);
    EXPECT_EQ(chase->TimeBetweenLaneChecks(), FWorldVanChase::cTimeBetweenLaneChecksAfterPlayerMove);
    StepGameSeconds(0.9f);
    EXPECT_EQ(chase->VanContestant().CurrentLane, 0);
    StepGameSeconds(0.25f);
    EXPECT_EQ(chase->VanContestant().CurrentLane, 2);
    EXPECT_EQ(chase->TimeBetweenLaneChecks(), FWorldVanChase::cDefaultTimeBetweenLaneChecks);
}

// Two hits in one shake, or a hit while the wagon is busy charging before it ever shook, give its steering back
// once the shake is over.
TEST_F(FWorldVanChaseTest, HitsWithinOneShakeTakeTheWagonsSteeringOnlyUntilTheShakeEnds) {
    for (const States state : {States::IDLE, States::CHARGING}) {
        FWorldVanChase* chase = LoadChase();
        ASSERT_NE(chase, nullptr);
        FBikeContestant& van = chase->VanContestant();
        van.State = state;
        chase->HitContestant(&van, 1);
        chase->HitContestant(&van, 1);
        EXPECT_FALSE(van.InputEnabled());
        StepGameSeconds(1.2f);
        EXPECT_TRUE(van.InputEnabled()) << "state " << static_cast<int>(state);
        EXPECT_LT(van.ShakeUntilTime, 0.0f);
        EXPECT_EQ(van.Unit()->HP(), cWagonHealth - 2);
        game::FApp::DestroyWorld(false);
        StepFrames(1);
    }
}

/// Never ends; counts the updates of the unit whose queue it heads.
class CountingAction final : public game::FUnitActionBase {
public:
    explicit CountingAction(FUnit* owner) : FUnitActionBase(0, owner) {}
    void Update(float) override { ++updates; }
    bool GetIsFinished() const override { return false; }
    int updates = 0;
};

// The room updates the wagon as one of its units, and the ride updates it again; the player rides once a step.
TEST_F(FWorldVanChaseTest, TheWagonIsUpdatedTwiceAStepAndThePlayerOnce) {
    FWorldVanChase* chase = LoadChase();
    ASSERT_NE(chase, nullptr);
    auto wagon = engine::Make<CountingAction>(Van());
    auto rider = engine::Make<CountingAction>(Player());
    ASSERT_TRUE(Van()->AI()->AddAction(wagon.Get()));
    ASSERT_TRUE(Player()->AI()->AddAction(rider.Get()));
    StepFrames(10);
    EXPECT_GT(rider->updates, 0);
    EXPECT_EQ(wagon->updates, 2 * rider->updates);
}

// Behind the pause menu the wagon's charge stands still; once play resumes it comes down on the player.
TEST_F(FWorldVanChaseTest, TheWagonsChargeHoldsWhileTheWorldIsPaused) {
    FWorldVanChase* chase = LoadChase();
    ASSERT_NE(chase, nullptr);
    Van()->SetHP(7);
    for (int frame = 0; frame < 60 * 8 && chase->VanContestant().State != States::CHARGING; ++frame) StepFrames(1);
    ASSERT_EQ(chase->VanContestant().State, States::CHARGING);
    ASSERT_EQ(Lane(), chase->VanContestant().CurrentLane);
    const int hp = Player()->HP();
    chase->Pause(true, true);
    StepGameSeconds(5.0f);
    EXPECT_EQ(chase->VanContestant().State, States::CHARGING);
    EXPECT_EQ(Player()->HP(), hp);
    chase->UnPause();
    StepGameSeconds(1.7f);
    EXPECT_EQ(Player()->HP(), hp - 2) << "the charge lands once play goes on";
}

TEST_F(FWorldVanChaseTest, AnObstacleInTheWagonsLaneCostsItAPointAndLeavesTheRoad) {
    FWorldVanChase* chase = LoadChase();
    ASSERT_NE(chase, nullptr);
    TapLane(1);
    chase->SpawnObstacleInLane(0);
    ASSERT_EQ(chase->Obstacles().size(), 1u);
    FUnit* crate = chase->Obstacles()[0].Get();
    crate->GO()->SetPosition(Van()->Position() + engine::Vector3(1.5f, 0.0f, 0.0f));
    StepGameSeconds(0.5f);
    EXPECT_EQ(Van()->HP(), cWagonHealth - 1);
    EXPECT_TRUE(chase->Obstacles().empty());
    EXPECT_TRUE(chase->VanEventRunning() || chase->VanContestant().State == States::IDLE);
}

struct BadEnding {
    const char* loadData;
    std::size_t warnings;
};

class FWorldVanChaseEndingTest : public FWorldVanChaseTest, public testing::WithParamInterface<BadEnding> {};

// Nowhere to ride on to: the chase is logged and the main menu comes back, rather than a finished chase left on
// screen without input.
TEST_P(FWorldVanChaseEndingTest, AChaseWithNowhereToGoEndsInTheMainMenu) {
    FWorldVanChase* chase = LoadChase(GetParam().loadData);
    ASSERT_NE(chase, nullptr);
    testing_support::CapturedLog log;
    Van()->SetHP(1);
    for (int frame = 0; frame < 60 * 10 && Chase(); ++frame) StepFrames(1);
    EXPECT_EQ(World(), nullptr);
    EXPECT_EQ(log.CountContaining("Bike race map has wrong formatting for LeadsTo property"), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(Endings, FWorldVanChaseEndingTest,
                         testing::Values(BadEnding{R"(OpponentProtoUnit="Wagon")", 0},
                                         BadEnding{R"(LeadsTo="Other" OpponentProtoUnit="Wagon")", 1},
                                         BadEnding{R"(LeadsTo="Nowhere.Arrive" OpponentProtoUnit="Wagon")", 1}));

TEST_F(FWorldVanChaseTest, AChaseWithoutItsWagonIsLoggedAndLeftForTheMainMenu) {
    WriteChase(R"(OpponentProtoUnit="NoSuchWagon")");
    testing_support::CapturedLog log;
    LoadWorld("Chase");
    for (int frame = 0; frame < 120 && World(); ++frame) StepFrames(1);
    EXPECT_EQ(World(), nullptr);
    EXPECT_EQ(log.CountContaining("could not be spawned"), 1u);
    EXPECT_EQ(log.CountContaining("back to the main menu"), 1u);
}

// Another world loaded in the middle of the intro ends it with its world: nothing of the chase runs on, and the
// player walks in the new one.
TEST_F(FWorldVanChaseTest, AWorldLoadedDuringTheIntroEndsItAndThePlayerMovesThere) {
    WriteChase(R"(LeadsTo="Other.Arrive" OpponentProtoUnit="Wagon")");
    LoadWorld("Chase");
    StepGameSeconds(1.0f);
    ASSERT_NE(Chase(), nullptr);
    ASSERT_FALSE(Chase()->InputEnabled()) << "still in the intro";
    game::FApp::DestroyWorld(false);
    game::FGameUtil::StartCoroutine(game::FWorld::Init("Other", std::nullopt));
    ASSERT_TRUE(StepUntilStarted());
    StepGameSeconds(4.0f);
    EXPECT_EQ(World()->ProtoWorld()->Name(), "Other");
    EXPECT_FALSE(World()->InBossEncounter());
    const FPoint2 start = Player()->TilePosition();
    EXPECT_TRUE(TapTile(start + FPoint2{2, 0}));
    StepGameSeconds(2.0f);
    EXPECT_EQ(Player()->TilePosition(), (start + FPoint2{2, 0}));
}

TEST(FUnitAIBossVanNames, StagedNamesCarryTheStageAndOthersStay) {
    struct Case {
        const char* asked;
        int stage;
        const char* played;
    };
    for (const Case c : {Case{"Walk", 1, "Idle01"}, Case{"Walk", 2, "Idle02"}, Case{"Hit", 3, "Hit03"},
                         Case{"Transition", 2, "Transition02"}, Case{"Swerve", 1, "Swerve01"},
                         Case{"Stun", 3, "Stun03"}, Case{"Attack", 2, "Attack"}, Case{"", 2, ""}})
        EXPECT_EQ(game::FUnitAIBossVan::StagedAnimName(c.asked, c.stage), c.played) << c.asked << c.stage;
}

}  // namespace
