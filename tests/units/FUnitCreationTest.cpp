/*
 * Builds units from prototypes written inline as XML and checks what spawning, pooling and
 * detaching leave on them. Placements, extra prototypes and pool or prefab files have to be in
 * place before Load, which makes the world out of them; afterwards units are looked up by name, or
 * by id when a test spawns them into the current room itself. The pool tests remove one unit and
 * make the next from the same engine object, so whatever the first one changed would show up on
 * the second.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoUnitStartData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "units/FUnit.h"
#include "units/UnitsFixture.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace {

using game::AnimFacing;
using game::FUnit;

class FUnitCreationTest : public testing_support::UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        // Crate is the plain case and the others differ from it in what a test needs: Guard has
        // health and can be attacked, Rug has no behaviour yet claims to obstruct, Odd names an
        // unknown behaviour and Ghostly an unknown visual. The string is a list of elements that
        // tests may append to before Load.
        Prototypes = R"(
            <ProtoUnit Name="Guard" Prefab="Unit" Visual="Unit" AI="Recorder" Health="4"><Tag Name="Attackable"/>
                </ProtoUnit>
            <ProtoUnit Name="Crate" Prefab="Unit" Visual="Unit" AI="Recorder"/>
            <ProtoUnit Name="Rug" Prefab="Unit" Visual="Unit" AI="None" Obstructs="true"/>
            <ProtoUnit Name="Odd" Prefab="Unit" Visual="Unit" AI="NoSuchKind"/>
            <ProtoUnit Name="Ghostly" Prefab="Unit" Visual="Nothing" AI="Recorder"/>
            <ProtoUnit Name="Coin" Prefab="Unit" Visual="Unit" AI="Recorder"/>)";
    }
    /// Gives the unit's object back to the pool and spawns a unit of the prototype on the tile, which the pool of
    /// one hands that object again; the new unit, or null when it could not be spawned.
    FUnit* RemakeFromThePool(FUnit* gone, const std::string& proto, math::FPoint2 tile) {
        game::FRoom* room = World()->CurrentRoom();
        // Removal has to come before the spawn: with a pool of one, the object must be back before
        // the next unit asks for it. The pointer passed in must not be used after this line, so
        // callers keep the view in a Ref instead.
        room->RemoveUnitImmediate(gone);
        auto data = std::make_shared<game::FProtoUnitStartData>();
        data->Name = proto;
        data->ProtoUnit = proto;
        data->Position = tile;
        // SpawnUnit fills this in; the new unit is then fetched by it, because names need not be
        // unique.
        int id = -1;
        if (room->SpawnUnit(data, id, true) != game::FRoom::SpawnUnitResult::Success) return nullptr;
        return World()->GetUnitByID(id);
    }
};

TEST_F(FUnitCreationTest, ALeftOutFacingIsDrawnForAttackableUnitsAndKeptThroughAReset) {
    Place("Guard", "Guard", {6, 3});
    Place("Crate", "Crate", {6, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* guard = UnitNamed("Guard");
    FUnit* crate = UnitNamed("Crate");
    ASSERT_TRUE(guard && crate);
    EXPECT_EQ(crate->Facing, AnimFacing::DOWN);
    // The drawn direction differs from run to run, so it is remembered here and later checks
    // compare with it rather than with a fixed facing.
    const AnimFacing drawn = guard->Facing;
    EXPECT_NE(drawn, AnimFacing::NONE);
    EXPECT_EQ(guard->StartData()->Facing, drawn) << "written back into the placement";
    // Turns the guard to a facing that is certain to differ from the drawn one: LEFT becomes
    // RIGHT, anything else becomes LEFT. Without a real change, the check after the reset would
    // prove nothing.
    guard->SetFacing(drawn == AnimFacing::LEFT ? AnimFacing::RIGHT : AnimFacing::LEFT);
    // Takes 2 of the 4 hit points, so that reading 4 after the reset shows they were refilled.
    guard->OnAttacked(Player(), 2, {1, 0}, 0, false);
    guard->FullReset();
    EXPECT_EQ(guard->Facing, drawn);
    EXPECT_EQ(guard->HP(), 4);
    EXPECT_EQ(guard->StartData()->World, "Arena");
    EXPECT_EQ(guard->StartData()->Room, guard->Room()->Name());
}

TEST_F(FUnitCreationTest, TheBehaviourKindDecidesBehaviourAndObstruction) {
    Place("Rug", "Rug", {6, 3});
    Place("Odd", "Odd", {6, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* rug = UnitNamed("Rug");
    FUnit* odd = UnitNamed("Odd");
    ASSERT_TRUE(rug && odd);
    EXPECT_EQ(rug->AI(), nullptr);
    EXPECT_FALSE(rug->Obstructs()) << "no behaviour, no obstruction, whatever the prototype says";
    // This must stop the test on null, since typeid of a dereferenced null pointer throws.
    ASSERT_NE(odd->AI(), nullptr);
    // typeid compares the exact dynamic type, so a derived behaviour would fail here where a
    // dynamic_cast would let it pass. An unknown kind yields the plain base behaviour, and with it
    // the unit obstructs.
    EXPECT_EQ(typeid(*odd->AI()), typeid(game::FUnitAIBase));
    EXPECT_TRUE(odd->Obstructs());
}

TEST_F(FUnitCreationTest, TheViewIsNamedByTheIdAndAUnitWithoutLookIsHidden) {
    Place("Crate", "Crate", {6, 1});
    Place("Ghostly", "Ghostly", {7, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* crate = UnitNamed("Crate");
    FUnit* ghostly = UnitNamed("Ghostly");
    ASSERT_TRUE(crate && crate->GO() && ghostly);
    EXPECT_EQ(crate->GO()->Name(), std::to_string(crate->ID));
    // The way back from object to unit must agree with the name, which holds the unit's id.
    EXPECT_EQ(World()->GetUnitFromGO(crate->GO()), crate);
    EXPECT_EQ(crate->GO()->Position(), engine::Vector3(6, 1, 0));
    EXPECT_FALSE(ghostly->Visible());
    EXPECT_EQ(mLog->CountContaining("No anim def for ProtoUnit 'Ghostly' found, VisualName='Nothing'."), 1u);
}

TEST_F(FUnitCreationTest, SavedValuesReadAsAbsentUntilStored) {
    Place("Crate", "Crate", {6, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* crate = UnitNamed("Crate");
    ASSERT_NE(crate, nullptr);
    // The read comes before the presence check on purpose: together they also show that reading a
    // missing value does not store one.
    EXPECT_FALSE(crate->GetSavedUnitInfoBool("ChestOpened"));
    EXPECT_FALSE(crate->HasSavedUnitInfo("ChestOpened"));
    crate->SetSavedUnitInfo("ChestOpened", true);
    crate->SetSavedUnitInfo("TriggerIndex", 3);
    EXPECT_TRUE(crate->GetSavedUnitInfoBool("ChestOpened"));
    EXPECT_EQ(crate->GetSavedUnitInfoInt("TriggerIndex"), 3);
    // Replaces the stored 3 with text. The integer read then gives 0, the same as for a value that
    // was never stored.
    crate->SetSavedUnitInfo("TriggerIndex", std::string_view("three"));
    EXPECT_EQ(crate->GetSavedUnitInfoInt("TriggerIndex"), 0) << "a saved value that is no number is absent";
}

TEST_F(FUnitCreationTest, RenderersAreNumberedDownwardSkippingThoseThatAskNotToBe) {
    Place("Crate", "Crate", {6, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* crate = UnitNamed("Crate");
    ASSERT_TRUE(crate && crate->GO());
    for (auto* renderer : crate->GO()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        renderer->Owner()->SetName("existing");
    std::vector<engine::SpriteRenderer*> added;
    for (const char* name : {"first", "second", "third"}) {
        auto child = engine::GameObject::Create(name, crate->GO());
        added.push_back(child->AddComponent<engine::SpriteRenderer>());
    }
    // The tag on the renderer's object, not the order set next, is what keeps SetSortingOrder from
    // overwriting the 7.
    added[1]->Owner()->SetTag("DontUpdate");
    added[1]->SetSortingOrder(7);
    crate->SetSortingOrder(100);
    // Counts the renderers the unit had of its own, hence the three added ones are taken off. With
    // one of its own, that one gets 100, "first" gets 99 and "third" 98: the skipped renderer uses
    // up no number.
    const int existing =
        static_cast<int>(crate->GO()->GetComponentsInChildren<engine::SpriteRenderer>(true).size()) - 3;
    EXPECT_EQ(added[0]->SortingOrder(), 100 - existing);
    EXPECT_EQ(added[1]->SortingOrder(), 7);
    EXPECT_EQ(added[2]->SortingOrder(), 99 - existing);
}

TEST_F(FUnitCreationTest, DroppedLootArcsInBeforeItCompletesAndGoesBackToThePoolClean) {
    ASSERT_NE(Load(), nullptr);
    auto loot = std::make_shared<game::FProtoDroppedLootStartData>();
    loot->Name = "Loot_Coin";
    loot->ProtoUnit = "Coin";
    loot->Position = {6, 3};
    loot->PositionSpawnedFrom = {3, 3};
    loot->IsDroppedLoot = true;
    game::FRoom* room = World()->CurrentRoom();
    int id = -1;
    ASSERT_EQ(room->SpawnUnit(loot, id, true), game::FRoom::SpawnUnitResult::Success);
    FUnit* coin = World()->GetUnitByID(id);
    ASSERT_TRUE(coin && coin->GO());
    // Keeps hold of the object so it can still be examined after the coin is removed.
    engine::Ref<engine::GameObject> view(coin->GO());
    EXPECT_EQ(view->LocalScale(), engine::Vector3(0, 0, 0));
    StepGameSeconds(0.2f);
    EXPECT_FALSE(coin->SpawnComplete()) << "still in the air";
    EXPECT_TRUE(engine::TweenEngine::IsTweening(view.Get()));

    // Released in mid-air, the object must go back without its arc.
    room->RemoveUnitImmediate(coin);
    // A tween left running would go on moving the object under its next unit, and a scale caught
    // between 0 and 1 would leave that unit too small.
    EXPECT_FALSE(engine::TweenEngine::IsTweening(view.Get()));
    EXPECT_EQ(view->LocalScale(), engine::Vector3(1, 1, 1));

    ASSERT_EQ(room->SpawnUnit(loot, id, true), game::FRoom::SpawnUnitResult::Success);
    // The earlier pointer belonged to the removed coin, so the unit is fetched again by the id the
    // second spawn wrote.
    coin = World()->GetUnitByID(id);
    // Half a second is longer than the arc, while the 0.2 s above fell inside it.
    StepGameSeconds(0.5f);
    EXPECT_TRUE(coin->SpawnComplete());
    EXPECT_EQ(coin->GO()->Position(), engine::Vector3(6, 3, 0));
    EXPECT_EQ(coin->GO()->LocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(FUnitCreationTest, AShadowlessPrototypeLeavesThePooledObjectItsShadow) {
    WriteAsset("Prefabs/Unit.json", R"({"name": "Unit",
        "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.4}}],
        "children": [{"name": "Vis"}, {"name": "Shadow"}]})");
    // With a single pooled object, the second spawn has to reuse the first unit's.
    WriteData("PrefabPool", R"(<Entry Name="Unit" Prefab="Prefabs/Unit" Count="1"/>)");
    Prototypes += R"(<ProtoUnit Name="Lamp" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="NoShadow"/>
        </ProtoUnit>)";
    Place("Lamp", "Lamp", {6, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* lamp = UnitNamed("Lamp");
    ASSERT_TRUE(lamp && lamp->GO());
    engine::Ref<engine::GameObject> view(lamp->GO());
    ASSERT_NE(view->Find("Shadow"), nullptr);
    // The shadow is switched off and not destroyed, so the child is still found and can be
    // switched on again for the next unit.
    EXPECT_FALSE(view->Find("Shadow")->ActiveSelf());

    FUnit* made = RemakeFromThePool(lamp, "Crate", {7, 1});
    ASSERT_TRUE(made && made->GO());
    // Without this the shadow check could pass on a fresh object whose shadow was never switched
    // off.
    EXPECT_EQ(made->GO(), view.Get()) << "the pool handed the lamp's object on";
    ASSERT_NE(made->GO()->Find("Shadow"), nullptr);
    EXPECT_TRUE(made->GO()->Find("Shadow")->ActiveSelf());
}

// The pool hands an object on as the last unit left it; one thrown off spinning (the chase's road) comes back half a
// turn round, and the next unit made of it must stand upright.
TEST_F(FUnitCreationTest, AnObjectTurnedByTheUnitBeforeComesBackUpright) {
    WriteData("PrefabPool", R"(<Entry Name="Unit" Prefab="Prefabs/Unit" Count="1"/>)");
    Place("Thrown", "Crate", {6, 1});
    ASSERT_NE(Load(), nullptr);
    FUnit* thrown = UnitNamed("Thrown");
    ASSERT_TRUE(thrown && thrown->GO());
    engine::Ref<engine::GameObject> view(thrown->GO());
    // Turns the object half way round the z axis, as the unit before might have left it; the
    // identity rotation expected below is the upright one.
    view->SetLocalRotation(engine::Euler(0.0f, 0.0f, 180.0f));

    FUnit* made = RemakeFromThePool(thrown, "Guard", {7, 1});
    ASSERT_TRUE(made && made->GO());
    ASSERT_EQ(made->GO(), view.Get()) << "the pool handed the thrown crate's object on";
    EXPECT_EQ(made->GO()->LocalRotation(), engine::Quaternion(1, 0, 0, 0));
}

TEST_F(FUnitCreationTest, ThePlayerLeavesItsWorldSilentlyAndTakesANewRoom) {
    // The mat must not obstruct, as it shares the player's tile; the two units counted there are
    // the player and the mat.
    Prototypes += R"(<ProtoUnit Name="Mat" Prefab="Unit" Visual="Unit" AI="Recorder" Obstructs="false"/>)";
    Place("Crate", "Mat", {2, 2});
    ASSERT_NE(Load(), nullptr);
    FUnit* player = Player();
    FUnit* crate = UnitNamed("Crate");
    ASSERT_TRUE(player && crate && player->GO());
    game::FTile* tile = Tile({2, 2});
    ASSERT_EQ(tile->Units().size(), 2u);
    // Leaving a tile could send the mat a message, so the count is taken first and must not grow.
    const int heardBefore = static_cast<int>(Recorder(crate)->heard.size());

    game::FRoom* room = World()->CurrentRoom();
    player->DetachFromWorld();
    EXPECT_EQ(tile->Units().size(), 1u);
    EXPECT_EQ(static_cast<int>(Recorder(crate)->heard.size()), heardBefore) << "no one is told";
    EXPECT_EQ(player->Room(), nullptr);
    EXPECT_EQ(player->World(), nullptr);
    EXPECT_EQ(player->GO()->Parent(), nullptr) << "the object is spared when its world's objects go";

    // One call restores the room, the world that goes with it and the object's parent, all three
    // of which detaching had cleared.
    player->SetRoom(room);
    EXPECT_EQ(player->Room(), room);
    EXPECT_EQ(player->World(), World());
    EXPECT_EQ(player->GO()->Parent(), &room->Go());
}

}  // namespace
