/*
 * Takes the plane from a scene field, detaches it on waking with its world placement kept, and
 * destroys it along with the component.
 */
#include "anim/fx/FParticleCollisionPlane.h"

#include "core/FAssert.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace game {

void FParticleCollisionPlane::RegisterFactory() {
    engine::ComponentFactories::Add("FParticleCollisionPlane",
                                    [](const engine::ComponentFields& fields) -> engine::Ref<engine::Component> {
                                        auto plane = engine::Make<FParticleCollisionPlane>();
                                        plane->Plane = fields.Object("Plane");
                                        return plane;
                                    });
}

void FParticleCollisionPlane::Awake() {
    if (!Plane) {
        core::FAssert::Fail("No collision plane set up for FParticleCollisionPlane in " + Go().Name());
        return;
    }
    constexpr bool cKeepWorldPlacement = true;
    Plane->SetParent(nullptr, cKeepWorldPlacement);
}

// Once detached, the plane is outside the object's tree and would outlive it, so it has to be
// destroyed here. The reference is empty if none was set.
void FParticleCollisionPlane::OnDestroy() {
    if (Plane) Plane->Destroy();
}

}  // namespace game
