#pragma once

#include "units/FUnitAIBase.h"

namespace game {

/// A pipe the player ducks into to reach another map: the world change to the map its "LeadsTo" names starts at
/// once. It may first switch the player to the character its requirements ask for.
class FUnitAICorwinPipe : public FUnitAIBase {
public:
    using FUnitAIBase::FUnitAIBase;

    /// "Interact" from the player uses the pipe; without the required character it is left to the unit.
    bool ProcessMessage(FUnitMessage& m) override;
    void DoOpen(FUnit* triggeredBy, bool force);

    /// Hits a pipe would take; nothing reads it.
    int NumHitsNeeded = 1;
};

}  // namespace game
