/*
 * Holds the rider's unit by a weak reference, so input calls test for it first: without one, input
 * reads as off and switching does nothing.
 */
#include "units/chase/FBikeContestant.h"

#include "units/FUnit.h"

namespace game {

FUnit* FBikeContestant::Unit() const {
    return mUnit.Get();
}

void FBikeContestant::SetUnit(FUnit* unit) {
    mUnit = unit;
}

bool FBikeContestant::InputEnabled() const {
    const FUnit* unit = Unit();
    return unit && unit->InputEnabled();
}

void FBikeContestant::SetInputEnabled(bool enabled) {
    if (FUnit* unit = Unit()) unit->EnableInput(enabled);
}

}  // namespace game
