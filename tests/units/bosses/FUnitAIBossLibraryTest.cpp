/*
 * Plays a fight in which the boss unit itself is never struck: its health bar is the sum of the
 * readers in the room, and it leaves once they have fallen. The set-up writes weapons, unit kinds
 * and a walled map, and LoadStacks adds the units and the hero's health before loading. Most tests
 * then wait until the presentation has given input back and play on by taps. They cover a win, a
 * room with no readers, a defeat followed by a fresh start, and leaving in mid-presentation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoWeaponManager.h"
#include "data/FProtoWorld.h"
#include "units/FUnit.h"
#include "units/PlayerFixture.h"
#include "units/bosses/FUnitAIBossLibrary.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using game::FUnitAIBossLibrary;

/// The stacks: a walled room of 11 by 8 with the stand's unit ("Warden") in a corner and three readers of the
/// Company, 1 hit point each, on row 6; the middle one is tagged "Boss". The hero starts at (6, 2) with a sword.
class FUnitAIBossLibraryTest : public testing_support::PlayerFixture {
protected:
    /// The presentation: a second before it, a second and a half on the boss, a second after the reveal.
    static constexpr float cPresentationSeconds = 3.6f;

    void SetUp() override {
        PlayerFixture::SetUp();
        FUnitAIBossLibrary::RegisterKind();
        // Both weapons do 1 damage, which is all the health a reader has, so each blow that lands
        // fells one. The sword is ready again after 0.5 seconds and the quill after 1.5.
        WriteData("LibraryWeapons", R"(
            <ProtoWeapon Name="Sword" Prefab="Swing" Type="Melee" Range="0" Damage="1" Cooldown="0.5"/>
            <ProtoWeapon Name="Quill" Prefab="Swing" Type="Melee" Range="0" Damage="1" Cooldown="1.5"/>)");
        game::FApp::ProtoWeaponManager = game::FProtoWeaponManager::CreateFromFile("Data/LibraryWeapons");
        ArmHero("Sword");
        Prototypes = R"(
            <ProtoUnit Name="Warden" Prefab="Unit" Visual="Unit" AI="BossLibrary" Obstructs="false"/>
            <ProtoUnit Name="Reader" Prefab="Unit" Visual="Unit" AI="Enemy" Health="1" Speed="2" Weapon="Quill">
                <Tag Name="EnemyCharacter"/><Tag Name="Attackable"/><Tag Name="Interactable"/></ProtoUnit>
            <ProtoUnit Name="Archivist" Prefab="Unit" Visual="Unit" AI="Enemy" Health="1" Speed="2" Weapon="Quill">
                <Tag Name="EnemyCharacter"/><Tag Name="Boss"/><Tag Name="Attackable"/><Tag Name="Interactable"/>
            </ProtoUnit>)";
        map.Name = "Stacks";
        // Coordinates count the wall, so the floor runs from 1 to 11 across and from 1 to 8 down,
        // and (1, 8) is a corner of the floor.
        map.Rows = {"#############", "#...........#", "#...........#", "#...........#", "#...........#",
                    "#...........#", "#...........#", "#...........#", "#...........#", "#############"};
        map.Start = math::FPoint2{6, 2};
        UseScreen(1334, 750);
    }

    // Units are placed and health is set before Load, which builds the world from them. Maximum
    // and current health get the same number, so the hero starts at full health; a test that wants
    // him to fall passes 1.
    game::FWorld* LoadStacks(int playerHealth, bool readers = true) {
        Place("Warden", "Warden", {1, 8});
        if (readers) {
            Place("Reader0", "Reader", {3, 6});
            Place("Chief", "Archivist", {6, 6});
            Place("Reader1", "Reader", {9, 6});
        }
        game::FApp::PlayerStats->SetMaxHealth(playerHealth);
        game::FApp::PlayerStats->SetHealth(playerHealth);
        return Load();
    }
    // Null before the stand exists, after it has left, and when the unit's AI is of another kind.
    FUnitAIBossLibrary* Stand() const {
        FUnit* warden = UnitNamed("Warden");
        return warden ? dynamic_cast<FUnitAIBossLibrary*>(warden->AI()) : nullptr;
    }
    template <class Condition>
    bool StepUntil(Condition condition, float seconds) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step. Two seconds come to about 120 frames.
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (condition()) return true;
            StepFrames(1);
        }
        return condition();
    }
    // Input alone would not do, since it may still be on before the presentation begins. A total
    // above zero shows that the stand has counted its readers, which is why the test of the empty
    // room waits for Leaving instead.
    bool Presented() {
        return StepUntil([this] { return Stand() && Stand()->TotalHealth() > 0 && World()->InputEnabled(); },
                         cPresentationSeconds + 1.0f);
    }
    // Needs the stand to be present, and returns null when no reader is alive. From the start at
    // (6, 2), the readers at (3, 6) and (9, 6) are 5 tiles away and the archivist at (6, 6) is 4,
    // so he comes first. On a tie the earlier unit in the list stays chosen.
    FUnit* NearestReader() const {
        FUnit* nearest = nullptr;
        float best = 1e9f;
        for (FUnit* unit : Stand()->EnemyUnits()) {
            const engine::Vector2 d = unit->Position2() - Player()->Position2();
            const float distance = std::sqrt(d.x * d.x + d.y * d.y);
            if (unit->AliveAndWell() && distance < best) {
                best = distance;
                nearest = unit;
            }
        }
        return nearest;
    }
};

TEST_F(FUnitAIBossLibraryTest, IsWonByTapsAsTheBarFallsWithEachReader) {
    ASSERT_NE(LoadStacks(16), nullptr);
    StepFrames(2);
    EXPECT_FALSE(World()->InputEnabled()) << "input is off while the stand is shown";
    ASSERT_TRUE(Presented());
    EXPECT_TRUE(World()->InBossEncounter());
    EXPECT_EQ(Stand()->TotalHealth(), 3);
    EXPECT_EQ(Stand()->CurrHealth(), 3);

    std::vector<int> bar{Stand()->CurrHealth()};
    float lastFall = 0;
    // Gives the fight at most 3600 frames, a minute of play, and stops as soon as the stand begins
    // to leave, while it can still be asked for its health.
    for (int frame = 0; frame < 60 * 60 && !Stand()->Leaving(); ++frame) {
        StepFrames(1);
        // Notes a value only when it changes. Two readers lost in the same frame would leave a gap
        // in the list, so 3, 2, 1, 0 shows the bar falling by one each time. The time kept at the
        // end is that of the last fall.
        if (Stand()->CurrHealth() != bar.back()) {
            bar.push_back(Stand()->CurrHealth());
            lastFall = World()->Gametime();
        }
        // A new tap waits until the hero has no action left, so a walk or a swing under way is not
        // cut short.
        if (frame % 6 == 0 && PlayerAI()->Actions().empty())
            if (FUnit* reader = NearestReader()) TapTile(reader->TilePosition());
    }
    EXPECT_EQ(bar, (std::vector<int>{3, 2, 1, 0}));
    ASSERT_TRUE(StepUntil([this] { return !World()->InBossEncounter(); }, 2.0f));
    EXPECT_NEAR(World()->Gametime() - lastFall, 1.0f, 0.1f) << "won a second after the last fell";
    ASSERT_TRUE(StepUntil([this] { return UnitNamed("Warden") == nullptr; }, 4.0f)) << "the stand leaves";
    ASSERT_TRUE(StepUntil([this] { return World()->InputEnabled(); }, 4.0f));
    EXPECT_TRUE(Player()->AliveAndWell());
}

TEST_F(FUnitAIBossLibraryTest, ARoomWithoutEnemiesGoesStraightToTheWin) {
    ASSERT_NE(LoadStacks(16, false), nullptr);
    ASSERT_TRUE(StepUntil([this] { return Stand() && Stand()->Leaving(); }, 2.0f));
    EXPECT_FALSE(World()->InBossEncounter());
    // A strong reference, so that the unit can still be asked whether it was dying after the world
    // no longer lists it.
    const engine::Ref<FUnit> warden(UnitNamed("Warden"));
    ASSERT_TRUE(StepUntil([this] { return UnitNamed("Warden") == nullptr; }, 6.0f));
    EXPECT_TRUE(warden->Dying()) << "the stand leaves as dying, not as one that was merely taken away";
    EXPECT_TRUE(StepUntil([this] { return World()->InputEnabled(); }, 4.0f));
}

TEST_F(FUnitAIBossLibraryTest, CanBeLostAndFacedAgainWithEveryReaderBack) {
    ASSERT_NE(LoadStacks(1), nullptr);
    ASSERT_TRUE(Presented());
    // The world made after the fall may take the first one's address, so the first is held weakly.
    const engine::Weak<game::FWorld> first(World());
    // One tap brings the hero next to the archivist and no more follow, so he stands there without
    // striking until his single hit point is gone.
    ASSERT_TRUE(TapTile({6, 5}));
    ASSERT_TRUE(StepUntil([this] { return !Player()->AliveAndWell(); }, 20.0f)) << "walking up to the archivist";
    // Accepts a world once the first has been freed or differs from the current one, and waits for
    // the stand in it, which Presented and the checks below look at.
    ASSERT_TRUE(StepUntil([&] { return World() && (!first || World() != first.Get()) && Stand(); }, 10.0f));
    ASSERT_TRUE(Presented()) << "the stand is shown again";
    EXPECT_EQ(Stand()->EnemyUnits().size(), 3u);
    EXPECT_EQ(Stand()->CurrHealth(), 3);
    EXPECT_TRUE(Player()->AliveAndWell());
}

TEST_F(FUnitAIBossLibraryTest, LeavingTheWorldWhileTheStandIsShownLeavesThePlayerFreeToMove) {
    testing_support::TestMap elsewhere;
    elsewhere.Name = "Crossroads";
    elsewhere.Rows = {"#######", "#.....#", "#.....#", "#.....#", "#######"};
    elsewhere.Start = math::FPoint2{2, 2};
    WriteMap(elsewhere);
    ASSERT_NE(LoadStacks(16), nullptr);
    // The camera moves to the boss after one second and stays for a second and a half, so 1.6
    // falls inside that part.
    StepGameSeconds(1.6f);
    ASSERT_FALSE(World()->InputEnabled()) << "the camera is on the archivist";

    World()->TryWorldTransition("Crossroads", nullptr, {});
    ASSERT_TRUE(StepUntil(
        [] { return World() && World()->ProtoWorld() && World()->ProtoWorld()->Name() == "Crossroads"; }, 3.0f));
    ASSERT_TRUE(StepUntilStarted());
    // Lets the full length of the abandoned presentation pass in the new world before input,
    // encounter flag and a real walk are checked.
    StepGameSeconds(cPresentationSeconds);
    ASSERT_TRUE(World()->InputEnabled());
    EXPECT_FALSE(World()->InBossEncounter());
    ASSERT_TRUE(TapTile({4, 2}));
    EXPECT_TRUE(StepUntil([this] { return Player()->TilePosition() == math::FPoint2{4, 2}; }, 3.0f));
}

}  // namespace
