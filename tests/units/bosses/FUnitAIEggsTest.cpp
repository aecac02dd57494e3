/*
 * Runs two kinds of egg in a small arena and checks what their bursts do to the units around them.
 * The boss egg goes by time alone: it falls, lands, then bursts after its fuse. The alien egg has
 * to be hit a set number of times before its fuse is lit. Each test places its units before
 * loading the map, then steps game time by the egg's own constants plus a small margin, so changed
 * timings carry through. Results are read from hit points, from obstruction and from the messages
 * noted by units with the Recorder AI.
 */
#include <gtest/gtest.h>

#include <string>

#include "units/FUnit.h"
#include "units/bosses/BossFixture.h"
#include "units/bosses/FUnitAIAlienEgg.h"
#include "units/bosses/FUnitAIBossEgg.h"
#include "world/FWorld.h"

namespace testing_support {
namespace {

using game::FUnitAIAlienEgg;
using game::FUnitAIBossEgg;

/// Eggs in the units' arena: "BossEgg" and "AlienEgg" burst with the one-damage "Blast"; "Tentacle" units
/// (destructible, and writing down what they hear) and an attackable "Rat" stand about.
class FUnitAIEggsTest : public BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        FUnitAIBossEgg::RegisterKinds();
        ArmHero("Sword");
        WriteData("EggWeapons", R"(
            <ProtoWeapon Name="Sword" Prefab="Swing" Type="Melee" Range="0" Damage="1" Cooldown="0.5"/>
            <ProtoWeapon Name="Blast" Prefab="Swing" Type="Melee" Range="0" Damage="1"/>)");
        // Replaces the weapon manager, so that the name Blast in the prototypes below refers to
        // the one-damage weapon just written.
        game::FApp::ProtoWeaponManager = game::FProtoWeaponManager::CreateFromFile("Data/EggWeapons");
        Prototypes = R"(
            <ProtoUnit Name="BossEgg" Prefab="Unit" Visual="Egg" AI="BossEgg" Weapon="Blast" Health="9">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="AlienEgg" Prefab="Unit" Visual="Egg" AI="AlienEgg" Weapon="Blast" Health="99">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Tentacle" Prefab="Unit" Visual="Unit" AI="Recorder" Health="9">
                <Tag Name="Destructible"/><Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Rat" Prefab="Unit" Visual="Unit" AI="Recorder" Health="3"><Tag Name="Attackable"/>
                </ProtoUnit>)";
        for (const char* def : {"Unit", "Egg"}) WriteSheet(def, "quarter", 3);
        // Tentacles use the Unit visual, which is why that definition carries the three Stunned
        // sets.
        WriteData("AnimDefs", "<Def Name=\"Unit\">" + Set("Idle") + Set("Spawn") + Set("Hit") + Set("Stunned_Start") +
                                  Set("Stunned_Idle") + Set("Stunned_End") + "</Def><Def Name=\"Egg\">" +
                                  Set("Idle01") + Set("Idle02") + Set("Idle03") + Set("Hit") + Set("Explosion") +
                                  Set("Spawn") + "</Def>");
    }
    static FUnitAIRecorder* Heard(game::FUnit* unit) { return Recorder(unit); }
};

TEST_F(FUnitAIEggsTest, BossEggFallsLandsAndBursts) {
    Place("Egg", "BossEgg", {6, 2});
    Place("Rat", "Rat", {7, 2});
    // Both tentacles share one name, which makes them a group, and each stands one tile from the
    // egg, so a single burst reaches them both.
    Place("Tentacle", "Tentacle", {6, 3});
    Place("Tentacle", "Tentacle", {6, 1});
    ASSERT_TRUE(Load());
    game::FUnit* egg = UnitNamed("Egg");
    ASSERT_NE(egg, nullptr);
    StepFrames(2);
    EXPECT_FALSE(egg->Obstructs()) << "while it falls";

    StepGameSeconds(FUnitAIBossEgg::cFallTime + 0.1f);
    ASSERT_NE(UnitNamed("Egg"), nullptr);
    EXPECT_TRUE(egg->Obstructs()) << "landed";
    EXPECT_EQ(UnitNamed("Rat")->HP(), 3);

    StepGameSeconds(FUnitAIBossEgg::cFuseSeconds + 0.1f);
    // The rat drops from 3 to 2 by the one-damage Blast, while the Destructible tentacles keep all
    // 9.
    EXPECT_EQ(UnitNamed("Rat")->HP(), 2) << "the blast hurts what is not destructible";
    for (game::FUnit* tentacle : World()->GetUnitsByName("Tentacle")) {
        EXPECT_EQ(tentacle->HP(), 9);
        EXPECT_EQ(Heard(tentacle)->Count("DeadFoLife"), 1) << "the whole group was stunned";
    }
    StepGameSeconds(0.5f);
    // The unit has left the room by now, so it is looked up by name and the egg pointer is not
    // used again.
    EXPECT_EQ(UnitNamed("Egg"), nullptr) << "gone once it has burst";
}

TEST_F(FUnitAIEggsTest, AGroupWithAnIdleMemberIsStunnedButNotKilled) {
    Place("Egg", "BossEgg", {6, 2});
    Place("Tentacle", "Tentacle", {6, 3});
    // Five columns from the egg, this member is out of the burst's reach, so no one in the group
    // may hear DeadFoLife.
    Place("Tentacle", "Tentacle", {1, 4});
    ASSERT_TRUE(Load());
    StepGameSeconds(FUnitAIBossEgg::cFallTime + FUnitAIBossEgg::cFuseSeconds + 0.2f);
    for (game::FUnit* tentacle : World()->GetUnitsByName("Tentacle"))
        EXPECT_EQ(Heard(tentacle)->Count("DeadFoLife"), 0);
}

TEST_F(FUnitAIEggsTest, AnEggWhoseHatchlingIsUnknownStaysWhereItLanded) {
    Place("Egg", "BossEgg", {6, 2});
    ASSERT_TRUE(Load());
    auto* ai = dynamic_cast<FUnitAIBossEgg*>(UnitNamed("Egg")->AI());
    ASSERT_NE(ai, nullptr);
    // Set before the first step, so the choice is in place long before the burst. The prototypes
    // above include no slug to hatch.
    ai->EggType = FUnitAIBossEgg::EggTypes::SPAWN_SLUG;
    StepGameSeconds(FUnitAIBossEgg::cFallTime + FUnitAIBossEgg::cFuseSeconds + 0.5f);
    ASSERT_NE(UnitNamed("Egg"), nullptr);
    EXPECT_FALSE(UnitNamed("Egg")->Obstructs());
}

TEST_F(FUnitAIEggsTest, AlienEggCracksBurstsAndGrowsBack) {
    Place("Egg", "AlienEgg", {3, 2});
    Place("Rat", "Rat", {3, 3});
    ASSERT_TRUE(Load());
    game::FUnit* egg = UnitNamed("Egg");
    auto* first = dynamic_cast<FUnitAIAlienEgg*>(egg->AI());
    ASSERT_NE(first, nullptr);
    for (int hit = 1; hit <= FUnitAIAlienEgg::cHitsNeeded; ++hit) {
        egg->OnAttacked(Player());
        // No frame is stepped inside the loop, so the count must fall within OnAttacked itself,
        // reaching 0 on the last hit. The frames stepped afterwards turn that 0 into cBursting.
        EXPECT_EQ(first->HitsNeeded(), FUnitAIAlienEgg::cHitsNeeded - hit);
    }
    StepFrames(2);
    EXPECT_EQ(first->HitsNeeded(), FUnitAIAlienEgg::cBursting) << "the fuse is lit";
    egg->OnAttacked(Player());
    EXPECT_EQ(first->HitsNeeded(), FUnitAIAlienEgg::cBursting) << "a hit during the countdown does not count";

    StepGameSeconds(FUnitAIAlienEgg::cFuseSeconds + 0.1f);
    EXPECT_EQ(UnitNamed("Rat")->HP(), 2);
    StepGameSeconds(0.5f);
    // The unit outlives its burst but its behaviour is replaced, so the AI is fetched again and
    // the old pointer is only compared, never dereferenced.
    auto* grown = dynamic_cast<FUnitAIAlienEgg*>(egg->AI());
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, first) << "a fresh behaviour";
    EXPECT_EQ(grown->HitsNeeded(), FUnitAIAlienEgg::cHitsNeeded);
}

}  // namespace
}  // namespace testing_support
