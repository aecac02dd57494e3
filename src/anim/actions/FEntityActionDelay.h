#pragma once

#include "anim/actions/FEntityAction.h"

namespace anim {

/// A wait of a fixed time. It ends in exactly the update that reaches its time and gives the rest of that update
/// back, for the next action of a sequence. A wait made to heed the shared pause stands still while it is set.
class FEntityActionDelay final : public FEntityAction {
public:
    FEntityActionDelay(float delayTime, bool checkIfPaused);

    /// The shared pause of every wait that heeds it; the debug tools set it while they hold the game's UI.
    static void SetPaused(bool which) { sPaused = which; }
    static bool Paused() { return sPaused; }

    Fix64 Update(Fix64 deltaTime) override;

protected:
    bool OnUpdate(Fix64) override { return Elapsed() < Duration(); }

private:
    static inline bool sPaused = false;
    bool mCheckIfPaused;
};

}  // namespace anim
