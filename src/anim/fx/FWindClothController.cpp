/*
 * Turns the current wind speed into a cloth's external and random accelerations, through one curve
 * for each axis. The factory loads the curves, Start finds the cloth on the same object, and
 * Update evaluates the curves each frame. The speed is shared through FWindGenerator, which gives
 * 0 when no generator is registered.
 */
#include "anim/fx/FWindClothController.h"

#include <nlohmann/json.hpp>

#include "anim/fx/FWindGenerator.h"
#include "core/FAssert.h"
#include "engine/physics3d/Cloth.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/JsonValues.h"

namespace game {

void FWindClothController::RegisterFactory() {
    // Curves as lists of keys [wind speed, acceleration, in slope, out slope].
    engine::ComponentFactories::Add("FWindClothController", [](const engine::ComponentFields& fields) {
        auto controller = engine::Make<FWindClothController>();
        controller->AccelCurveMax = fields.Float("AccelCurveMax", controller->AccelCurveMax);
        auto read = [&fields](const char* key, engine::AnimationCurve& curve) {
            // A curve without a key in the scene keeps its default, which gives 10 at a wind speed
            // of 0.5.
            if (fields.Has(key)) curve = engine::json_values::ReadCurve(fields.Json().at(key), key);
        };
        read("ExternalAccelerationX", controller->ExternalAccelerationX);
        read("ExternalAccelerationY", controller->ExternalAccelerationY);
        read("ExternalAccelerationZ", controller->ExternalAccelerationZ);
        read("RandomAccelerationX", controller->RandomAccelerationX);
        read("RandomAccelerationY", controller->RandomAccelerationY);
        read("RandomAccelerationZ", controller->RandomAccelerationZ);
        return engine::Ref<engine::Component>(controller);
    });
}

void FWindClothController::Start() {
    auto* cloth = Go().GetComponent<engine::Cloth>();
    if (!cloth) {
        core::FAssert::Fail("No cloth found for wind cloth controller to control.");
        Destroy();
        return;
    }
    mCloth = cloth;
}

void FWindClothController::Update() {
    engine::Cloth* cloth = mCloth.Get();
    // The cloth is held weakly, so it may have gone since Start; there is then nothing to drive.
    if (!cloth) return;
    const float speed = FWindGenerator::CurrentWindSpeed();
    // Both accelerations are replaced, not added to, so values set elsewhere on the cloth last
    // only until the next Update.
    cloth->ExternalAcceleration =
        engine::Vector3(ExternalAccelerationX.Evaluate(speed), ExternalAccelerationY.Evaluate(speed),
                        ExternalAccelerationZ.Evaluate(speed));
    cloth->RandomAcceleration = engine::Vector3(
        RandomAccelerationX.Evaluate(speed), RandomAccelerationY.Evaluate(speed), RandomAccelerationZ.Evaluate(speed));
}

}  // namespace game
