#pragma once
// Registers the behaviour kinds every shipped boss room needs, as start-up does: the squad, the alchemist, the
// highwayman, the great door and the stand, the thing under the chapel, its eggs and the sea-lamp's light.
#include "units/bosses/FUnitAIBossDoor.h"
#include "units/bosses/FUnitAIBossEgg.h"
#include "units/bosses/FUnitAIBossGuard.h"
#include "units/bosses/FUnitAIBossGuardBrain.h"
#include "units/bosses/FUnitAIBossGunman.h"
#include "units/bosses/FUnitAIBossLibrary.h"
#include "units/bosses/FUnitAIBossScientist.h"
#include "units/bosses/FUnitAIBossTentacles.h"
#include "units/segments/FUnitAILaserSegment.h"

namespace content_tests {

inline void RegisterBossKinds() {
    game::FUnitAIBossGuard::RegisterKind();
    game::FUnitAIBossGuardBrain::RegisterKind();
    game::FUnitAIBossScientist::RegisterKinds();
    game::FUnitAIBossGunman::RegisterKind();
    game::FUnitAIBossDoor::RegisterKind();
    game::FUnitAIBossLibrary::RegisterKind();
    game::FUnitAIBossTentacles::RegisterKinds();
    game::FUnitAIBossEgg::RegisterKinds();
    game::FUnitAILaserSegment::RegisterKind();
}

}  // namespace content_tests
