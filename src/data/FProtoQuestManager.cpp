/*
 * Builds the table of quests from the ProtoQuest children of an XML root and finds them by name,
 * by number or by the item they ask for. The table owns the quests; lookups return pointers
 * through which a quest can be changed, even from a const manager.
 */
#include "data/FProtoQuestManager.h"

#include <algorithm>

#include "core/FLog.h"
#include "data/FDataFile.h"
#include "data/FRequirementCollectible.h"

namespace game {

std::unique_ptr<FProtoQuestManager> FProtoQuestManager::CreateFromFile(std::string_view filename) {
    return FDataFile::Create<FProtoQuestManager>(filename);
}

bool FProtoQuestManager::LoadXml(std::string_view filename) {
    mFilename = filename;
    return FDataFile::LoadInto(*this, filename, "Failed to parse ProtoQuests file.", FDataFile::Report::KilnError);
}

bool FProtoQuestManager::LoadXml(const core::FXmlElement& root) {
    for (const core::FXmlElement& element : core::FXmlElementExtensions::Elements(root, "ProtoQuest")) {
        auto quest = std::make_unique<FProtoQuest>();
        quest->LoadXml(element);
        // Copied before the move below, since Name() refers into the quest being handed over.
        std::string name = quest->Name();
        mProtoQuests.Add(std::move(name), std::move(quest), "quest");
    }
    return true;
}

FProtoQuest* FProtoQuestManager::GetProtoQuest(std::string_view name) const {
    return mProtoQuests.Get(name);
}

FProtoQuest* FProtoQuestManager::GetProtoQuestByDBID(int dbid) const {
    // Quests without a DBID carry -1, which must not match a search.
    if (dbid < 0) return nullptr;
    return mProtoQuests.FindFirst([dbid](const FProtoQuest& quest) { return quest.DBID() == dbid; });
}

FProtoQuest* FProtoQuestManager::GetProtoQuestRequiresItemDBID(int dbid) const {
    if (dbid < 0) return nullptr;
    const auto asksForItem = [dbid](const auto& requirement) {
        // The list mixes kinds of condition; the cast gives null for those that are not about a
        // collectible, and they never match.
        const auto* collectible = dynamic_cast<const FRequirementCollectible*>(requirement.get());
        return collectible && collectible->DBID == dbid;
    };
    return mProtoQuests.FindFirst([&asksForItem](const FProtoQuest& quest) {
        const auto& requirements = quest.Requirements().Requirements();
        return std::any_of(requirements.begin(), requirements.end(), asksForItem);
    });
}

}  // namespace game
