#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FXmlElementExtensions.h"
#include "engine/GameObject.h"

namespace game {

/// Which bones and which skinned mesh of a character serve each attachment slot ("Helmet", "Cape"), so that
/// clothing made for one skeleton finds its place on another.
class FSlotBoneNames final : public engine::Component {
public:
    core::FOrderedDict<std::string, std::vector<std::string>> SlotBoneNames;
    core::FOrderedDict<std::string, std::string> SlotBoneMesheNames;

    /// The slot's bones become a copy of `boneNames`.
    void AddSlotInfo(std::string_view slotName, const std::vector<std::string>& boneNames);
    /// The slot's bones; null when the slot has none.
    const std::vector<std::string>* GetBoneNamesForSlot(std::string_view slotName) const;
    void AddSlotMeshName(std::string_view slotName, std::string_view meshName);
    std::optional<std::string> GetSlotMeshName(std::string_view slotName) const;

    static void RegisterFactory();

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FSlotBoneNames() = default;
};

}  // namespace game
