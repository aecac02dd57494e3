/*
 * Wraps the JSON of one component for its factory. The private lookup decides whether a field is
 * there, the typed readers share one helper that picks the fallback or a strict read, and object
 * fields pass their path to the finder. The JSON is held by reference and must outlive this
 * object. Failures leave as exceptions that name the key.
 */
#include "engine/scene/ComponentFields.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/scene/JsonValues.h"

namespace engine {

ComponentFields::ComponentFields(const nlohmann::ordered_json& json, ObjectFinder finder)
    : mJson(json), mFinder(std::move(finder)) {}

// An explicit null counts as absent, so {"speed": null} gives the fallback and Has returns false.
// JSON that is not an object reads as one without fields. The result points into the JSON and is
// not a copy.
const nlohmann::ordered_json* ComponentFields::Find(std::string_view key) const {
    if (!mJson.is_object()) return nullptr;
    const auto found = mJson.find(key);
    if (found == mJson.end() || found->is_null()) return nullptr;
    return &*found;
}

bool ComponentFields::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

namespace {

// The value read from a field that is there, else the fallback.
template <class T, class Read>
T ReadOr(const nlohmann::ordered_json* value, std::string_view key, T fallback, Read read) {
    return value ? read(*value, key) : fallback;
}

}  // namespace

bool ComponentFields::Bool(std::string_view key, bool fallback) const {
    return ReadOr(Find(key), key, fallback, json_values::ReadBool);
}

int ComponentFields::Int(std::string_view key, int fallback) const {
    return ReadOr(Find(key), key, fallback, json_values::ReadInt);
}

float ComponentFields::Float(std::string_view key, float fallback) const {
    return ReadOr(Find(key), key, fallback, json_values::ReadFloat);
}

std::string ComponentFields::String(std::string_view key, std::string_view fallback) const {
    // The fallback becomes a string first, so that the helper deduces std::string, the type
    // ReadString returns, and not a view.
    return ReadOr(Find(key), key, std::string(fallback), json_values::ReadString);
}

Vector3 ComponentFields::Vector(std::string_view key, Vector3 fallback) const {
    return ReadOr(Find(key), key, fallback, json_values::ReadVector);
}

Color ComponentFields::Colour(std::string_view key, Color fallback) const {
    return ReadOr(Find(key), key, fallback, json_values::ReadColor);
}

// Without a finder, a field that holds a path throws just as an unknown path does; only an absent
// or null field gives null.
GameObject* ComponentFields::Object(std::string_view key) const {
    const auto* value = Find(key);
    if (!value) return nullptr;
    const std::string path = json_values::ReadString(*value, key);
    GameObject* found = mFinder ? mFinder(path) : nullptr;
    if (!found) throw std::runtime_error("'" + std::string(key) + "' names no object: " + path);
    return found;
}

std::vector<GameObject*> ComponentFields::Objects(std::string_view key) const {
    std::vector<GameObject*> found;
    const auto* value = Find(key);
    if (!value) return found;
    if (!value->is_array()) throw std::runtime_error("'" + std::string(key) + "' must be a list of object paths");
    // Null entries keep their place, so ["A", null, "B"] gives three items and the indexes still
    // match the file.
    for (const auto& entry : *value) {
        if (entry.is_null()) {
            found.push_back(nullptr);
            continue;
        }
        const std::string path = json_values::ReadString(entry, key);
        GameObject* object = mFinder ? mFinder(path) : nullptr;
        if (!object) throw std::runtime_error("'" + std::string(key) + "' names no object: " + path);
        found.push_back(object);
    }
    return found;
}

}  // namespace engine
