/*
 * Makes the scenery kind known to the registry under its name.
 */
#include "units/enemies/FUnitAICosmetic.h"

#include "units/FUnitAIRegistry.h"

namespace game {

void FUnitAICosmetic::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAICosmetic", &FUnitAIRegistry::MakeKind<FUnitAICosmetic>);
}

}  // namespace game
