/*
 * Gives actions the two lookups they share, the owner's behaviour and the world's clock, both
 * reached through a weakly held owner that may be gone.
 */
#include "units/FUnitActionBase.h"

#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "world/FWorld.h"

namespace game {

FUnitActionBase::FUnitActionBase(int newID, FUnit* owner) : ID(newID), mOwner(owner) {}

FUnitActionBase::~FUnitActionBase() = default;

FUnitAIBase* FUnitActionBase::OwnerAI() const {
    FUnit* owner = Owner();
    return owner ? owner->AI() : nullptr;
}

// Without an owner or world the time reads 0.
float FUnitActionBase::Gametime() const {
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    return world ? world->Gametime() : 0.0f;
}

}  // namespace game
