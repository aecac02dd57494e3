/*
 * Moves a light's intensity in straight-line glides. Update counts the current glide down and adds
 * the rate times the frame's time; once the countdown falls below zero, StartGlide draws the next
 * target and duration and derives a new rate from them. The light is held weakly, so a frame
 * without one changes nothing.
 */
#include "anim/fx/FLightFlicker.h"

#include "engine/Time.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "math/FRandom.h"

namespace game {

void FLightFlicker::RegisterFactory() {
    engine::ComponentFactories::Add("FLightFlicker", [](const engine::ComponentFields& fields) {
        auto flicker = engine::Make<FLightFlicker>();
        flicker->mLightObject = fields.Object("LightToControl");
        flicker->MinIntensity = fields.Float("MinIntensity", flicker->MinIntensity);
        flicker->MaxIntensity = fields.Float("MaxIntensity", flicker->MaxIntensity);
        flicker->MinIntensityTime = fields.Float("MinIntensityTime", flicker->MinIntensityTime);
        flicker->MaxIntensityTime = fields.Float("MaxIntensityTime", flicker->MaxIntensityTime);
        return engine::Ref<engine::Component>(flicker);
    });
}

void FLightFlicker::Start() {
    // With no named object, a LightToControl set directly is kept.
    if (engine::GameObject* object = mLightObject.Get()) LightToControl = object->GetComponent<engine::Light>();
    mLightObject = nullptr;
}

void FLightFlicker::Update() {
    engine::Light* light = LightToControl.Get();
    if (!light) return;
    const float dt = engine::Time::DeltaTime();
    TimeTilIntensityChange -= dt;
    // The frame that ends a glide takes no step, so the light may stop just short of its target.
    // The next glide starts from the actual intensity, so nothing jumps.
    if (TimeTilIntensityChange >= 0.0f) {
        light->Intensity += IntensityChangeRate * dt;
        return;
    }
    StartGlide(*light);
}

// Going from 0.5 to 1.5 in 0.2 seconds gives a rate of 5 per second.
void FLightFlicker::StartGlide(engine::Light& light) {
    math::FRandom& random = math::FRandom::Generic();
    const float target = random.RangeFloat(MinIntensity, MaxIntensity);
    const float duration = random.RangeFloat(MinIntensityTime, MaxIntensityTime);
    TimeTilIntensityChange = duration;
    // A glide of no time gets no rate rather than a division by zero: the next frame starts another glide before
    // any step, so the light stays as it is.
    IntensityChangeRate = duration > 0.0f ? (target - light.Intensity) / duration : 0.0f;
}

}  // namespace game
