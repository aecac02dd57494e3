#pragma once

#include "engine/GameObject.h"

namespace game {

/// Switches its object's particles and trails on and off at random intervals: sparks from a broken wire, a
/// sputtering torch.
class FFXTimer final : public engine::Component {
public:
    enum class StartStates { Active = 0, Inactive = 1, Random = 2 };

    float MinSecondsBetweenActivations = 1.0f;
    float MaxSecondsBetweenActivations = 2.0f;
    StartStates StartState = StartStates::Active;
    float MinSecondsActive = 1.0f;
    float MaxSecondsActive = 2.0f;

    bool IsActive() const { return mIsActive; }
    float TimeLeft() const { return mTimeLeft; }
    void Activate();
    void Deactivate();

    static void RegisterFactory();

protected:
    void Start() override;
    void Update() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FFXTimer() = default;

    bool mIsActive = false;
    float mTimeLeft = 0.0f;
};

}  // namespace game
