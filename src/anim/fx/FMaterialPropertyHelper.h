#pragma once

#include "engine/GameObject.h"

namespace game {

/// The alpha of a whole object tree as one property that can be tweened ("Alpha"): it fades every material
/// with a colour in the tree at once.
class FMaterialPropertyHelper final : public engine::Component {
public:
    bool AffectTrailsAndParticles = true;
    bool AffectProjectors = true;

    static void RegisterFactory();
    /// Makes "Alpha" tweenable on the helper; harmless when done already.
    static void RegisterTweenProperty();

    /// The alpha of the tree's first "_Color", or 1 when it has none.
    float Alpha() const;
    void SetAlpha(float alpha);

protected:
    void OnDestroy() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FMaterialPropertyHelper() = default;
};

/// Fades of a tree's alpha through its FMaterialPropertyHelper, added when missing.
class FMaterialPropertyHelperExtensions {
public:
    static void FadeAlphaRecursive(engine::GameObject& gameObject, float duration, float initialAlpha,
                                   float finalAlpha);
    static void FadeAlphaRecursive(engine::GameObject& gameObject, float duration, float finalAlpha);
    /// The same fade, after which the object is deactivated.
    static void FadeAlphaRecursiveAndDisable(engine::GameObject& gameObject, float duration, float finalAlpha);
    static void StopAllMaterialHelperTweens(engine::GameObject& gameObject);
};

}  // namespace game
