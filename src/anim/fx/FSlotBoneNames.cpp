/*
 * Keeps two independent lookups by slot name, one to a list of bones and one to a mesh name. The
 * factory fills them from scene JSON through the same two Add methods that other code can call.
 * The getters report an unknown slot as null or nullopt and do not add it.
 */
#include "anim/fx/FSlotBoneNames.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/JsonValues.h"

namespace game {

void FSlotBoneNames::RegisterFactory() {
    // {"SlotBoneNames": {"slot": ["bone", ...]}, "SlotBoneMesheNames": {"slot": "mesh"}}
    engine::ComponentFactories::Add("FSlotBoneNames", [](const engine::ComponentFields& fields) {
        auto slots = engine::Make<FSlotBoneNames>();
        if (fields.Has("SlotBoneNames")) {
            for (const auto& [slot, bones] : fields.Json().at("SlotBoneNames").items()) {
                std::vector<std::string> names;
                for (const auto& bone : bones) names.push_back(engine::json_values::ReadString(bone, "SlotBoneNames"));
                // An empty JSON list still registers the slot, so GetBoneNamesForSlot then gives a
                // pointer to an empty list, not null.
                slots->AddSlotInfo(slot, names);
            }
        }
        if (fields.Has("SlotBoneMesheNames"))
            for (const auto& [slot, mesh] : fields.Json().at("SlotBoneMesheNames").items())
                slots->AddSlotMeshName(slot, engine::json_values::ReadString(mesh, "SlotBoneMesheNames"));
        return engine::Ref<engine::Component>(slots);
    });
}

void FSlotBoneNames::AddSlotInfo(std::string_view slotName, const std::vector<std::string>& boneNames) {
    SlotBoneNames[std::string(slotName)] = boneNames;
}

// The pointer leads into the stored entry, not to a copy, so don't hold it across changes to the
// slots.
const std::vector<std::string>* FSlotBoneNames::GetBoneNamesForSlot(std::string_view slotName) const {
    auto found = SlotBoneNames.find(std::string(slotName));
    return found == SlotBoneNames.end() ? nullptr : &found->second;
}

void FSlotBoneNames::AddSlotMeshName(std::string_view slotName, std::string_view meshName) {
    SlotBoneMesheNames[std::string(slotName)] = std::string(meshName);
}

std::optional<std::string> FSlotBoneNames::GetSlotMeshName(std::string_view slotName) const {
    auto found = SlotBoneMesheNames.find(std::string(slotName));
    if (found == SlotBoneMesheNames.end()) return std::nullopt;
    return found->second;
}

}  // namespace game
