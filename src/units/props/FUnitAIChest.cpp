/*
 * Opening has two stages: DoOpen starts the animation and marks the chest opened, in memory and in
 * the save slot, and a delayed call runs DoLoot once the animation's length has passed. The flag
 * mHasDroppedLoot is therefore already true while the loot is still to come. The constructor
 * restores it from the save.
 */
#include "units/props/FUnitAIChest.h"

#include "app/FGameUtil.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/props/FSavedValues.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cOpenedIdle = "Idle_Opened";

}  // namespace

FUnitAIChest::FUnitAIChest(FUnit* owner) : FUnitAIBase(owner) {
    if (!owner) return;
    if (const std::optional<bool> opened = FSavedValues::Flag(*owner, cSavedOpenedKey)) {
        mHasDroppedLoot = *opened;
        // Only the idle is set, so a restored chest replays neither the opening nor the loot.
        if (mHasDroppedLoot) owner->SetIdle(std::string(cOpenedIdle), true, true);
    }
}

void FUnitAIChest::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIChest", &FUnitAIRegistry::MakeKind<FUnitAIChest>);
}

bool FUnitAIChest::ProcessMessage(FUnitMessage& m) {
    FUnit* owner = Owner();
    if (!owner || m.Message != "Interact") return false;
    // Unmet requirements leave the message to the unit, which says why in its dialogue.
    if (!owner->ProtoUnit || !owner->ProtoUnit->CheckInteractRequirements()) return false;
    FWorld* world = owner->World();
    FUnit* sender = world && m.SenderID >= 0 ? world->GetUnitByID(m.SenderID) : nullptr;
    if (sender && sender->IsPlayer) DoOpen(sender, false);
    // Another unit's "Interact" is also taken, though it opens nothing.
    return true;
}

void FUnitAIChest::DoOpen(FUnit* /*triggeredBy*/, bool /*force*/) {
    FUnit* owner = Owner();
    if (!owner || mHasDroppedLoot || owner->IsPlayingAnim("Open")) return;
    // Set ahead of the animation, so the opened look is in place for when "Open" ends.
    owner->SetIdle(std::string(cOpenedIdle), true, true);
    owner->PlayAnim("Open", false, std::nullopt, true);
    engine::Weak<FUnitAIChest> self(this);
    // The length is read after PlayAnim, so that it is that of "Open". The weak handle turns the
    // call into nothing if the chest is gone by then.
    FGameUtil::DelayExecute(owner->GetCurrentAnimLength(), [self] {
        if (FUnitAIChest* chest = self.Get()) chest->DoLoot();
    });
    // Set now and not in DoLoot, so a second "Interact" during the delay cannot queue the loot
    // twice.
    mHasDroppedLoot = true;
    owner->SetSavedUnitInfo(cSavedOpenedKey, true);
}

void FUnitAIChest::DoLoot() {
    FUnit* owner = Owner();
    FRoom* room = owner ? owner->Room() : nullptr;
    if (!owner || !room) return;
    // With this tag, or without a player, each piece keeps the position and dropped-loot mark of
    // its start data.
    const bool onPlayer = !owner->IsTag("DontDropLootOnPlayer");
    FUnit* player = FWorld::Player.Get();
    for (const auto& loot : owner->GetLootStartDatas(false)) {
        if (!loot) continue;
        // On the player's own tile the piece is an ordinary unit there, which the player takes at once.
        if (onPlayer && player) {
            loot->Position = player->TilePosition();
            loot->IsDroppedLoot = false;
        }
        loot->DoFanfare = true;
        room->AddUnit(loot);
    }
}

}  // namespace game
