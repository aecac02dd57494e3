/*
 * Takes an egg from its fall to a burst or a hatching. Init animates only the child pictures and
 * leaves the unit on its tile; the end of the fall calls DropComplete, where EggType decides the
 * branch. An explosive egg registers an interaction and waits out its reset time, after which
 * Reset leads to Explode. A spawning egg is replaced at once by its hatchling. The type therefore
 * has to be chosen before the landing.
 */
#include "units/bosses/FUnitAIBossEgg.h"

#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "core/FCoreUtil.h"
#include "core/FParse.h"
#include "data/FProtoUnitManager.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"
#include "units/FUnitAIRegistry.h"
#include "units/bosses/FEggExplosion.h"
#include "units/bosses/FUnitAIAlienEgg.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {

FUnitAIBossEgg::FUnitAIBossEgg(FUnit* owner) : FUnitAIBase(owner) {}

void FUnitAIBossEgg::OnMade() {
    FUnitAIBase::OnMade();
    // The fuse is the egg's own, whatever the start data's "ResetTime" says.
    SetResetTime(cFuseSeconds);
}

void FUnitAIBossEgg::RegisterKinds() {
    FUnitAIRegistry::Register("FUnitAIBossEgg", &FUnitAIRegistry::MakeKind<FUnitAIBossEgg>);
    FUnitAIRegistry::Register("FUnitAIAlienEgg", &FUnitAIRegistry::MakeKind<FUnitAIAlienEgg>);
}

void FUnitAIBossEgg::Init() {
    FUnitAIBase::Init();
    FUnit* owner = Owner();
    engine::GameObject* go = owner ? owner->GO() : nullptr;
    if (!go) return;
    // The falling egg blocks nobody until DropComplete turns this back on.
    owner->SetObstructs(false);
    engine::GameObject* vis = go->Find("Vis");
    if (vis) {
        engine::TweenEngine::KillTweensOf(vis);
        // The picture starts cFallHeight above its present place and ends at local zero: from a
        // height of 0 it is lifted to 8 and falls for one second.
        vis->SetLocalPosition(vis->LocalPosition() + engine::Vector3{0, cFallHeight, 0});
        engine::TweenEngine::To(vis, "LocalPosition", engine::Vector3{0, 0, 0}, cFallTime)
            ->SetUpdate(engine::TweenUpdate::Manual)
            ->OnComplete([self = engine::Weak<FUnitAIBossEgg>(this)] {
                if (FUnitAIBossEgg* egg = self.Get()) egg->DropComplete();
            });
    }
    if (engine::GameObject* shadow = go->Find("Shadow")) {
        engine::TweenEngine::KillTweensOf(shadow);
        shadow->SetLocalScale({0, 0, 0});
        // Takes as long as the fall, so the shadow reaches full size as the egg lands.
        engine::TweenEngine::To(shadow, "LocalScale", engine::Vector3{1, 1, 1}, cFallTime)
            ->SetUpdate(engine::TweenUpdate::Manual)
            ->SetEase(engine::Ease::CircOut);
    }
    // An egg with no picture to drop lands at once rather than never.
    if (!vis) DropComplete();
}

bool FUnitAIBossEgg::ProcessMessage(FUnitMessage& m) {
    int stage = 0;
    // A message whose data is no number is ignored, though the number itself does not change the
    // choice.
    if (m.SenderID >= 0 && m.Message == "PickEggType" && core::FParse::TryParseInt(m.Data, stage)) PickEggType(stage);
    return false;
}

void FUnitAIBossEgg::PickEggType(int /*bossStage*/) {
    // Every stage of the fight drops explosive eggs.
    EggType = EggTypes::EXPLOSIVE;
    // Called after EggType is set, because GetAnimName picks the idle from it.
    if (FUnit* owner = Owner()) owner->SetIdle();
}

std::string FUnitAIBossEgg::GetAnimName(std::string_view anim) const {
    if (anim == "Idle") return EggType == EggTypes::EXPLOSIVE ? "Idle03" : "Idle01";
    return std::string(anim);
}

void FUnitAIBossEgg::DropComplete() {
    FUnit* owner = Owner();
    if (!owner || !owner->World()) return;
    owner->PlaySoundSet("BossTentacles_EggFall");
    owner->SetObstructs(true);
    owner->SyncTilePosition();
    switch (EggType) {
        case EggTypes::EXPLOSIVE: RegisterInteraction(false); break;
        case EggTypes::SPAWN_TENTACLE: SpawnUnit("Tentacle"); break;
        case EggTypes::SPAWN_SLUG: SpawnUnit("Slug"); break;
    }
}

void FUnitAIBossEgg::SpawnUnit(const std::string& unitName) {
    // This reference holds the egg until the last line, which takes it out of the room.
    engine::Ref<FUnit> owner(Owner());
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    // The egg gives up its tile first, as the hatchling is placed on that same tile.
    owner->SetObstructs(false);
    // Without the hatchling's prototype the egg stays where it landed.
    if (!FApp::ProtoUnitManager || !FApp::ProtoUnitManager->GetProtoUnit(unitName)) return;
    int hatchedID = -1;
    if (world->SpawnUnitAtPosition(unitName, owner->TilePosition(), hatchedID, false) ==
        FRoom::SpawnUnitResult::Success) {
        world->SpawnEffect("PoofEffect", owner.Get(), {0, 0}, cEffectSortingOrder);
        if (FUnit* hatched = world->GetUnitByID(hatchedID)) {
            // FEggExplosion groups units by name, so a random name makes the hatchling a group of
            // its own.
            hatched->Rename(unitName + FPlayerData::GuidToString(core::FCoreUtil::GenerateRandomGuid()));
            if (auto* enemy = dynamic_cast<FUnitAIEnemy*>(hatched->AI()))
                enemy->SetState(FUnitAIEnemy::EnemyState::AGGROD);
        }
    }
    // The egg goes whether or not the spawn succeeded.
    if (FRoom* room = owner->Room()) room->RemoveUnitImmediate(owner.Get());
}

void FUnitAIBossEgg::Explode() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    // This has to come first: it starts the "Explosion" animation, whose length then delays the
    // removal.
    FEggExplosion::Explode(*owner);
    owner->DoLoot();
    world->RemoveUnit(owner, owner->GetCurrentAnimLength());
}

void FUnitAIBossEgg::DoReset() {
    engine::Ref<FUnit> owner(Owner());
    FUnitAIBase::Reset();
    if (owner) owner->PlayAnim("Spawn", false);
}

}  // namespace game
