/*
 * Calls the RegisterFactory of each scene effect component in turn, so that component factories
 * know them by name before scene data asks for them. A new effect needs its header and its call
 * added here; one left out is not registered by this function.
 */
#include "world/effects/FSceneEffectFactories.h"

#include "world/effects/FBreakableGib.h"
#include "world/effects/FDestructible.h"
#include "world/effects/FGibFXWhenThrown.h"
#include "world/effects/FGibSpawner.h"
#include "world/effects/FImpactPoints.h"
#include "world/effects/FObjectManager.h"
#include "world/effects/FObjectSpawner.h"
#include "world/effects/FSceneComponents.h"
#include "world/effects/FSpawnImpactEffect.h"

namespace game {

void FSceneEffectFactories::RegisterFactories() {
    FBreakableGib::RegisterFactory();
    FDependsOnScene::RegisterFactory();
    FDestructible::RegisterFactory();
    FGibFXWhenThrown::RegisterFactory();
    FGibSpawner::RegisterFactory();
    FImpactPoints::RegisterFactory();
    FObjectManager::RegisterFactory();
    FObjectManagerEventHandler::RegisterFactory();
    FObjectSpawner::RegisterFactory();
    FSelectionHack::RegisterFactory();
    FSpawnImpactEffect::RegisterFactory();
}

}  // namespace game
