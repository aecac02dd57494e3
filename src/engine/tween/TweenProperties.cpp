/*
 * Keeps one process-wide table of named properties that tweens read and write through type-erased
 * functions. Entries are only appended, and a look-up walks the table backwards, so a later
 * registration hides an earlier one that fits the same object. The first look-up on a non-null
 * object also fills in the GameObject transform properties, guarded by a flag so that they enter
 * once.
 */
#include "engine/tween/TweenProperties.h"

#include <deque>

#include "engine/GameObject.h"

namespace engine {
namespace {

// A deque, so that the properties tweens point at stay where they are as the table grows.
std::deque<TweenProperty>& PropertyTable() {
    static std::deque<TweenProperty> table;
    return table;
}

bool& SceneObjectPropertiesRegistered() {
    static bool registered = false;
    return registered;
}

}  // namespace

void TweenProperties::Add(TweenProperty property) {
    PropertyTable().push_back(std::move(property));
}

const TweenProperty* TweenProperties::Find(Object* object, std::string_view name) {
    if (!object) return nullptr;
    if (!SceneObjectPropertiesRegistered()) RegisterSceneObjectTweenProperties();
    const auto& table = PropertyTable();
    // With "Position" registered for a base class and then for its subclass, a subclass object
    // meets its own entry first, while a plain base object fails that entry's accepts test and
    // falls through to the older one.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (it->name == name && it->accepts(object)) return &*it;
    return nullptr;
}

void RegisterSceneObjectTweenProperties() {
    if (SceneObjectPropertiesRegistered()) return;
    // Set before the entries are added, so a second call from anywhere adds no duplicates.
    SceneObjectPropertiesRegistered() = true;
    using G = GameObject;
    TweenProperties::Register<G, Vector3>(
        "Position", [](G& go) { return go.Position(); }, [](G& go, Vector3 v) { go.SetPosition(v); });
    TweenProperties::Register<G, Vector3>(
        "LocalPosition", [](G& go) { return go.LocalPosition(); }, [](G& go, Vector3 v) { go.SetLocalPosition(v); });
    TweenProperties::Register<G, Vector3>(
        "LocalScale", [](G& go) { return go.LocalScale(); }, [](G& go, Vector3 v) { go.SetLocalScale(v); });
    TweenProperties::Register<G, Vector3>(
        "LocalEulerAngles", [](G& go) { return glm::degrees(glm::eulerAngles(go.LocalRotation())); },
        [](G& go, Vector3 v) { go.SetLocalRotation(Euler(v.x, v.y, v.z)); });
    // Single-axis setters read the whole vector and replace one component, so tweens on X and Y of
    // the same object can run side by side.
    TweenProperties::Register<G, float>(
        "PositionX", [](G& go) { return go.Position().x; },
        [](G& go, float x) {
            Vector3 p = go.Position();
            p.x = x;
            go.SetPosition(p);
        });
    TweenProperties::Register<G, float>(
        "PositionY", [](G& go) { return go.Position().y; },
        [](G& go, float y) {
            Vector3 p = go.Position();
            p.y = y;
            go.SetPosition(p);
        });
    TweenProperties::Register<G, float>(
        "LocalPositionY", [](G& go) { return go.LocalPosition().y; },
        [](G& go, float y) {
            Vector3 p = go.LocalPosition();
            p.y = y;
            go.SetLocalPosition(p);
        });
    // Reading takes x alone: a scale of (2, 3, 4) reads as 2, and the first write makes all three
    // sides equal.
    TweenProperties::Register<G, float>(
        "UniformScale", [](G& go) { return go.LocalScale().x; }, [](G& go, float s) { go.SetLocalScale(Vector3(s)); });
}

}  // namespace engine
