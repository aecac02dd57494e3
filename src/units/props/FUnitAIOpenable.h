#pragma once

#include "units/FUnitAIBase.h"

namespace game {

/// A crate, pot or crystal that breaks after as many hits as it has hit points and drops its loot around itself.
/// Its tags decide whether it vanishes, keeps blocking, can be broken by others than the player and takes hits
/// after it broke.
class FUnitAIOpenable : public FUnitAIBase {
public:
    explicit FUnitAIOpenable(FUnit* owner);

    /// Registers the "Openable" kind.
    static void RegisterKind();

    /// An openable runs no queue, timer or idle return.
    void Update(float /*deltaTime*/) override {}
    /// Consumes every attack: the hits are counted here, not taken off its health.
    bool ProcessMessage(FUnitMessage& m) override;
    /// One hit; the last one breaks it and schedules its loot once.
    virtual void DoOpen(FUnit* triggeredBy, bool force);

    int HitsNeeded() const { return mNumHitsNeeded; }

private:
    void Break();

    int mNumHitsNeeded = 0;
    bool mHasDroppedLoot = false;
};

}  // namespace game
