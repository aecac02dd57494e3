#pragma once

#include "engine/tween/TweenEngine.h"

namespace anim {

/// The world's clock for the tweening engine: tweens that world objects make with the world-update clock move
/// only when the world steps, so they stand still while the world is paused and keep pace with its game time.
class FTweenEngine {
public:
    /// The clock to give such tweens (`SetUpdate(FTweenEngine::WorldUpdate)`).
    static constexpr engine::TweenUpdate WorldUpdate = engine::TweenUpdate::Manual;

    /// Advances the world-update tweens by the world's step; the world calls it from its fixed step while it runs.
    static void HandleFWorldUpdate(float deltaTime) { engine::TweenEngine::StepManual(deltaTime); }
};

}  // namespace anim
