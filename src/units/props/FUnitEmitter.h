#pragma once

#include <memory>
#include <string>

#include "anim/defs/AnimFacing.h"
#include "math/FPoint2.h"
#include "units/FUnit.h"

namespace game {

/// A unit that keeps one other unit alive in front of it while it is on: a laser emitter and the first segment of
/// its beam. Any trigger switches it; the emitted unit is hidden and shown, not made again, and the on state is kept
/// in the save slot.
class FUnitEmitter : public FUnit {
public:
    static constexpr std::string_view cSavedOnKey = "EmitterOn";

    FUnitEmitter(FRoom* room, std::shared_ptr<FProtoUnitStartData> pusd, int newID);

    /// The unit's own completion, then the on or off state is applied now that the emitter stands in place.
    void SpawnCompleted() override;
    /// Any trigger switches the emitter; who triggered and how many are needed play no part.
    void Trigger(int unitID) override;
    std::string_view ClassName() const override { return "FUnitEmitter"; }
    /// Data may also name the emitter's own switches ("TurnOn", "TurnOff", "RemoveEmitUnits").
    bool CallMethodByName(std::string_view methodName) override;

    /// Emits first when nothing is emitted yet, and changes nothing when that fails.
    void TurnOn();
    /// Hides the emitted unit; it stays.
    void TurnOff();
    /// Spawns the emitted unit on the emitter's tile moved by the offset ((0, 0): none); false when it could not.
    bool DoEmit(math::FPoint2 offset = math::FPoint2::zero);
    void RemoveEmitUnits();

    bool On() const { return mOn; }
    FUnit* EmittedUnit() const { return mEmittedUnit.Get(); }
    AnimFacing EmitFacing() const { return FacingOverride != AnimFacing::NONE ? FacingOverride : Facing; }

    /// Name of the prototype to emit; reflectors change it.
    std::string EmitUnit;
    /// Facing for emitted units instead of the emitter's own; reflectors set it.
    AnimFacing FacingOverride = AnimFacing::NONE;

protected:
    void OnMade() override;
    /// Every trigger switches it, so one that waits for its reveal is taken when the reveal delivers it.
    bool CountsTriggersBeforeReveal() const override { return false; }

private:
    bool mOn = true;
    engine::Weak<FUnit> mEmittedUnit;
};

}  // namespace game
