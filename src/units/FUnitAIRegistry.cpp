/*
 * Maps behaviour class names to plain factory functions; units are given a behaviour through Make,
 * which relies on Find for the lookup.
 */
#include "units/FUnitAIRegistry.h"

#include <map>

#include "units/FUnitAIBase.h"

namespace game {

namespace {

// Built on the first call, so it exists however early a caller registers; std::less<> allows
// lookup by string_view.
std::map<std::string, FUnitAIRegistry::Factory, std::less<>>& Table() {
    static std::map<std::string, FUnitAIRegistry::Factory, std::less<>> table;
    return table;
}

}  // namespace

// Registering a name again replaces its factory.
void FUnitAIRegistry::Register(std::string className, Factory factory) {
    Table()[std::move(className)] = factory;
}

FUnitAIRegistry::Factory FUnitAIRegistry::Find(std::string_view className) {
    const auto found = Table().find(className);
    return found == Table().end() ? nullptr : found->second;
}

engine::Ref<FUnitAIBase> FUnitAIRegistry::Make(std::string_view className, FUnit& owner) {
    const Factory factory = Find(className);
    return factory ? factory(owner) : nullptr;
}

void FUnitAIRegistry::Clear() {
    Table().clear();
}

}  // namespace game
