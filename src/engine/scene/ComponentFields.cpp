#include "engine/scene/ComponentFields.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/scene/JsonValues.h"

namespace engine {

ComponentFields::ComponentFields(const nlohmann::ordered_json& json, ObjectFinder finder)
    : mJson(json), mFinder(std::move(finder)) {}

const nlohmann::ordered_json* ComponentFields::Find(std::string_view key) const {
    if (!mJson.is_object()) return nullptr;
    const auto found = mJson.find(key);
    if (found == mJson.end() || found->is_null()) return nullptr;
    return &*found;
}

bool ComponentFields::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

bool ComponentFields::Bool(std::string_view key, bool fallback) const {
    const auto* value = Find(key);
    return value ? json_values::ReadBool(*value, key) : fallback;
}

int ComponentFields::Int(std::string_view key, int fallback) const {
    const auto* value = Find(key);
    return value ? json_values::ReadInt(*value, key) : fallback;
}

float ComponentFields::Float(std::string_view key, float fallback) const {
    const auto* value = Find(key);
    return value ? json_values::ReadFloat(*value, key) : fallback;
}

std::string ComponentFields::String(std::string_view key, std::string_view fallback) const {
    const auto* value = Find(key);
    return value ? json_values::ReadString(*value, key) : std::string(fallback);
}

Vector3 ComponentFields::Vector(std::string_view key, Vector3 fallback) const {
    const auto* value = Find(key);
    return value ? json_values::ReadVector(*value, key) : fallback;
}

Color ComponentFields::Colour(std::string_view key, Color fallback) const {
    const auto* value = Find(key);
    return value ? json_values::ReadColor(*value, key) : fallback;
}

GameObject* ComponentFields::Object(std::string_view key) const {
    const auto* value = Find(key);
    if (!value) return nullptr;
    const std::string path = json_values::ReadString(*value, key);
    GameObject* found = mFinder ? mFinder(path) : nullptr;
    if (!found) throw std::runtime_error("'" + std::string(key) + "' names no object: " + path);
    return found;
}

}  // namespace engine
