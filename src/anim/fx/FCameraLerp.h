#pragma once

#include "engine/GameObject.h"
#include "engine/tween/Ease.h"

namespace game {

/// A scripted camera move placed in a scene: from where the camera stands to a new place over a duration,
/// ending either in a given rotation or looking at a point.
class FCameraLerp final : public engine::Component {
public:
    /// Ends looking from `targetPos` at `lookAtPos`.
    void StartLerp(engine::Vector3 targetPos, engine::Vector3 lookAtPos, float duration, engine::Ease ease);
    /// Ends turned to `targetRotation`.
    void StartLerp(engine::Vector3 targetPos, engine::Quaternion targetRotation, float duration, engine::Ease ease);
    bool IsInterpolating() const { return mInterpolating; }

    static void RegisterFactory();

protected:
    void Update() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FCameraLerp() = default;

    void Begin(engine::Vector3 targetPos, float duration, engine::Ease ease);

    engine::Vector3 mTargetPosition{0.0f};
    engine::Vector3 mLookAtPosition{0.0f};
    engine::Quaternion mTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool mUseLookAt = false;
    float mDuration = 1.0f;
    float mTimeRemaining = 0.0f;
    bool mInterpolating = false;
    engine::Vector3 mStartPosition{0.0f};
    engine::Quaternion mStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::EaseFunction mEaseFunction = engine::EaseFunctionOf(engine::Ease::Linear);
};

}  // namespace game
