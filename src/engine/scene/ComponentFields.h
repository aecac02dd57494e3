#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

/// The fields of one component as a template or scene wrote them, handed to the component's factory. A field
/// that is absent gives the fallback; one of the wrong type throws, and the component is then left out with one
/// log line naming the file.
class ComponentFields {
public:
    /// Finds an object of the instance being made by its path from the top: the first name is a root of the
    /// instance (the template's root, or a root of the scene), the rest are children below it.
    using ObjectFinder = std::function<GameObject*(std::string_view path)>;

    ComponentFields(const nlohmann::ordered_json& json, ObjectFinder finder);

    const nlohmann::ordered_json& Json() const { return mJson; }
    /// For reading a nested block of fields that names objects of the same instance.
    const ObjectFinder& Finder() const { return mFinder; }
    bool Has(std::string_view key) const;

    bool Bool(std::string_view key, bool fallback) const;
    int Int(std::string_view key, int fallback) const;
    float Float(std::string_view key, float fallback) const;
    std::string String(std::string_view key, std::string_view fallback = {}) const;
    /// Two or three numbers; a missing z is 0.
    Vector3 Vector(std::string_view key, Vector3 fallback) const;
    /// Three or four numbers from 0 to 1, or a text of six or eight hexadecimal digits; alpha defaults to 1.
    Color Colour(std::string_view key, Color fallback) const;
    /// The object of the instance that the field names by path; null when the field is absent or null. A path
    /// that names nothing throws.
    GameObject* Object(std::string_view key) const;
    /// A list of such paths; a null entry gives null there.
    std::vector<GameObject*> Objects(std::string_view key) const;

private:
    const nlohmann::ordered_json* Find(std::string_view key) const;

    const nlohmann::ordered_json& mJson;
    ObjectFinder mFinder;
};

}  // namespace engine
