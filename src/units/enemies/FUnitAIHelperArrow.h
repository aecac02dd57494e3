#pragma once

#include "units/FUnitAIBase.h"

namespace game {

/// An arrow on the floor that shows the player the way; it vanishes as soon as anything steps onto its tile.
class FUnitAIHelperArrow : public FUnitAIBase {
public:
    using FUnitAIBase::FUnitAIBase;

    /// Registers the "HelperArrow" kind.
    static void RegisterKind();

    /// Another unit entering the arrow's tile removes the arrow.
    bool ProcessMessage(FUnitMessage& m) override;
};

}  // namespace game
