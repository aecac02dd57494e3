#include "units/bosses/FUnitAIAlienEgg.h"

#include <algorithm>

#include "units/FUnit.h"
#include "units/bosses/FEggExplosion.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {

FUnitAIAlienEgg::FUnitAIAlienEgg(FUnit* owner) : FUnitAIBase(owner) {}

void FUnitAIAlienEgg::OnMade() {
    FUnitAIBase::OnMade();
    // The fuse is the egg's own, whatever the start data's "ResetTime" says.
    SetResetTime(cFuseSeconds);
}

void FUnitAIAlienEgg::Update(float deltaTime) {
    if (Actions().empty() && mHitsNeeded == 0) {
        mHitsNeeded = cBursting;
        RegisterInteraction(false);
    }
    FUnitAIBase::Update(deltaTime);
}

bool FUnitAIAlienEgg::ProcessMessage(FUnitMessage& m) {
    if (m.SenderID >= 0 && m.Message == "Attacked" && mHitsNeeded >= 0) mHitsNeeded = std::max(0, mHitsNeeded - 1);
    return false;
}

std::string FUnitAIAlienEgg::GetAnimName(std::string_view anim) const {
    if (anim == "Idle") return "Idle0" + std::to_string(cHitsNeeded + 1 - std::max(mHitsNeeded, 1));
    return std::string(anim);
}

void FUnitAIAlienEgg::Reset() {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    const FEggExplosion::Result blast = FEggExplosion::Explode(*owner);
    const FRoom* room = owner->Room();
    if (blast.CaughtGroup && blast.AllGroupsStunned && room && !room->IsBossRoom()) world->PlaySecretGet(false);
    // The world's delay, so that a world that goes first takes the regrowth with it.
    world->DelayExecute(owner->GetCurrentAnimLength(), [self = engine::Weak<FUnitAIAlienEgg>(this)] {
        if (FUnitAIAlienEgg* egg = self.Get()) egg->DoReset();
    });
}

void FUnitAIAlienEgg::DoReset() {
    engine::Ref<FUnit> owner(Owner());
    // The full reset gives the egg a fresh behaviour, whole again.
    FUnitAIBase::Reset();
    if (owner) owner->PlayAnim("Spawn", false);
}

}  // namespace game
