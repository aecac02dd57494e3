#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/FXmlElement.h"

namespace game {

/// An effect that a data file describes as one element of an effect list, such as granting a resource. Each kind
/// is made by the name of its element, from the constructor registered under that name.
class FEffect {
public:
    using Constructor = std::function<std::unique_ptr<FEffect>()>;

    virtual ~FEffect() = default;

    virtual bool Apply() { return true; }
    virtual bool LoadXml(const core::FXmlElement& /*root*/) { return true; }

    /// Registers `T`'s parameterless constructor under `name`. A type without one is refused with an error line.
    /// A name registered twice keeps its first kind.
    template <class T>
    static void AddConstructorInfo(std::string name) {
        if constexpr (!std::is_default_constructible_v<T>) {
            AddConstructorInfo(std::move(name), TypeName(typeid(T)), nullptr);
        } else if constexpr (std::is_base_of_v<FEffect, T>) {
            AddConstructorInfo(std::move(name), TypeName(typeid(T)), [] { return std::make_unique<T>(); });
        } else {
            // A kind that is no effect makes nothing that an effect list could hold.
            AddConstructorInfo(std::move(name), TypeName(typeid(T)), [] { return std::unique_ptr<FEffect>(); });
        }
    }
    /// As above, with the constructor given; a null one is a type without a parameterless constructor.
    static void AddConstructorInfo(std::string name, std::string_view typeName, Constructor constructor);

    /// A new, unloaded effect of the kind the element names; null, with an error line, for an element without a
    /// name or with one that is not registered.
    static std::unique_ptr<FEffect> AllocateForXmlNode(const core::FXmlElement& root);
    /// Allocates and loads; null when either fails.
    static std::unique_ptr<FEffect> CreateFromXmlNode(const core::FXmlElement& root);

    static bool IsRegistered(std::string_view name) { return mEffectConstructors.contains(name); }
    /// Forgets every kind, as at launch; for tests.
    static void ClearConstructors() { mEffectConstructors.clear(); }

private:
    static std::string TypeName(const std::type_info& type);

    static inline std::map<std::string, Constructor, std::less<>> mEffectConstructors;
};

}  // namespace game
