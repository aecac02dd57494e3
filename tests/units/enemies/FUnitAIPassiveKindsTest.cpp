/*
 * Puts units whose AI does little or nothing into a loaded world and checks how they react to a
 * message, a displacement or another unit on their tile. Each test places units by prototype,
 * calls Load, and only then looks them up by name, since they exist from the load on. Nothing
 * happens between steps: a test sends a message or sets a tile, advances frames or game seconds,
 * and reads the result. Units that may be removed are followed through weak handles.
 */
#include <gtest/gtest.h>

#include "units/FUnit.h"
#include "units/PlayerFixture.h"
#include "units/actions/FUnitActionMove.h"
#include "units/actions/FUnitActionWait.h"
#include "units/enemies/FUnitAICosmetic.h"
#include "units/enemies/FUnitAIDialogueSpace.h"
#include "units/enemies/FUnitAIHelperArrow.h"
#include "units/enemies/FUnitAINPC.h"
#include "world/FWorld.h"

namespace {

using game::FUnit;
using math::FPoint2;

/// The units arena with the passive kinds: an "Npc" that strolls, an "Arrow" and a "Spot" that lie on the floor,
/// a "Statue" that never acts, and an attackable "Crate" with no mind of its own.
class FUnitAIPassiveKindsTest : public testing_support::PlayerFixture {
protected:
    // Each AI attribute in the prototypes names a kind, so the four kinds are registered and the
    // text is filled in here, before a test calls Load.
    void SetUp() override {
        PlayerFixture::SetUp();
        game::FUnitAINPC::RegisterKind();
        game::FUnitAIHelperArrow::RegisterKind();
        game::FUnitAICosmetic::RegisterKind();
        game::FUnitAIDialogueSpace::RegisterKind();
        Prototypes = R"(
            <ProtoUnit Name="Npc" Prefab="Unit" Visual="Unit" AI="NPC" Health="5" Speed="4"/>
            <ProtoUnit Name="Arrow" Prefab="Unit" Visual="Unit" AI="HelperArrow" Obstructs="false"/>
            <ProtoUnit Name="Spot" Prefab="Unit" Visual="Unit" AI="DialogueSpace" Obstructs="false"/>
            <ProtoUnit Name="Statue" Prefab="Unit" Visual="Unit" AI="Cosmetic"/>
            <ProtoUnit Name="Crate" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Attackable"/></ProtoUnit>)";
    }
    /// Held weakly: a removed unit is freed at the end of its frame.
    static bool Has(const engine::Weak<FUnit>& held) {
        // The handle gives null once the unit is freed. Until then the world must still return
        // this same object for its ID and it must be alive, so a unit on its way out already
        // counts as gone.
        FUnit* unit = held.Get();
        return unit && World()->GetUnitByID(unit->ID) == unit && unit->Alive();
    }
};

TEST_F(FUnitAIPassiveKindsTest, AnNpcTalkedToStopsFacesTheSpeakerStandsASecondAndWalksOn) {
    map.Start = FPoint2{2, 4};
    Place("Npc", "Npc", {8, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* npc = UnitNamed("Npc");
    auto* ai = dynamic_cast<game::FUnitAINPC*>(npc->AI());
    ASSERT_NE(ai, nullptr);
    // The first point is the spawn tile, so the stroll leads toward (5, 1). The player starts at x
    // 2, left of the whole route, which makes LEFT the expected facing wherever the stroll is
    // interrupted.
    ai->PatrolPoints() = {{8, 1}, {5, 1}};
    StepGameSeconds(0.3f);
    ASSERT_TRUE(ai->GetHasMoveAction()) << "it strolls to its next point";

    Player()->SendMessage(npc, "Interact");
    EXPECT_FALSE(ai->GetHasMoveAction());
    EXPECT_TRUE(ai->GetHasActionOfType<game::FUnitActionWait>());
    EXPECT_EQ(npc->Facing, game::AnimFacing::LEFT) << "it turned to the speaker";
    const FPoint2 stood = npc->TilePosition();
    // 0.8 s lies inside the one-second wait. The further 1.5 s make 2.3 s in all, which leaves
    // more than a second for walking.
    StepGameSeconds(0.8f);
    EXPECT_EQ(npc->TilePosition(), stood);
    StepGameSeconds(1.5f);
    EXPECT_NE(npc->TilePosition(), stood) << "it walked on";
    EXPECT_NE(ai->State, game::FUnitAIEnemy::EnemyState::AGGROD);
}

TEST_F(FUnitAIPassiveKindsTest, AnNpcWithoutPatrolPointsWalksBackToItsSpawnTile) {
    Place("Npc", "Npc", {7, 3});
    ASSERT_NE(Load(), nullptr);
    FUnit* npc = UnitNamed("Npc");
    StepFrames(2);
    npc->SetTilePosition({7, 1}, true);
    StepGameSeconds(1.5f);
    EXPECT_EQ(npc->TilePosition(), (FPoint2{7, 3}));
}

TEST_F(FUnitAIPassiveKindsTest, AnyUnitSteppingOntoAnArrowRemovesItButOnlyThePlayerTriggersASpot) {
    Place("Arrow", "Arrow", {6, 1});
    Place("Spot", "Spot", {6, 4});
    Place("Crate", "Crate", {7, 1});
    Place("Other", "Crate", {7, 4});
    ASSERT_NE(Load(), nullptr);
    const engine::Weak<FUnit> arrow(UnitNamed("Arrow"));
    const engine::Weak<FUnit> spot(UnitNamed("Spot"));
    StepFrames(2);
    ASSERT_TRUE(Has(arrow) && Has(spot));

    // Each crate moves one tile to the left, onto the arrow and onto the spot. Both crates share
    // one prototype, so only what they step on differs.
    UnitNamed("Crate")->SetTilePosition({6, 1}, true);
    UnitNamed("Other")->SetTilePosition({6, 4}, true);
    StepFrames(2);
    EXPECT_FALSE(Has(arrow)) << "a crate removes the arrow as the player would";
    EXPECT_TRUE(Has(spot)) << "only the player triggers the spot";

    Player()->SetTilePosition({6, 4}, true);
    StepFrames(2);
    EXPECT_FALSE(Has(spot)) << "the spot is gone once its dialogue started";
}

TEST_F(FUnitAIPassiveKindsTest, ACosmeticUnitNeverSetsItselfUpOrResets) {
    Place("Statue", "Statue", {6, 2});
    ASSERT_NE(Load(), nullptr);
    FUnit* statue = UnitNamed("Statue");
    game::FUnitAIBase* ai = statue->AI();
    // The wait lasts 0.1 s, so a running queue would have finished it well within the second
    // stepped below. One action left in the queue proves that it was never run.
    ASSERT_TRUE(ai->AddAction(engine::Make<game::FUnitActionWait>(World()->GetNextActionID(), statue, 0.1f).Get()));
    StepGameSeconds(1);
    EXPECT_FALSE(ai->Initialized());
    EXPECT_EQ(ai->Actions().size(), 1u) << "its queue never runs";
}

}  // namespace
