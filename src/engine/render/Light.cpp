#include "engine/render/Light.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/render/Projector.h"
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

void Projector::RegisterFactory() {
    ComponentFactories::Add("Projector", [](const ComponentFields& fields) -> Ref<Component> {
        auto projector = Make<Projector>();
        // {"shader": name, "color": colour}
        if (fields.Has("material")) {
            const ComponentFields material(fields.Json().at("material"), nullptr);
            const std::string shader = material.String("shader");
            auto made = Material::Create(shader);
            if (!made) throw std::runtime_error("Projector: there is no shader " + shader);
            if (material.Has("color")) made->SetMainColor(material.Colour("color", Color::White()));
            projector->SetMaterial(made.Get());
        }
        return projector;
    });
}

}  // namespace engine
