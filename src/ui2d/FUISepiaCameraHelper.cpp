/*
 * Brackets the drawing of one camera with a global shader value: SepiaFactor is written before the
 * camera renders and zero after it, so that other cameras do not inherit it. Without a camera on
 * the same object, Awake neither subscribes nor registers the helper.
 */
#include "ui2d/FUISepiaCameraHelper.h"

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "ui2d/Tessera.h"

namespace ui2d {

void FUISepiaCameraHelper::Awake() {
    auto* camera = Go().GetComponent<engine::Camera>();
    if (!camera) return;
    camera->PreRender().Add(this, &FUISepiaCameraHelper::BeforeRender);
    camera->PostRender().Add(this, &FUISepiaCameraHelper::AfterRender);
    if (Tessera* driver = Tessera::Instance()) driver->AddSepiaCameraHelper(this);
}

void FUISepiaCameraHelper::OnDestroy() {
    if (Tessera* driver = Tessera::Instance()) driver->RemoveSepiaCameraHelper(this);
    // Copied so that an action may change ActionOnDestroy without upsetting the loop.
    const auto actions = ActionOnDestroy;
    for (const auto& action : actions)
        if (action) action();
}

void FUISepiaCameraHelper::BeforeRender(engine::Camera*) {
    engine::Shader::SetGlobalFloat(cSepiaGlobal, SepiaFactor);
}

void FUISepiaCameraHelper::AfterRender(engine::Camera*) {
    engine::Shader::SetGlobalFloat(cSepiaGlobal, 0.0f);
}

}  // namespace ui2d
