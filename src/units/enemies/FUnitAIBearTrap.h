#pragma once

#include "units/FUnitAIBase.h"

namespace game {

/// A bait box of the bear puzzle: a hit or an interaction opens it, and while its reset countdown runs it lets
/// the bear through and stands set out; at the end of the countdown it locks again.
class FUnitAIBearTrap : public FUnitAIBase {
public:
    using FUnitAIBase::FUnitAIBase;

    /// A hit or an interaction from a unit the world knows opens the trap.
    bool ProcessMessage(FUnitMessage& m) override;
    /// Locks the trap again: obstructing and interactable.
    void Reset() override;
};

}  // namespace game
