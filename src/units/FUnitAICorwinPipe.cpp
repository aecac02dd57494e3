/*
 * Sends the player through a pipe to another map: messages go to the base first, then to FPassage,
 * which is given DoOpen as its action; DoOpen reads the target from the owner and requests the
 * world transition.
 */
#include "units/FUnitAICorwinPipe.h"

#include <optional>

#include "units/FPassage.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cKindName = "Corwin pipe";

}  // namespace

bool FUnitAICorwinPipe::ProcessMessage(FUnitMessage& m) {
    if (FUnitAIBase::ProcessMessage(m)) return true;
    return FPassage::Answer(Owner(), m, [this](FUnit& player) { DoOpen(&player, false); });
}

void FUnitAICorwinPipe::DoOpen(FUnit* triggeredBy, bool /*force*/) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    const std::optional<FPassage> target = FPassage::Read(*owner, cKindName);
    if (!target) return;
    // Keeps the unit alive through the transition, since it is still animated afterwards.
    engine::Ref<FUnit> keep(triggeredBy);
    world->TryWorldTransition(target->Map, nullptr, target->StartParams);
    if (!triggeredBy) return;
    if (FUnitAIBase* ai = triggeredBy->AI()) ai->StopActions();
    triggeredBy->PlayAnim("Duck", false, std::nullopt, true);
    triggeredBy->PlaySoundSet(target->EnterSound);
}

}  // namespace game
