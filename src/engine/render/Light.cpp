#include "engine/render/Light.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace engine {

void Light::RegisterFactory() {
    ComponentFactories::Add("Light", [](const ComponentFields& fields) -> Ref<Component> {
        auto light = Make<Light>();
        light->Intensity = fields.Float("intensity", light->Intensity);
        light->LightColor = fields.Colour("color", light->LightColor);
        light->Range = fields.Float("range", light->Range);
        return light;
    });
}

}  // namespace engine
