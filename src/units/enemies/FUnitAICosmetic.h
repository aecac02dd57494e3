#pragma once

#include "units/FUnitAIBase.h"

namespace game {

/// Scenery with a unit's body and no mind: it never sets itself up, runs no actions, never falls back to an idle
/// animation of its own accord and never resets.
class FUnitAICosmetic : public FUnitAIBase {
public:
    using FUnitAIBase::FUnitAIBase;

    /// Registers the "Cosmetic" kind.
    static void RegisterKind();

    void Update(float /*deltaTime*/) override {}
};

}  // namespace game
