/*
 * Keeps one process-wide table of layer names, indexed by layer number, which all the methods
 * share; a lookup by name scans it from layer 0 upwards.
 */
#include "engine/scene/Layers.h"

#include <array>

#include "engine/GameObject.h"

namespace engine {
namespace {

// Built on the first call, so code that names layers during static initialization still finds a
// constructed table.
std::array<std::string, GameObject::cLayerCount>& Names() {
    static std::array<std::string, GameObject::cLayerCount> names;
    return names;
}

bool InRange(int index) {
    return index >= 0 && index < GameObject::cLayerCount;
}

}  // namespace

void Layers::SetName(int index, std::string_view name) {
    if (!InRange(index)) return;
    if (!name.empty())
        for (auto& other : Names())
            if (other == name) other.clear();
    Names()[static_cast<std::size_t>(index)] = name;
}

int Layers::IndexOf(std::string_view name) {
    // Unnamed layers hold the empty string, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& Layers::NameOf(int index) {
    static const std::string cNone;
    return InRange(index) ? Names()[static_cast<std::size_t>(index)] : cNone;
}

void Layers::Clear() {
    for (auto& name : Names()) name.clear();
}

}  // namespace engine
