#pragma once

#include "engine/GameObject.h"

namespace game {

/// A follow camera placed in a scene: asked to go somewhere, it glides there with a damped spring and stops
/// once within a unit of the goal.
class FCamera final : public engine::Component {
public:
    enum class Modes { None = 0, World = 1 };

    Modes Mode = Modes::None;
    /// Seconds the glide takes to settle.
    float Damping = 0.1f;
    /// Kept with the scene's settings; nothing smooths the size.
    float OrthoDamping = 0.25f;
    float OrthoSizeHorizontal = 4.0f;
    float OrthoSizeVertical = 5.0f;

    void Initialize() { Mode = Modes::World; }
    /// The landscape size on a screen wider than high, the portrait size otherwise.
    float GetOrthoSize() const;
    /// Starts a glide to `point`.
    void TransitionTo(engine::Vector3 point);
    /// Moves there at once.
    void SetPosition(engine::Vector3 point);
    bool IsTransitioning() const { return mTransitionToDesiredPosition; }

    static void RegisterFactory();

protected:
    void Update() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FCamera() = default;

    static constexpr float cArrivalDistance = 1.0f;

    engine::Vector3 mDesiredPosition{0.0f};
    engine::Vector3 mSmoothDampVelocity{0.0f};
    bool mTransitionToDesiredPosition = false;
};

}  // namespace game
