#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/scene/ComponentFields.h"

namespace engine {

/// The table of components that templates and scenes can name: type name to factory, filled by ordinary calls
/// beside the components' code. A factory makes the component and sets its fields; the template attaches it once
/// every component of the instance is made, so Awake sees its fields.
class ComponentFactories {
public:
    using Factory = std::function<Ref<Component>(const ComponentFields& fields)>;

    /// Adds or replaces the factory of a type name.
    static void Add(std::string typeName, Factory factory);
    /// A factory for a component without fields.
    template <class T>
    static void Add(std::string typeName) {
        Add(std::move(typeName), [](const ComponentFields&) -> Ref<Component> { return Make<T>(); });
    }
    /// The factory of a type name, or null.
    static const Factory* Find(std::string_view typeName);
    static void Clear();
};

}  // namespace engine
