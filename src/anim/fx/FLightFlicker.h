#pragma once

#include "engine/GameObject.h"
#include "engine/render/Light.h"

namespace game {

/// Makes a light flicker like a flame: its intensity glides towards random targets over random short times.
class FLightFlicker final : public engine::Component {
public:
    engine::Weak<engine::Light> LightToControl;
    float MinIntensity = 0.0f;
    float MaxIntensity = 2.0f;
    /// Seconds a glide lasts, drawn from this range.
    float MinIntensityTime = 0.05f;
    float MaxIntensityTime = 0.3f;
    float TimeTilIntensityChange = 0.0f;
    float IntensityChangeRate = 0.0f;

    static void RegisterFactory();

protected:
    void Start() override;
    void Update() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FLightFlicker() = default;

    void StartGlide(engine::Light& light);

    /// The object named in a template, whose light is taken when the flicker starts: a template may make the
    /// light after this component.
    engine::Weak<engine::GameObject> mLightObject;
};

}  // namespace game
