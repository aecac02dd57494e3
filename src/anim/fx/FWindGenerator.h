#pragma once

#include "engine/GameObject.h"

namespace game {

/// The wind of a scene: a speed that wanders within a normal range and now and then rises into a gust. Cloth and
/// wind effects read it; a scene has at most one.
class FWindGenerator final : public engine::Component {
public:
    float MinNormalSpeed = 0.1f;
    float MaxNormalSpeed = 0.3f;
    float MinGustSpeed = 0.7f;
    float MaxGustSpeed = 1.0f;
    /// Seconds between new speeds of the same kind of wind.
    float MinTimeBeforeVariation = 2.0f;
    float MaxTimeBeforeVariation = 10.0f;
    /// Seconds of normal wind between gusts.
    float MinTimeBeforeGust = 5.0f;
    float MaxTimeBeforeGust = 20.0f;
    /// Seconds a gust lasts.
    float MinGustTime = 3.0f;
    float MaxGustTime = 5.0f;
    /// Seconds to move from one speed to the next.
    float TransitionTime = 1.0f;
    float CurrentSpeed = 1.0f;

    static FWindGenerator* Instance() { return sInstance.Get(); }
    /// The registered generator's speed; 0 without one.
    static float CurrentWindSpeed();

    /// Moves to `newSpeed` over the transition time.
    void TransitionToSpeed(float newSpeed);
    void PickNormalSpeed();
    void PickGustSpeed();
    bool IsGusting() const { return mGust; }

    static void RegisterFactory();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FWindGenerator() = default;

    static float Draw(float min, float max);
    void UpdateGust(float delta);

    static inline engine::Weak<FWindGenerator> sInstance;

    float mChangeTimer = 0.0f;
    float mGustTimer = 0.0f;
    float mTransitionTimer = 0.0f;
    float mTransitionToSpeed = 0.0f;
    float mTransitionFromSpeed = 0.0f;
    bool mGust = false;
};

}  // namespace game
