/*
 * Extracts slots and unlocks from the XML of already loaded player-data files and judges whether a
 * file is worth recovering. CountFilesWithProgress takes each file through ReadStats and then
 * HasProgress, which looks at slots found by FirstSlotOfType. Nothing is kept between calls.
 */
#include "menus/pages/FLostSaves.h"

#include "app/FPlayerData.h"
#include "app/FPlayerStats.h"
#include "app/FTextPieces.h"
#include "core/FXmlElementExtensions.h"

namespace game {

namespace {

constexpr char cUnlockSeparator = '|';

core::FXmlElement RootOf(const FPlayerData& data) {
    // A file whose document was not read gives an empty element, which both readers test before
    // looking up a child.
    const core::FXmlElement& document = data.LoadedXmlDoc();
    if (!document) return {};
    return document.Wrap(document.Document().document_element());
}

}  // namespace

std::unique_ptr<FPlayerStats> FLostSaves::ReadStats(const FPlayerData& data) {
    const core::FXmlElement root = RootOf(data);
    if (!root) return nullptr;
    auto stats = std::make_unique<FPlayerStats>();
    stats->Deserialize(core::FXmlElementExtensions::GetChildValue(root, "SavedState", ""));
    return stats;
}

std::vector<std::string> FLostSaves::ReadPermanentUnlocks(const FPlayerData& data) {
    std::vector<std::string> unlocks;
    const core::FXmlElement root = RootOf(data);
    if (!root) return unlocks;
    const std::string text = core::FXmlElementExtensions::GetChildValue(root, "PermanentUnlocks", "");
    // Empty pieces are skipped, so A||B yields A and B; the names are copied because a string_view
    // does not own its characters.
    for (const std::string_view name : FTextPieces::Split(text, cUnlockSeparator))
        if (!name.empty()) unlocks.emplace_back(name);
    return unlocks;
}

const FPlayerState* FLostSaves::FirstSlotOfType(const FPlayerStats& stats, int saveType) {
    // The result is borrowed from stats and must not be used after it is destroyed.
    for (const FPlayerState& slot : stats.SavedPlayerStates())
        if (slot.SaveType == saveType) return &slot;
    return nullptr;
}

bool FLostSaves::HasProgress(const FPlayerStats& stats) {
    for (const auto type : {FPlayerStats::SaveTypes::NORMAL, FPlayerStats::SaveTypes::CLASSIC}) {
        // Later slots of the same type are not consulted: NORMAL slots at 0 and 40 percent, with
        // no CLASSIC slot, count as no progress.
        const FPlayerState* slot = FirstSlotOfType(stats, static_cast<int>(type));
        if (slot && slot->GetPercentComplete() > 0.0f) return true;
    }
    return false;
}

int FLostSaves::CountFilesWithProgress(const Files& files) {
    int count = 0;
    for (const auto& file : files) {
        // A null entry in the list is treated like a file that was not read.
        const std::unique_ptr<FPlayerStats> stats = file ? ReadStats(*file) : nullptr;
        if (stats && HasProgress(*stats)) ++count;
    }
    return count;
}

}  // namespace game
