/*
 * Hits units and follows what comes of it: lost hit points, knockback and stun, death, rebirth and
 * dropped loot. OnAttacked is called in two forms, one with a plain damage number, direction and
 * knockback distance, the other with a weapon; its result tells whether the unit is dead, not
 * whether the hit landed. Deaths and respawns take effect only as game time is stepped, so tests
 * look units up by name again afterwards. Action makers and the loot table manager are global and
 * are put back by the tests that set them.
 */
#include <gtest/gtest.h>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FLootTableManager.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWeapon.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/FUnitActionBase.h"
#include "units/FUnitActionMakers.h"
#include "units/UnitsFixture.h"
#include "units/actions/FUnitActionDeath.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;

class FUnitHealthTest : public testing_support::UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        // Each prototype varies one rule of damage or death: Tough halves damage, Boss cannot be
        // killed, Anchor resists knockback, Statue lacks the Attackable tag and Phoenix resets on
        // death. Gem is itself a prototype, which decides how loot of that name is handed out.
        Prototypes = R"(
            <ProtoUnit Name="Dummy" Prefab="Unit" Visual="Unit" Health="10" AI="Recorder">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Tough" Prefab="Unit" Visual="Unit" Health="10" DamageTakenModifier="0.5" AI="Recorder">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Boss" Prefab="Unit" Visual="Unit" Health="3" AI="Recorder">
                <Tag Name="Attackable"/><Tag Name="NoKill"/></ProtoUnit>
            <ProtoUnit Name="Anchor" Prefab="Unit" Visual="Unit" Health="10" ImmuneToKnockback="true" AI="Recorder">
                <Tag Name="Attackable"/></ProtoUnit>
            <ProtoUnit Name="Purse" Prefab="Unit" Visual="Unit" AI="Recorder" LootTable="Coins"/>
            <ProtoUnit Name="Bag" Prefab="Unit" Visual="Unit" AI="Recorder" LootTable="Gems"/>
            <ProtoUnit Name="Gem" Prefab="Unit" Visual="Unit" AI="Recorder"/>
            <ProtoUnit Name="Statue" Prefab="Unit" Visual="Unit" Health="3" AI="Recorder"/>
            <ProtoUnit Name="Phoenix" Prefab="Unit" Visual="Unit" Health="1" ResetOnDeath="true" AI="Recorder">
                <Tag Name="Attackable"/></ProtoUnit>)";
        sword.Name = "Sword";
        sword.Damage = 3;
        sword.Range = 1;
        sword.Type = "Melee";
    }

    FUnit* Spawn(const std::string& name) { return UnitNamed(name); }

    // Filled in by SetUp and handed to OnAttacked by address; its damage of 3 takes a Dummy from
    // 10 to 7.
    game::FProtoWeapon sword;
};

TEST_F(FUnitHealthTest, ModifiersCapsAndNoKillShapeTheDamage) {
    Place("Dummy", "Dummy", {6, 3});
    Place("Tough", "Tough", {6, 1});
    Place("Boss", "Boss", {7, 1});
    Place("Statue", "Statue", {8, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* dummy = UnitNamed("Dummy");
    FUnit* tough = UnitNamed("Tough");
    FUnit* boss = UnitNamed("Boss");
    FUnit* statue = UnitNamed("Statue");
    ASSERT_TRUE(dummy && tough && boss && statue);

    // The modifier makes 3 * 0.5 = 1.5, and 10 less the rounded 2 leaves 8.
    EXPECT_FALSE(tough->OnAttacked(Player(), 3, {1, 0}, 0, false));
    EXPECT_EQ(tough->HP(), 8) << "half of 3 rounds up to 2";

    // A cap of zero swallows the whole 5, but the attacker is still recorded.
    dummy->MaxDamageTakenPerHit = 0;
    EXPECT_FALSE(dummy->OnAttacked(Player(), 5, {1, 0}, 0, false));
    EXPECT_EQ(dummy->HP(), 10);
    EXPECT_EQ(dummy->LastAttack()->ID, Player()->ID) << "a capped hit still counts as a hit";

    // 9 damage against 3 hit points would kill; NoKill leaves the last point, and the unit does
    // not start dying.
    EXPECT_FALSE(boss->OnAttacked(Player(), 9, {1, 0}, 0, false));
    EXPECT_EQ(boss->HP(), 1);
    EXPECT_FALSE(boss->Dying());

    EXPECT_FALSE(statue->OnAttacked(Player(), 9, {1, 0}, 0, false)) << "not attackable";
    EXPECT_EQ(statue->HP(), 3);
    // A refused target keeps no trace of the attacker, unlike the capped hit above.
    EXPECT_FALSE(statue->LastAttack());
}

TEST_F(FUnitHealthTest, AHitTheBehaviourHandlesIsRefusedUnlessForced) {
    Place("Dummy", "Dummy", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* dummy = UnitNamed("Dummy");
    ASSERT_NE(dummy, nullptr);
    // Makes the recording behaviour claim the "Attacked" message, which stops an unforced hit
    // before it costs anything. The forced hit further down gets past the same claim.
    Recorder(dummy)->handles.insert("Attacked");
    EXPECT_FALSE(dummy->OnAttacked(Player(), std::nullopt, false, &sword));
    EXPECT_EQ(dummy->HP(), 10);
    dummy->OnAttacked(Player(), std::nullopt, true, &sword);
    EXPECT_EQ(dummy->HP(), 7);

    game::FProtoWeapon harmless;
    // Even a forced hit with no damage leaves the hit points at 7.
    harmless.Damage = 0;
    EXPECT_FALSE(dummy->OnAttacked(Player(), std::nullopt, true, &harmless));
    EXPECT_EQ(dummy->HP(), 7);
}

TEST_F(FUnitHealthTest, ACertainCriticalMultipliesAndAZeroChanceNeverDoes) {
    Place("Dummy", "Dummy", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* dummy = UnitNamed("Dummy");
    ASSERT_NE(dummy, nullptr);
    game::FProtoWeapon critical;
    critical.Range = 1;
    critical.Damage = 2;
    // The chance is a percentage; 100 and 0 take luck out of the test. The critical hit deals 2 *
    // 3 = 6 and leaves 4, then the plain one deals 2 and leaves 2.
    critical.CritChance = 100;
    critical.CritMultiplier = 3;
    dummy->OnAttacked(Player(), engine::Vector2(1, 0), false, &critical);
    EXPECT_EQ(dummy->HP(), 4);
    critical.CritChance = 0;
    dummy->OnAttacked(Player(), engine::Vector2(1, 0), false, &critical);
    EXPECT_EQ(dummy->HP(), 2);
}

TEST_F(FUnitHealthTest, ThePlayerHitTwiceWithinTheCooldownLosesHitPointsOnce) {
    Place("Dummy", "Dummy", {6, 3});
    ASSERT_NE(Load(), nullptr);
    // A stand-in for the player that can be hit; its hit points are the save slot's health.
    FUnit* stand = UnitNamed("Dummy");
    ASSERT_NE(stand, nullptr);
    // From here hits follow the player's rules, and hit points are read from the save slot and not
    // the prototype's 10. That is why the checks compare with the value after the first hit.
    stand->IsPlayer = true;
    StepGameSeconds(0.25f);
    stand->OnAttacked(nullptr, 1, {1, 0}, 0, false);
    const int afterFirst = stand->HP();
    // Enough must be left that another hit could take a point, or an unchanged value would not
    // show the cooldown at work.
    ASSERT_GT(afterFirst, 1);
    StepGameSeconds(0.1f);
    stand->OnAttacked(nullptr, 1, {1, 0}, 0, false);
    EXPECT_EQ(stand->HP(), afterFirst);
    // Now 0.35 s have passed since the hit that counted, beyond the cooldown; the refused hit came
    // after only 0.1 s.
    StepGameSeconds(0.25f);
    stand->OnAttacked(nullptr, 1, {1, 0}, 0, false);
    EXPECT_EQ(stand->HP(), afterFirst - 1);
}

TEST_F(FUnitHealthTest, ADyingUnitWithABehaviourQueuesItsDeathAndIsRemoved) {
    Place("Dummy", "Dummy", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* dummy = UnitNamed("Dummy");
    ASSERT_NE(dummy, nullptr);
    EXPECT_TRUE(dummy->OnAttacked(Player(), 20, {1, 0}, 0, false));
    EXPECT_TRUE(dummy->Dying());
    // 20 damage on 10 hit points stops at 0 and does not go negative.
    EXPECT_EQ(dummy->HP(), 0);
    // Until time is stepped the unit is still there with its death queued, so the pointer may be
    // used up to that point. After the step only the lookup by name is valid.
    EXPECT_TRUE(dummy->AI()->GetHasActionOfType<game::FUnitActionDeath>());
    EXPECT_TRUE(dummy->OnAttacked(Player(), 1, {1, 0}, 0, false)) << "a dying unit reports dead";
    StepGameSeconds(0.5f);
    EXPECT_EQ(UnitNamed("Dummy"), nullptr);
}

TEST_F(FUnitHealthTest, AResetOnDeathUnitComesBackWhole) {
    Place("Phoenix", "Phoenix", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* phoenix = UnitNamed("Phoenix");
    ASSERT_NE(phoenix, nullptr);
    // Copied before the hit, because the unit that comes back is a new one under the same name and
    // the old pointer may no longer be read.
    const int oldID = phoenix->ID;
    phoenix->OnAttacked(Player(), 5, {1, 0}, 0, false);
    StepGameSeconds(0.1f);
    FUnit* reborn = UnitNamed("Phoenix");
    ASSERT_NE(reborn, nullptr);
    EXPECT_NE(reborn->ID, oldID);
    EXPECT_EQ(reborn->HP(), 1);
    EXPECT_EQ(reborn->TilePosition(), (math::FPoint2{6, 3}));
}

/// Stands in for the stun and knockback actions, which the unit makes through its table of makers.
class StandInAction final : public game::FUnitActionBase {
public:
    StandInAction(int id, FUnit& owner, std::optional<float> stunLeft, math::FPoint2 end)
        : FUnitActionBase(id, &owner), stunLeft(stunLeft), end(end) {}
    std::optional<float> StunTimeLeft() const override { return stunLeft; }
    std::optional<float> stunLeft;
    math::FPoint2 end;
};

TEST_F(FUnitHealthTest, AHitKnocksBackToTheWallAndAStunnedUnitIsStunnedAgainForWhatWasLeft) {
    Place("Dummy", "Dummy", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* dummy = UnitNamed("Dummy");
    ASSERT_NE(dummy, nullptr);
    // These makers are shared by the whole program, so they are cleared again right after the hit
    // and cannot reach other tests.
    game::FUnitActionMakers::MakeKnockback = [](int id, FUnit& owner, math::FPoint2 end, bool) {
        return engine::Ref<game::FUnitActionBase>(engine::Make<StandInAction>(id, owner, std::nullopt, end));
    };
    game::FUnitActionMakers::MakeStunned = [](int id, FUnit& owner, float seconds) {
        return engine::Ref<game::FUnitActionBase>(
            engine::Make<StandInAction>(id, owner, seconds, math::FPoint2::invalid));
    };
    // Seeds a stun with 1.5 s to go, which the hit has to carry over.
    dummy->AI()->AddAction(engine::Make<StandInAction>(0, *dummy, 1.5f, math::FPoint2::invalid));

    // Three tiles to the right, with the wall at x 9: the knockback ends at 8.
    dummy->OnAttacked(Player(), 1, {1, 0}, 3, false);
    const auto& queue = dummy->AI()->Actions();
    game::FUnitActionMakers::Clear();
    // The knockback must stand first and the stun after it, so that the unit is moved before it
    // sits out the remaining 1.5 s.
    ASSERT_EQ(queue.size(), 2u);
    const auto* knockback = dynamic_cast<const StandInAction*>(queue[0].Get());
    const auto* stun = dynamic_cast<const StandInAction*>(queue[1].Get());
    ASSERT_TRUE(knockback && stun);
    EXPECT_EQ(knockback->end, (math::FPoint2{8, 3}));
    EXPECT_EQ(stun->stunLeft, 1.5f);
    EXPECT_EQ(dummy->HP(), 9);
}

TEST_F(FUnitHealthTest, AUnitImmuneToKnockbackIsKnockedBackOntoItsOwnTileUnlessForced) {
    Place("Anchor", "Anchor", {6, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* anchor = UnitNamed("Anchor");
    ASSERT_NE(anchor, nullptr);
    std::vector<math::FPoint2> ends;
    // The lambda captures nothing and reaches the local list through this static pointer, which
    // has to be set before the first hit.
    static std::vector<math::FPoint2>* sEnds = nullptr;
    sEnds = &ends;
    game::FUnitActionMakers::MakeKnockback = [](int id, FUnit& owner, math::FPoint2 end, bool) {
        sEnds->push_back(end);
        return engine::Ref<game::FUnitActionBase>(engine::Make<StandInAction>(id, owner, std::nullopt, end));
    };
    anchor->OnAttacked(Player(), 1, {1, 0}, 2, false);
    anchor->OnAttacked(Player(), 1, {1, 0}, 2, true);
    game::FUnitActionMakers::Clear();
    // Immunity still makes a knockback action, but one that ends on the unit's own tile (6, 3).
    // The forced hit goes to 6 + 2 = 8; no time passes between the two, so both start from x 6.
    EXPECT_EQ(ends, (std::vector<math::FPoint2>{{6, 3}, {8, 3}}));
}

TEST_F(FUnitHealthTest, LootThatIsNoUnitGoesToThePlayerAndAUnitDropsOnTheNearestOpenTile) {
    // No prototype here is called "Coin", so that result goes to the player's purse, whereas "Gem"
    // names a prototype and becomes a unit.
    WriteData("Loot", R"(<Table Name="Coins" Count="2"><Result Name="Coin"/></Table>
        <Table Name="Gems"><Result Name="Gem"/></Table>)");
    game::FApp::LootTableManager = std::make_unique<game::FLootTableManager>();
    ASSERT_TRUE(game::FApp::LootTableManager->AddLootTables("Data/Loot"));
    Place("Purse", "Purse", {6, 3});
    Place("Bag", "Bag", {7, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* purse = UnitNamed("Purse");
    FUnit* bag = UnitNamed("Bag");
    ASSERT_TRUE(purse && bag);
    game::FRoom* room = World()->CurrentRoom();
    // The room may already have units waiting, so the checks count from here.
    const std::size_t queued = room->UnitsToSpawn().size();
    const int coins = game::FApp::PlayerStats->Coins();

    purse->DropLoot(false);
    EXPECT_GT(game::FApp::PlayerStats->Coins(), coins);
    EXPECT_EQ(room->UnitsToSpawn().size(), queued) << "a coin is no unit";

    bag->DropLoot(false);
    ASSERT_EQ(room->UnitsToSpawn().size(), queued + 1);
    // The gem is only queued for spawning at this point, so its start data is examined and not a
    // unit. The newest entry is at the back.
    const auto* gem = dynamic_cast<const game::FProtoDroppedLootStartData*>(room->UnitsToSpawn().back().get());
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->Name, "Loot_Bag_Gem");
    EXPECT_TRUE(gem->IsDroppedLoot);
    EXPECT_NE(gem->Position, bag->TilePosition()) << "the bag's own tile is taken by the bag";
    EXPECT_EQ(gem->PositionSpawnedFrom, bag->TilePosition());
    // The manager is global, and later tests must not find these tables in it.
    game::FApp::LootTableManager.reset();
}

}  // namespace
