/*
 * Fades a whole object tree by tweening one registered property on a helper component. The fade
 * functions find or add the helper on the object, and StartFade aims a tween at it. The tween then
 * reads and writes through Alpha and SetAlpha, which pass the work to the recursive material
 * functions.
 */
#include "anim/fx/FMaterialPropertyHelper.h"

#include "anim/fx/FGameObjectExtensions.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenProperties.h"

namespace game {
namespace {

// Registration, lookup and tweens must all use this same name.
constexpr const char* cAlphaProperty = "Alpha";

FMaterialPropertyHelper& HelperOf(engine::GameObject& gameObject) {
    auto* helper = gameObject.GetComponent<FMaterialPropertyHelper>();
    return helper ? *helper : *gameObject.AddComponent<FMaterialPropertyHelper>();
}

engine::Tween* StartFade(FMaterialPropertyHelper& helper, float duration, float finalAlpha) {
    // Registering here too lets a fade work even if RegisterFactory has not run.
    FMaterialPropertyHelper::RegisterTweenProperty();
    return engine::TweenEngine::To(&helper, cAlphaProperty, finalAlpha, duration);
}

}  // namespace

void FMaterialPropertyHelper::RegisterFactory() {
    RegisterTweenProperty();
    engine::ComponentFactories::Add(
        "FMaterialPropertyHelper", [](const engine::ComponentFields& fields) -> engine::Ref<engine::Component> {
            auto helper = engine::Make<FMaterialPropertyHelper>();
            helper->AffectTrailsAndParticles = fields.Bool("AffectTrailsAndParticles", true);
            helper->AffectProjectors = fields.Bool("AffectProjectors", true);
            return helper;
        });
}

void FMaterialPropertyHelper::RegisterTweenProperty() {
    // The lookup needs an instance, so a throwaway helper is made just to ask whether the property
    // is there.
    auto probe = engine::Make<FMaterialPropertyHelper>();
    if (engine::TweenProperties::Find(probe.Get(), cAlphaProperty)) return;
    engine::TweenProperties::Register<FMaterialPropertyHelper, float>(
        cAlphaProperty, [](FMaterialPropertyHelper& helper) { return helper.Alpha(); },
        [](FMaterialPropertyHelper& helper, float alpha) { helper.SetAlpha(alpha); });
}

float FMaterialPropertyHelper::Alpha() const {
    const auto color = FGameObjectExtensions::GetMaterialColorRecursive(Go(), engine::Material::cColor, true);
    return color ? color->a : 1.0f;
}

void FMaterialPropertyHelper::SetAlpha(float alpha) {
    // The two flags are read at each write, so a change during a fade counts from its next step.
    FGameObjectExtensions::SetAlphaRecursive(Go(), alpha, AffectTrailsAndParticles, AffectProjectors);
}

void FMaterialPropertyHelper::OnDestroy() {
    // The tweens target this component by address, so they must end before it goes.
    engine::TweenEngine::KillTweensOf(this);
}

void FMaterialPropertyHelperExtensions::FadeAlphaRecursive(engine::GameObject& gameObject, float duration,
                                                           float initialAlpha, float finalAlpha) {
    FMaterialPropertyHelper& helper = HelperOf(gameObject);
    // Set first, so the fade begins here and not at the tree's present alpha.
    helper.SetAlpha(initialAlpha);
    StartFade(helper, duration, finalAlpha);
}

void FMaterialPropertyHelperExtensions::FadeAlphaRecursive(engine::GameObject& gameObject, float duration,
                                                           float finalAlpha) {
    StartFade(HelperOf(gameObject), duration, finalAlpha);
}

void FMaterialPropertyHelperExtensions::FadeAlphaRecursiveAndDisable(engine::GameObject& gameObject, float duration,
                                                                     float finalAlpha) {
    // Held weakly because the object may be destroyed while the fade is still running.
    engine::Weak<engine::GameObject> faded(&gameObject);
    StartFade(HelperOf(gameObject), duration, finalAlpha)->OnComplete([faded] {
        if (faded) faded->SetActive(false);
    });
}

void FMaterialPropertyHelperExtensions::StopAllMaterialHelperTweens(engine::GameObject& gameObject) {
    // Adds no helper, since an object without one has no fade to stop.
    if (auto* helper = gameObject.GetComponent<FMaterialPropertyHelper>()) engine::TweenEngine::KillTweensOf(helper);
}

}  // namespace game
