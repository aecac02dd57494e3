#include "world/effects/FSceneEffectFactories.h"

#include "world/effects/FGibFXWhenThrown.h"
#include "world/effects/FGibSpawner.h"
#include "world/effects/FSceneComponents.h"

namespace game {

void FSceneEffectFactories::RegisterFactories() {
    FDependsOnScene::RegisterFactory();
    FGibFXWhenThrown::RegisterFactory();
    FGibSpawner::RegisterFactory();
    FSelectionHack::RegisterFactory();
}

}  // namespace game
