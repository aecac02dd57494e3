/*
 * Turns the JSON behind effect components into materials and object templates. MaterialOf reads a
 * material written inside a field and LoadMaterial one kept as a text resource; both go through
 * MaterialFrom, so the two forms follow the same rules. What cannot be found comes back as a null
 * reference for the caller to check.
 */
#include "anim/fx/FFxFields.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

namespace {

engine::Ref<engine::Material> MaterialFrom(const nlohmann::ordered_json& json, std::string_view what) {
    const engine::ComponentFields inner(json, nullptr);
    const std::string shader = inner.String("shader");
    auto material = engine::Material::Create(shader);
    if (!material) {
        engine::Log::Error("Effect material {}: there is no shader {}", what, shader);
        return {};
    }
    if (inner.Has("texture")) {
        const std::string path = inner.String("texture");
        auto texture = engine::Resources::Load<engine::Texture>(path, engine::ResourceKind::Texture);
        if (!texture) engine::Log::Error("Effect material {}: there is no texture {}", what, path);
        // After a failed load this passes null, and the material is still returned with its colour
        // applied below. Only an unknown shader costs the whole material.
        material->SetMainTexture(texture.Get());
    }
    if (inner.Has("color")) material->SetMainColor(inner.Colour("color", engine::Color::White()));
    return material;
}

}  // namespace

engine::Ref<engine::Material> FFxFields::MaterialOf(const engine::ComponentFields& fields, std::string_view key) {
    if (!fields.Has(key)) return {};
    const auto& json = fields.Json().at(std::string(key));
    // A field written as null counts as left out; without this test it would go on to MaterialFrom
    // and be searched for a shader.
    if (json.is_null()) return {};
    return MaterialFrom(json, key);
}

engine::Ref<engine::Material> FFxFields::LoadMaterial(std::string_view path) {
    auto text = engine::Resources::Load<engine::TextAsset>(path, engine::ResourceKind::Text);
    if (!text) return {};
    try {
        auto material = MaterialFrom(nlohmann::ordered_json::parse(text->Text()), path);
        if (!material) return {};
        // "fx/sparks/Ember" gives the name "Ember"; a path without a slash is used whole.
        const std::size_t slash = path.rfind('/');
        material->SetName(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
        return material;
    } catch (const std::exception& error) {
        // Text that is not valid JSON makes parse throw; it ends here as a logged null instead of
        // reaching the caller.
        engine::Log::Error("Effect material {}: {}", path, error.what());
        return {};
    }
}

engine::Ref<engine::ObjectTemplate> FFxFields::TemplateOf(const engine::ComponentFields& fields, std::string_view key) {
    const std::string path = fields.String(key);
    // An empty path means that no template was asked for, so it returns before the load and logs
    // nothing.
    if (path.empty()) return {};
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(path, engine::ResourceKind::ObjectTemplate);
    if (!prefab) engine::Log::Error("Effect template {}: there is no object template {}", key, path);
    return prefab;
}

}  // namespace game
