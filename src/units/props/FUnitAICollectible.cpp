/*
 * Lets a unit that shares the item's tile take it. Tile messages only note the taker in
 * mCollectingUnit; once the spawn has completed, Update hands that unit to DoCollect, which
 * charges a price where there is one, and CompleteCollect then records the find and shows it.
 * mCollected keeps the item from being taken twice.
 */
#include "units/props/FUnitAICollectible.h"

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoCollectible.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoQuest.h"
#include "data/FProtoQuestManager.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "text/FLoc.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

FUnitAICollectible::FUnitAICollectible(FUnit* owner) : FUnitAIBase(owner) {}

void FUnitAICollectible::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAICollectible", &FUnitAIRegistry::MakeKind<FUnitAICollectible>);
}

// Null is refused along with the item itself, so the result of a failed ID lookup can be passed
// straight in. Enemies qualify only while mOnlyPlayerCollectable is false.
bool FUnitAICollectible::CanUnitCollect(const FUnit* unit) const {
    if (!unit || unit == Owner() || !unit->AliveAndWell()) return false;
    return unit->IsPlayer || (!mOnlyPlayerCollectable && unit->IsTag("EnemyCharacter"));
}

bool FUnitAICollectible::ProcessMessage(FUnitMessage& m) {
    FUnitAIBase::ProcessMessage(m);
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world || m.Message != "UnitAddedToTile" || m.SenderID < 0) return false;
    FUnit* sender = world->GetUnitByID(m.SenderID);
    if (sender != owner) {
        if (!CanUnitCollect(sender)) return false;
        mCollectingUnit = sender;
        return true;
    }
    // The item itself arrived, dropped or spawned onto someone's tile.
    if (FTile* tile = world->GetTile(owner->TilePosition())) {
        const std::vector<engine::Ref<FUnit>> standing = tile->Units();
        // The first eligible unit in the tile's order becomes the taker; the rest are not
        // considered.
        for (const auto& unit : standing)
            if (CanUnitCollect(unit.Get())) {
                mCollectingUnit = unit.Get();
                break;
            }
    }
    return false;
}

void FUnitAICollectible::Update(float deltaTime) {
    FUnitAIBase::Update(deltaTime);
    FUnit* owner = Owner();
    // A taker noted before the spawn completed stays noted until then. The handle is weak, so a
    // taker that has gone by that time collects nothing.
    if (owner && owner->SpawnComplete())
        if (FUnit* collector = mCollectingUnit.Get()) DoCollect(collector);
}

void FUnitAICollectible::DoCollect(FUnit* other) {
    engine::Ref<FUnit> owner(Owner());
    if (!other || mCollected || !owner) return;
    FPlayerStats* stats = FApp::PlayerStats.get();
    const int price = owner->PurchasePrice();
    if (price > 0 && other->IsPlayer) {
        // Missing statistics count as zero coins, so a priced item then fails the test below, and
        // stats can be used unchecked once that test is passed.
        const int coins = stats ? stats->Coins() : 0;
        if (coins < price) {
            // The player must step off and on again to try once more.
            mCollectingUnit = nullptr;
            owner->PlaySoundSet("UI.PurchaseFail");
            if (FWorld* world = owner->World())
                world->SpawnFlyOffText(text::FLoc::GetString("CantAfford"), owner->Position(), cCantAffordOffset);
            return;
        }
        owner->PlaySoundSet("UI.PurchaseSuccess");
        stats->SetCoins(coins - price);
        owner->ReleaseUI();
    }
    if (owner->ProtoCollectibleName.empty()) owner->TryEvaluateLootTable();
    CompleteCollect();
}

void FUnitAICollectible::CompleteCollect() {
    engine::Ref<FUnit> owner(Owner());
    if (!owner) return;
    const std::string protoName = owner->ProtoUnit ? owner->ProtoUnit->Name() : std::string();
    owner->PlaySoundSet(protoName + "Pickup");
    // Update calls DoCollect again for as long as the taker is noted; this flag is what makes
    // those later calls return before they charge or record anything.
    mCollected = true;
    const std::string& name = owner->ProtoCollectibleName;
    if (FPlayerStats* stats = FApp::PlayerStats.get()) stats->AddCollectible(name);

    std::string dialogue;
    const FProtoCollectible* collectible =
        FApp::ProtoCollectibleManager ? FApp::ProtoCollectibleManager->GetProtoCollectible(name) : nullptr;
    if (collectible) {
        owner->TryAwardDungeonItem();
        const FProtoQuest* quest = FApp::ProtoQuestManager
                                       ? FApp::ProtoQuestManager->GetProtoQuestRequiresItemDBID(collectible->DBID())
                                       : nullptr;
        // A quest that needs this item supplies its own line; otherwise the key comes from the
        // item's name, so "Bone" gives "Bone_Collect".
        dialogue = quest ? quest->CollectedDialogue() : name + "_Collect";
    }
    FWorld* world = owner->World();
    engine::Weak<FWorld> weakWorld(world);
    // The world is held weakly, so the callback does nothing if it runs after the world has gone.
    auto showDialogue = [weakWorld, dialogue] {
        if (FWorld* w = weakWorld.Get()) w->TryShowDialogue("", dialogue, nullptr);
    };

    const bool fanfare = owner->IsTag("DoFanfare") || (owner->StartData() && owner->StartData()->DoFanfare);
    if (fanfare && world) {
        world->TryFanfareLootReveal(protoName, showDialogue);
        // The local Ref keeps the item valid through its own removal. This path ends here, so the
        // collector gets no "Collected" message.
        world->RemoveUnit(owner.Get(), 0);
        return;
    }
    showDialogue();
    if (FUnit* collector = mCollectingUnit.Get()) owner->SendMessage(collector, "Collected");
}

}  // namespace game
