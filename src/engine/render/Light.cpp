/*
 * Keeps a list of the lights that exist and builds lights from content. The constructor and
 * destructor maintain the list, so it includes disabled lights too, and readers have to filter
 * those out themselves.
 */
#include "engine/render/Light.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace engine {
namespace {

// Created on first use, so it is ready whenever the first light is made.
std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

Light::Light() {
    Registry().push_back(this);
}

Light::~Light() {
    // Erasing keeps the order of the rest, which All() promises.
    std::erase(Registry(), this);
}

const std::vector<Light*>& Light::All() {
    return Registry();
}

Vector3 Light::Direction() const {
    return glm::normalize(Go().Rotation() * Vector3(0.0f, 0.0f, 1.0f));
}

void Light::RegisterFactory() {
    ComponentFactories::Add("Light", [](const ComponentFields& fields) -> Ref<Component> {
        auto light = Make<Light>();
        // {"type": "point" | "directional"}
        const std::string type = fields.String("type", "point");
        // An unknown type throws rather than falling back to a point light. The fields below
        // default to the values the new light already has.
        if (type == "directional")
            light->Type = LightType::Directional;
        else if (type != "point")
            throw std::runtime_error("Light: there is no light type " + type);
        light->Intensity = fields.Float("intensity", light->Intensity);
        light->LightColor = fields.Colour("color", light->LightColor);
        light->Range = fields.Float("range", light->Range);
        return light;
    });
}

}  // namespace engine
