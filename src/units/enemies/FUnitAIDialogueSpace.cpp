/*
 * Splits the trigger in two: ProcessMessage only sets a flag when the player steps on, and a later
 * Update shows the dialogue and removes the spot. The spot is therefore not removed while its own
 * message is being handled.
 */
#include "units/enemies/FUnitAIDialogueSpace.h"

#include "data/FProtoUnit.h"
#include "data/FProtoWorld.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "world/FWorld.h"

namespace game {

void FUnitAIDialogueSpace::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIDialogueSpace", &FUnitAIRegistry::MakeKind<FUnitAIDialogueSpace>);
}

bool FUnitAIDialogueSpace::ProcessMessage(FUnitMessage& m) {
    FUnitAIBase::ProcessMessage(m);
    FUnit* owner = Owner();
    FUnit* player = FWorld::Player.Get();
    if (m.Message != "UnitAddedToTile" || !owner || !player || m.SenderID < 0 || m.SenderID != player->ID) return false;
    const FProtoUnit* proto = owner->ProtoUnit;
    // If the requirements are unmet and the switch fails, the flag stays unset and the spot
    // remains for a later step.
    if (proto && !proto->CheckInteractRequirements() && !player->TrySwitchToRequiredCharacter(proto)) return false;
    mTriggered = true;
    return true;
}

void FUnitAIDialogueSpace::Update(float deltaTime) {
    FUnitAIBase::Update(deltaTime);
    if (mTriggered) DoDialogue();
}

void FUnitAIDialogueSpace::DoDialogue() {
    mTriggered = false;
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!world) return;
    // The world's and the unit's names together pick the dialogue; if either prototype is missing,
    // none is shown but the spot still goes.
    if (world->ProtoWorld() && owner->ProtoUnit)
        world->TryShowDialogue(world->ProtoWorld()->Name(), owner->ProtoUnit->Name(), nullptr);
    world->RemoveUnit(owner, 0);
}

}  // namespace game
