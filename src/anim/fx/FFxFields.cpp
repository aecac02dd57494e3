#include "anim/fx/FFxFields.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

engine::Ref<engine::Material> FFxFields::MaterialOf(const engine::ComponentFields& fields, std::string_view key) {
    if (!fields.Has(key)) return {};
    const auto& json = fields.Json().at(std::string(key));
    if (json.is_null()) return {};
    const engine::ComponentFields inner(json, nullptr);
    const std::string shader = inner.String("shader");
    auto material = engine::Material::Create(shader);
    if (!material) {
        engine::Log::Error("Effect material {}: there is no shader {}", key, shader);
        return {};
    }
    if (inner.Has("texture")) {
        const std::string path = inner.String("texture");
        auto texture = engine::Resources::Load<engine::Texture>(path, engine::ResourceKind::Texture);
        if (!texture) engine::Log::Error("Effect material {}: there is no texture {}", key, path);
        material->SetMainTexture(texture.Get());
    }
    if (inner.Has("color")) material->SetMainColor(inner.Colour("color", engine::Color::White()));
    return material;
}

engine::Ref<engine::ObjectTemplate> FFxFields::TemplateOf(const engine::ComponentFields& fields, std::string_view key) {
    const std::string path = fields.String(key);
    if (path.empty()) return {};
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(path, engine::ResourceKind::ObjectTemplate);
    if (!prefab) engine::Log::Error("Effect template {}: there is no object template {}", key, path);
    return prefab;
}

}  // namespace game
