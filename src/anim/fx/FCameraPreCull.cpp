/*
 * Hooks a camera's pre-cull signal in Awake and unhooks it in OnDestroy. Each time the signal
 * fires, listeners of one shared signal run first, then the beams are rebuilt for that camera.
 */
#include "anim/fx/FCameraPreCull.h"

#include "anim/fx/FBeamRenderer.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentFactories.h"

namespace game {

void FCameraPreCull::RegisterFactory() {
    engine::ComponentFactories::Add<FCameraPreCull>("FCameraPreCull");
}

engine::Signal<engine::Camera*>& FCameraPreCull::CameraOffsets() {
    // Created on the first call and shared by all instances, so listeners can subscribe before a
    // camera exists.
    static engine::Signal<engine::Camera*> offsets;
    return offsets;
}

void FCameraPreCull::Awake() {
    if (auto* camera = Go().GetComponent<engine::Camera>())
        camera->PreCull().Add(this, &FCameraPreCull::OnPreCull);
    else
        engine::Log::Warning("FCameraPreCull on {} has no camera", Go().Name());
}

void FCameraPreCull::OnDestroy() {
    if (auto* camera = Go().GetComponent<engine::Camera>()) camera->PreCull().Remove(this, &FCameraPreCull::OnPreCull);
}

void FCameraPreCull::OnPreCull(engine::Camera* camera) {
    CameraOffsets().Raise(camera);
    // Beams come after the offsets, so they are built from positions the listeners have already
    // adjusted.
    FBeamRenderer::BillboardInstances(camera);
}

}  // namespace game
