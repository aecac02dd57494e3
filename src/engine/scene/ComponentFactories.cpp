/*
 * Keeps the factories in one map built on first use, so entries can be added even during static
 * initialization. A pointer from Find survives the adding of other names, but not Clear.
 */
#include "engine/scene/ComponentFactories.h"

#include <map>

namespace engine {
namespace {

// The transparent std::less<> lets Find look up a string_view without building a string.
std::map<std::string, ComponentFactories::Factory, std::less<>>& Table() {
    static std::map<std::string, ComponentFactories::Factory, std::less<>> table;
    return table;
}

}  // namespace

void ComponentFactories::Add(std::string typeName, Factory factory) {
    Table().insert_or_assign(std::move(typeName), std::move(factory));
}

const ComponentFactories::Factory* ComponentFactories::Find(std::string_view typeName) {
    const auto found = Table().find(typeName);
    return found == Table().end() ? nullptr : &found->second;
}

void ComponentFactories::Clear() {
    Table().clear();
}

}  // namespace engine
