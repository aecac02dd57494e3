#pragma once

#include "engine/GameObject.h"
#include "engine/curves/AnimationCurve.h"

namespace engine {
class Cloth;
}

namespace game {

/// Blows its object's cloth (a flag, a banner) by the scene's wind: each acceleration is a curve over the wind
/// speed.
class FWindClothController final : public engine::Component {
public:
    /// Kept with the scene's settings; nothing reads it.
    float AccelCurveMax = 50.0f;
    engine::AnimationCurve ExternalAccelerationX = DefaultCurve();
    engine::AnimationCurve ExternalAccelerationY = DefaultCurve();
    engine::AnimationCurve ExternalAccelerationZ = DefaultCurve();
    engine::AnimationCurve RandomAccelerationX = DefaultCurve();
    engine::AnimationCurve RandomAccelerationY = DefaultCurve();
    engine::AnimationCurve RandomAccelerationZ = DefaultCurve();

    static void RegisterFactory();

protected:
    /// Finds the cloth once every component made with the object is in place.
    void Start() override;
    void Update() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FWindClothController() = default;

    /// From no push at no wind to 20 at full wind.
    static engine::AnimationCurve DefaultCurve() { return engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 20.0f); }

    engine::Weak<engine::Cloth> mCloth;
};

}  // namespace game
