#pragma once

#include <string_view>

#include "engine/Object.h"

namespace engine {
class ComponentFields;
class Material;
class ObjectTemplate;
}  // namespace engine

namespace game {

/// How the effect components read their materials and templates from an object template's fields.
class FFxFields {
public:
    /// A material written as {"shader": name, "texture": path, "color": colour}; "texture" and "color" may be
    /// left out. Null when the field is absent; an unknown shader or texture is logged and gives null or no
    /// texture.
    static engine::Ref<engine::Material> MaterialOf(const engine::ComponentFields& fields, std::string_view key);
    /// A material kept as a text resource in the same form, named after the last part of its path; null when the
    /// path names no such resource or its text is not a material (an error line says which).
    static engine::Ref<engine::Material> LoadMaterial(std::string_view path);
    /// The object template at the path that the field gives; null (logged when the path names nothing) otherwise.
    static engine::Ref<engine::ObjectTemplate> TemplateOf(const engine::ComponentFields& fields, std::string_view key);
};

}  // namespace game
