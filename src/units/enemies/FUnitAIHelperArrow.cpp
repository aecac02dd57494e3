/*
 * Takes its owner out of the world on the first "UnitAddedToTile" message from another unit.
 */
#include "units/enemies/FUnitAIHelperArrow.h"

#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "world/FWorld.h"

namespace game {

void FUnitAIHelperArrow::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIHelperArrow", &FUnitAIRegistry::MakeKind<FUnitAIHelperArrow>);
}

bool FUnitAIHelperArrow::ProcessMessage(FUnitMessage& m) {
    FUnitAIBase::ProcessMessage(m);
    FUnit* owner = Owner();
    FWorld* world = owner ? owner->World() : nullptr;
    // The arrow's own ID is turned down, so its own arrival on the tile does not remove it.
    if (m.Message != "UnitAddedToTile" || m.SenderID < 0 || !world || m.SenderID == owner->ID) return false;
    world->RemoveUnit(owner, 0);
    return true;
}

}  // namespace game
