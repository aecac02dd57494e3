/*
 * Registers a factory that builds a component of camera tuning values and fills it from a scene's
 * fields. Three small readers share one pattern: each passes the member's present value as the
 * fallback, so the defaults stay in the class declaration and are not repeated here.
 */
#include "anim/fx/FCameraParams.h"

#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace game {

void FCameraParams::RegisterFactory() {
    engine::ComponentFactories::Add("FCameraParams", [](const engine::ComponentFields& fields) {
        auto params = engine::Make<FCameraParams>();
        // The readers capture the fields by reference, which is sound because they are used only
        // while this factory call runs.
        auto readFloat = [&fields](const char* key, float& value) { value = fields.Float(key, value); };
        auto readPlane = [&fields](const char* key, engine::Vector2& value) {
            // The fields hold three-part vectors, so the pair is widened with a zero z for the
            // fallback and the result is cut back to x and y.
            value = engine::Vector2(fields.Vector(key, engine::Vector3(value, 0.0f)));
        };
        auto readSpace = [&fields](const char* key, engine::Vector3& value) { value = fields.Vector(key, value); };
        readFloat("DefaultHeight", params->DefaultHeight);
        readFloat("SoftMinHeight", params->SoftMinHeight);
        readFloat("SoftMaxHeight", params->SoftMaxHeight);
        readFloat("HardMinHeight", params->HardMinHeight);
        readFloat("HardMaxHeight", params->HardMaxHeight);
        readFloat("HardMaxHeightNoConstraints", params->HardMaxHeightNoConstraints);
        readPlane("MinZoomLookAtMin", params->MinZoomLookAtMin);
        readPlane("MinZoomLookAtMax", params->MinZoomLookAtMax);
        readPlane("MaxZoomLookAtMin", params->MaxZoomLookAtMin);
        readPlane("MaxZoomLookAtMax", params->MaxZoomLookAtMax);
        readSpace("StartPosition", params->StartPosition);
        readSpace("StartPositionWidescreen", params->StartPositionWidescreen);
        return engine::Ref<engine::Component>(params);
    });
}

}  // namespace game
