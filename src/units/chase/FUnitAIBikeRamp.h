#pragma once

#include <optional>
#include <string>

#include "math/FPoint2.h"
#include "units/FUnitAIBase.h"

namespace game {

/// A ramp the player rides the velocipede up and leaps from, spinning once, to land behind the unit of the same
/// map that the ramp's "LeadsTo" names. A player on foot mounts the velocipede first.
class FUnitAIBikeRamp : public FUnitAIBase {
public:
    /// Reads the landing unit's name from the ramp's placement.
    explicit FUnitAIBikeRamp(FUnit* owner);

    /// Registers the "BikeRamp" kind.
    static void RegisterKind();

    bool ProcessMessage(FUnitMessage& m) override;

    void StartJump();
    void DoJump(math::FPoint2 targetPoint);
    void FinishJump();

    static constexpr std::string_view cRidingCharacter = "OrrinOnABike";

private:
    static constexpr float cJumpSeconds = 0.5f;
    static constexpr float cJumpHeight = 2.0f;
    static constexpr float cSpinDegrees = 360.0f;

    /// The landing unit's name; none when the placement has no "LeadsTo".
    std::optional<std::string> mLeadsTo;
};

}  // namespace game
