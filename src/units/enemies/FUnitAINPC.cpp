/*
 * Strolls by answering each request for an idle action with a walk to the next waypoint, and sends
 * "Interact" through CollidedWithUnit, so a talk and a bump share one pause.
 */
#include "units/enemies/FUnitAINPC.h"

#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/actions/FUnitActionWait.h"
#include "world/FWorld.h"

namespace game {

FUnitAINPC::FUnitAINPC(FUnit* owner) : FUnitAIEnemy(owner) {
    mShouldAggro = false;
}

void FUnitAINPC::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAINPC", &FUnitAIRegistry::MakeKind<FUnitAINPC>);
}

void FUnitAINPC::AddIdleAction(float /*deltaTime*/) {
    MoveToNextWaypoint();
}

bool FUnitAINPC::ProcessMessage(FUnitMessage& m) {
    const bool handled = FUnitAIEnemy::ProcessMessage(m);
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (m.Message == "Interact" && world && m.SenderID >= 0)
        if (FUnit* sender = world->GetUnitByID(m.SenderID)) CollidedWithUnit(sender);
    // The pause does not change the base's answer.
    return handled;
}

bool FUnitAINPC::CollidedWithUnit(FUnit* other) {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    if (!other || !world) return false;
    // Clearing the queue first drops the walk under way, so the wait is not stuck behind it; the
    // next idle step resumes the stroll.
    StopActions();
    owner->FacePosition(other->TilePosition());
    owner->SetIdle();
    AddAction(engine::Make<FUnitActionWait>(world->GetNextActionID(), owner, cPauseSeconds).Get());
    return false;
}

}  // namespace game
