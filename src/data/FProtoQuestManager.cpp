#include "data/FProtoQuestManager.h"

#include <algorithm>

#include "core/FLog.h"
#include "data/FDataFile.h"
#include "data/FRequirementCollectible.h"

namespace game {

std::unique_ptr<FProtoQuestManager> FProtoQuestManager::CreateFromFile(std::string_view filename) {
    auto manager = std::make_unique<FProtoQuestManager>();
    manager->LoadXml(filename);
    return manager;
}

bool FProtoQuestManager::LoadXml(std::string_view filename) {
    mFilename = filename;
    const core::FXmlElement root = FDataFile::LoadXml(filename);
    if (!root) {
        core::FLog::KilnError("Failed to parse ProtoQuests file.");
        return false;
    }
    return LoadXml(root);
}

bool FProtoQuestManager::LoadXml(const core::FXmlElement& root) {
    for (const core::FXmlElement& element : core::FXmlElementExtensions::Elements(root, "ProtoQuest")) {
        auto quest = std::make_unique<FProtoQuest>();
        quest->LoadXml(element);
        if (mProtoQuests.count(quest->Name()) != 0) {
            core::FLog::Error("FProtoQuestManager: the quest '" + quest->Name() +
                              "' is defined twice; the first stays.");
            continue;
        }
        std::string name = quest->Name();
        mProtoQuests.emplace(std::move(name), std::move(quest));
    }
    return true;
}

FProtoQuest* FProtoQuestManager::GetProtoQuest(std::string_view name) const {
    if (name.empty()) return nullptr;
    const auto found = mProtoQuests.find(std::string(name));
    return found == mProtoQuests.end() ? nullptr : found->second.get();
}

FProtoQuest* FProtoQuestManager::GetProtoQuestByDBID(int dbid) const {
    if (dbid < 0) return nullptr;
    for (const auto& [name, quest] : mProtoQuests)
        if (quest->DBID() == dbid) return quest.get();
    return nullptr;
}

FProtoQuest* FProtoQuestManager::GetProtoQuestRequiresItemDBID(int dbid) const {
    if (dbid < 0) return nullptr;
    const auto asksForItem = [dbid](const auto& requirement) {
        const auto* collectible = dynamic_cast<const FRequirementCollectible*>(requirement.get());
        return collectible && collectible->DBID == dbid;
    };
    for (const auto& [name, quest] : mProtoQuests) {
        const auto& requirements = quest->Requirements().Requirements();
        if (std::any_of(requirements.begin(), requirements.end(), asksForItem)) return quest.get();
    }
    return nullptr;
}

}  // namespace game
