#pragma once

#include "engine/GameObject.h"

namespace game {

/// A one-shot blast: at its start it breaks the destructible objects close to it, blasts the loose bodies around
/// it and removes itself.
class FExplosionForceInArea final : public engine::Component {
public:
    static constexpr float cDefaultRadius = 10.0f;
    static constexpr float cDefaultDestructibleRadius = 3.0f;
    static constexpr float cDefaultForce = 300.0f;

    float Radius = cDefaultRadius;
    /// How close a destructible object must be to break.
    float DestructibleRadius = cDefaultDestructibleRadius;
    float Force = cDefaultForce;
    float UpwardsModifier = 1.0f;

    void Start() override;

    static void RegisterFactory();

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FExplosionForceInArea() = default;

    void BreakDestructibles();
    void BlastBodies();
};

}  // namespace game
