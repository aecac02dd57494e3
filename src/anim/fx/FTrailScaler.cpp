/*
 * Multiplies a trail's original widths by its object's world scale along x. Awake records the
 * widths before the first Apply, and LateUpdate applies again only when the scale has changed.
 */
#include "anim/fx/FTrailScaler.h"

#include "anim/fx/FGameObjectExtensions.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentFactories.h"

namespace game {

void FTrailScaler::RegisterFactory() {
    engine::ComponentFactories::Add<FTrailScaler>("FTrailScaler");
}

void FTrailScaler::Awake() {
    auto* trail = Go().GetComponent<engine::TrailRenderer>();
    if (!trail) {
        Destroy();
        return;
    }
    mInitialStartWidth = trail->StartWidth;
    mInitialEndWidth = trail->EndWidth;
    Apply(Go().LossyScale().x);
}

void FTrailScaler::Apply(float scale) {
    auto* trail = Go().GetComponent<engine::TrailRenderer>();
    if (!trail) return;
    // Always scaled from the recorded widths, so changes do not compound: 0.4 at scale 0.5 gives
    // 0.2, and back at scale 1 gives 0.4 again.
    trail->StartWidth = mInitialStartWidth * scale;
    trail->EndWidth = mInitialEndWidth * scale;
    mLastScale = scale;
}

void FTrailScaler::LateUpdate() {
    const float scale = Go().LossyScale().x;
    if (scale != mLastScale) Apply(scale);
}

void FTrailScalerHelper::AddTrailScalerRecursive(engine::GameObject& obj) {
    FGameObjectExtensions::ApplyFunctionRecursive(obj, [](engine::GameObject& object) {
        if (object.GetComponent<engine::TrailRenderer>() && !object.GetComponent<FTrailScaler>())
            object.AddComponent<FTrailScaler>();
    });
}

}  // namespace game
