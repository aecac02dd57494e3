#pragma once

#include "units/FUnitAIBase.h"

namespace game {

/// A tentacle of the thing under the mere, rising from the arena's floor. It blocks the way, and a burst of eggs
/// that leaves every tentacle of its name stunned at once kills it for good: it sinks, and stays sunk in every
/// later visit.
class FUnitAITentacle : public FUnitAIBase {
public:
    static constexpr std::string_view cSavedDeadKey = "DeadFoLife";

    using FUnitAIBase::FUnitAIBase;

    /// A tentacle the save slot knows as dead stays down.
    void Init() override;
    /// "DeadFoLife" kills it for good; every message still reaches the unit's own handling.
    bool ProcessMessage(FUnitMessage& m) override;

    void SetDeadStuff();
};

}  // namespace game
