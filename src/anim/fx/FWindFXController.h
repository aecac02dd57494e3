#pragma once

#include "engine/GameObject.h"

namespace game {

/// Switches its tree's particle effects and force areas on while the wind is strong and off while it is weak,
/// holding each state for a while so that they do not flicker: blown leaves, sand, spray.
class FWindFXController final : public engine::Component {
public:
    float EnableAboveWindSpeed = 0.7f;
    float DisableBelowWindSpeed = 0.5f;
    float MinEnabledTime = 2.0f;
    float MinDisabledTime = 2.0f;

    void Activate();
    void Deactivate();
    bool IsActive() const { return mIsActive; }

    static void RegisterFactory();

protected:
    void Start() override;
    void Update() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FWindFXController() = default;

    void EnableForces(bool enable);

    bool mIsActive = false;
    float mStateChangeLockTimer = 0.0f;
};

}  // namespace game
