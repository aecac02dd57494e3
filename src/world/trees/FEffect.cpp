/*
 * Turns an XML element into an effect: the element's name picks a registered constructor, and the
 * new effect then loads itself from that same element. The registry is static and shared, so a
 * kind has to be registered before an element naming it is read.
 */
#include "world/trees/FEffect.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "core/FLog.h"

namespace game {

void FEffect::AddConstructorInfo(std::string name, std::string_view typeName, Constructor constructor) {
    if (!constructor) {
        core::FLog::Error("Did not find parameterless constructor for: " + std::string(typeName));
        return;
    }
    // Checked after the null constructor, so a refused type never takes up the name.
    if (IsRegistered(name)) {
        core::FLog::Error("Effect type registered twice, keeping the first: " + name);
        return;
    }
    mEffectConstructors.emplace(std::move(name), std::move(constructor));
}

std::unique_ptr<FEffect> FEffect::AllocateForXmlNode(const core::FXmlElement& root) {
    const std::string_view name = root ? root.Name() : std::string_view();
    if (name.empty()) {
        core::FLog::Error("Missing effect type");
        return nullptr;
    }
    const auto found = mEffectConstructors.find(name);
    if (found == mEffectConstructors.end()) {
        core::FLog::Error("No constructor registered for type: " + std::string(name) +
                          ". Add to static FEffect constructor or register somewhere at startup.");
        return nullptr;
    }
    // Can itself be null, since a type that is no effect is registered with a constructor
    // returning null; CreateFromXmlNode tests for that.
    return found->second();
}

std::unique_ptr<FEffect> FEffect::CreateFromXmlNode(const core::FXmlElement& root) {
    auto effect = AllocateForXmlNode(root);
    if (!effect || !effect->LoadXml(root)) return nullptr;
    return effect;
}

std::string FEffect::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace game
