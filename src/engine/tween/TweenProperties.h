#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/tween/TweenValue.h"

namespace engine {

/// One property that tweens can reach by name on objects of one class.
struct TweenProperty {
    std::string name;
    TweenValueKind kind = TweenValueKind::Float;
    /// True when the object is of the class this property was registered for.
    std::function<bool(Object*)> accepts;
    /// Reads the current value; empty when the property cannot be read (a tween then starts from zero).
    std::function<TweenValue(Object*)> get;
    std::function<void(Object*, const TweenValue&)> set;
};

/// The table of tweenable properties: what "Alpha", "Position" or "Color" means on each kind of object. Filled by
/// ordinary calls: the engine registers its scene-object properties when the table is first used, and every
/// other layer registers its own types (nodes, labels, sprites) at start-up.
///
/// A look-up takes the most recently registered property of that name whose class the object belongs to, so a
/// subclass registered after its base may give a name its own meaning.
class TweenProperties {
public:
    template <class T, class V>
    static void Register(std::string name, std::function<V(T&)> get, std::function<void(T&, V)> set) {
        static_assert(std::is_base_of_v<Object, T>, "tween targets are Objects");
        TweenProperty property;
        property.name = std::move(name);
        property.kind = TweenKindOf<V>();
        property.accepts = [](Object* object) { return dynamic_cast<T*>(object) != nullptr; };
        if (get) property.get = [get](Object* object) { return TweenValue::Of(get(*static_cast<T*>(object))); };
        property.set = [set](Object* object, const TweenValue& value) {
            set(*static_cast<T*>(object), value.template As<V>());
        };
        Add(std::move(property));
    }

    /// The property of that name on the object, or null when its class has none.
    static const TweenProperty* Find(Object* object, std::string_view name);

    static void Add(TweenProperty property);
};

/// Registers the scene object's transform: "Position", "LocalPosition", "LocalScale", "LocalEulerAngles"
/// (Vector3), and "PositionX", "PositionY", "LocalPositionY", "UniformScale" (float).
void RegisterSceneObjectTweenProperties();

}  // namespace engine
