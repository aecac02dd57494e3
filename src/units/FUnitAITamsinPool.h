#pragma once

#include <string>

#include "app/FPlayerStartParams.h"
#include "engine/Task.h"
#include "units/FUnitAIBase.h"

namespace game {

/// A pool of two by two tiles that takes the player to another map: the player leaps into its middle along a
/// curve, and the world then changes to the map its "LeadsTo" names. It may first switch the player to the
/// character its requirements ask for.
class FUnitAITamsinPool : public FUnitAIBase {
public:
    static constexpr float cLeapSeconds = 0.5f;
    /// How far above the straight line the leap's middle rises, in tiles.
    static constexpr float cLeapHeight = 2.0f;

    using FUnitAIBase::FUnitAIBase;

    /// Covers the tile to the right and the two below as well as the pool's own.
    void Init() override;
    /// "Interact" from the player uses the pool; without the required character it is left to the unit, which
    /// shows its dialogue.
    bool ProcessMessage(FUnitMessage& m) override;
    void DoOpen(FUnit* triggeredBy, bool force);

private:
    engine::Task DoJump(std::string mapName, FPlayerStartParams startParams);
};

}  // namespace game
