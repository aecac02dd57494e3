/*
 * Glides the object it sits on toward a goal over several frames. TransitionTo only records the
 * goal and raises a flag; Update then takes one damped step per frame and lowers the flag once the
 * goal is less than one unit away. SetPosition writes the position and leaves the flag alone, so a
 * glide under way carries on from the new place.
 */
#include "anim/fx/FCamera.h"

#include "engine/Time.h"
#include "engine/curves/Motion.h"
#include "engine/platform/Screen.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace game {

void FCamera::RegisterFactory() {
    engine::ComponentFactories::Add("FCamera", [](const engine::ComponentFields& fields) {
        auto camera = engine::Make<FCamera>();
        camera->Mode = static_cast<Modes>(fields.Int("Mode", static_cast<int>(camera->Mode)));
        camera->Damping = fields.Float("Damping", camera->Damping);
        camera->OrthoDamping = fields.Float("OrthoDamping", camera->OrthoDamping);
        camera->OrthoSizeHorizontal = fields.Float("OrthoSizeHorizontal", camera->OrthoSizeHorizontal);
        camera->OrthoSizeVertical = fields.Float("OrthoSizeVertical", camera->OrthoSizeVertical);
        return engine::Ref<engine::Component>(camera);
    });
}

float FCamera::GetOrthoSize() const {
    // A square screen is not wider than high, so it takes the vertical size.
    return engine::Screen::Width() > engine::Screen::Height() ? OrthoSizeHorizontal : OrthoSizeVertical;
}

void FCamera::TransitionTo(engine::Vector3 point) {
    mDesiredPosition = point;
    mTransitionToDesiredPosition = true;
}

void FCamera::SetPosition(engine::Vector3 point) {
    Go().SetPosition(point);
}

void FCamera::Update() {
    if (!mTransitionToDesiredPosition) return;
    // The velocity member is handed back in on each step and TransitionTo does not clear it.
    const engine::Vector3 position =
        engine::SmoothDamp(Go().Position(), mDesiredPosition, mSmoothDampVelocity, Damping, engine::Time::DeltaTime());
    Go().SetPosition(position);
    // Close enough ends the glide where the camera stands.
    if (glm::distance(position, mDesiredPosition) < cArrivalDistance) mTransitionToDesiredPosition = false;
}

}  // namespace game
