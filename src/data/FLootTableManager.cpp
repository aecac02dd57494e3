/*
 * Reads loot tables from XML and serves as the factory their nodes call back while loading.
 * LoadXml hands itself to each table, whose nodes then come here for child nodes, results and
 * conditions. Because the nodes refer to this manager, it must outlive its tables and stay at the
 * same address.
 */
#include "data/FLootTableManager.h"

#include "app/FApp.h"
#include "core/FLog.h"
#include "data/FDataFile.h"

namespace game {

bool FLootTableManager::AddLootTables(std::string_view filename) {
    // Parsed before LoadXml clears anything, so a file that fails to load leaves the earlier
    // tables in place.
    const core::FXmlElement root = FDataFile::LoadXml(filename);
    if (!root) {
        core::FLog::Error("Failed to load the loot tables '" + std::string(filename) + "'.");
        return false;
    }
    // The result is not passed on: a single table that fails to load does not make the file count
    // as failed.
    LoadXml(root);
    return true;
}

bool FLootTableManager::LoadXml(const core::FXmlElement& root) {
    mLootTables.clear();
    bool allLoaded = true;
    for (const core::FXmlElement& element : core::FXmlElementExtensions::Elements(root)) {
        // The tables' nodes refer to the manager that reads them.
        auto table = std::make_unique<FLootTable>(*this);
        if (!table->LoadXml(element)) {
            // One bad table is left out and the rest still load; only the result tells of it.
            allLoaded = false;
            continue;
        }
        if (mLootTables.count(table->Name()) != 0) {
            core::FLog::KilnError("Duplicate loot table name: " + table->Name());
            // Unlike a failed table, a duplicate does not turn the result false.
            continue;
        }
        // Copied out first, since the name belongs to the table that is moved in the same call.
        std::string name = table->Name();
        mLootTables.emplace(std::move(name), std::move(table));
    }
    return allLoaded;
}

const FLootTable* FLootTableManager::GetLootTable(std::string_view name) const {
    const auto found = mLootTables.find(std::string(name));
    return found == mLootTables.end() ? nullptr : found->second.get();
}

FLootNode* FLootTableManager::GetRootNode(std::string_view name) {
    // The pointer leads into a stored table and is valid only until the tables are cleared or
    // replaced.
    const FLootTable* table = GetLootTable(name);
    return table ? &table->Root() : nullptr;
}

std::unique_ptr<FLootNode> FLootTableManager::AllocateNodeForXmlElement(const core::FXmlElement& xmlNode) {
    // "LootDesc" is handled here as a result node; other names go to the general node factory.
    if (xmlNode.Name() == "LootDesc") return std::make_unique<math::FLootNodeResult<FPlayerStats, FLootDescRef>>(*this);
    return FLootNode::AllocateNodeForXmlElement(xmlNode, *this);
}

FLootDescRef FLootTableManager::GetResultForXmlElement(const core::FXmlElement& xmlNode) {
    auto result = std::make_shared<FLootDesc>();
    result->Name = core::FXmlElementExtensions::GetAttrib(xmlNode, "Name", "");
    core::FXmlElementExtensions::TryGetAttrib(xmlNode, "DBID", result->DBID);
    return result;
}

std::unique_ptr<math::FRequirement<FPlayerStats>> FLootTableManager::AllocateRequirementForXmlElement(
    const core::FXmlElement& element) {
    // Conditions are made while the tables load, so the statistics have to exist by then.
    FPlayerStats* stats = FApp::PlayerStats.get();
    return stats ? stats->AllocateRequirementForXmlElement(element) : nullptr;
}

}  // namespace game
