#pragma once

#include "engine/GameObject.h"

namespace game {

/// Switches every area push and particle effect below its object on for a while, then off again; off from its
/// start until something switches it on.
class FForceController final : public engine::Component {
public:
    /// Switches on for `activeTime` seconds; the areas push with their strength's size, turned round by `negate`.
    void Activate(float activeTime, bool negate);
    void Deactivate();
    bool Active() const { return mIsActive; }

    void Start() override;
    void Update() override;

    static void RegisterFactory();

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FForceController() = default;

    bool mIsActive = false;
    float mStateChangeLockTimer = 0.0f;
};

}  // namespace game
