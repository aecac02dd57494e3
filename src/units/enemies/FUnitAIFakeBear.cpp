/*
 * Turns off aggro by sight and hands "Attacked" messages to the bear's own ShrugOffHit, so both
 * react to a hit alike.
 */
#include "units/enemies/FUnitAIFakeBear.h"

#include "units/FUnit.h"
#include "units/enemies/FUnitAIBear.h"
#include "world/FWorld.h"

namespace game {

FUnitAIFakeBear::FUnitAIFakeBear(FUnit* owner) : FUnitAIEnemy(owner) {
    mShouldAggro = false;
}

bool FUnitAIFakeBear::ProcessMessage(FUnitMessage& m) {
    FUnitAIEnemy::ProcessMessage(m);
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    FUnit* sender = world && m.SenderID >= 0 ? world->GetUnitByID(m.SenderID) : nullptr;
    // ShrugOffHit takes the sender by reference, so a hit whose sender cannot be found is left
    // unhandled.
    if (!sender || m.Message != "Attacked") return false;
    FUnitAIBear::ShrugOffHit(*owner, *sender);
    return true;
}

}  // namespace game
