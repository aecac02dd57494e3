/*
 * Looks up what the special world kinds need before they build: a value in a prototype's load
 * data, and the prototype itself by name.
 */
#include "world/theater/FWorldKindInit.h"

#include <algorithm>
#include <cctype>

#include "data/FProtoWorld.h"
#include "data/FWorldManager.h"

namespace game {

std::optional<std::string> FWorldKindInit::LoadValue(const FProtoWorld* proto, std::string_view key) {
    if (!proto) return std::nullopt;
    const auto found = proto->LoadData.find(std::string(key));
    if (found == proto->LoadData.end()) return std::nullopt;
    return found->second;
}

const FProtoWorld* FWorldKindInit::FindProtoWorld(std::string_view worldName) {
    const FWorldManager* catalogue = FApp::WorldManager.get();
    if (!catalogue) return nullptr;
    for (const auto& [name, proto] : catalogue->ProtoWorlds()) {
        // Comparing sizes first matters, since std::equal reads as many characters from worldName
        // as name has. The casts keep tolower defined for negative chars.
        const bool same =
            name.size() == worldName.size() &&
            std::equal(name.begin(), name.end(), worldName.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
        if (same) return proto.get();
    }
    return nullptr;
}

}  // namespace game
