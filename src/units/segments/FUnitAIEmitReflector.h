#pragma once

#include "engine/Object.h"
#include "units/FUnitAIBase.h"

namespace game {

class FUnitEmitter;

/// A mirror: an emitter unit that lights up when a foreign beam reaches its tile from its face or its right side,
/// and sends a beam of the same kind out at a right angle. Puzzle messages that read as whole numbers turn it by
/// quarter turns (positive: clockwise); the sum of its turns is kept in the save slot.
class FUnitAIEmitReflector : public FUnitAIBase {
public:
    static constexpr std::string_view cSavedTurnsKey = "MirrorTurns";

    /// Turns the mirror's emitter off and applies the saved turns.
    explicit FUnitAIEmitReflector(FUnit* owner);

    /// Registers the "EmitReflector" kind.
    static void RegisterKind();

    void Update(float deltaTime) override;
    bool ProcessMessage(FUnitMessage& m) override;

    void DoTurn(int turnValue);
    /// Switches the outgoing beam off, then on again in the reflected direction when the held beam meets the
    /// mirror at a reflecting angle.
    void TryEmit();

    int TotalTurns() const { return mTotalTurns; }
    FUnit* ReflectedUnit() const { return mReflectedUnit.Get(); }
    FUnitEmitter* EmitterOwner() const { return mEmitterOwner.Get(); }

private:
    void SwitchOff();

    engine::Weak<FUnitEmitter> mEmitterOwner;
    int mTotalTurns = 0;
    engine::Weak<FUnit> mReflectedUnit;
};

}  // namespace game
