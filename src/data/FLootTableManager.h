#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/FXmlElement.h"
#include "core/FXmlElementExtensions.h"
#include "data/FLootTable.h"

namespace game {

/// Every loot table by name, read from "Data/Loot" at the first profile load. It makes the tables' nodes and
/// results, lets Include nodes reach other tables, and passes condition requests on to the player statistics.
class FLootTableManager final : public FLootTableManagerBase {
public:
    using Table = core::FOrderedDict<std::string, std::unique_ptr<FLootTable>>;

    /// False when the file is missing or does not parse.
    bool AddLootTables(std::string_view filename);
    /// Replaces every table with the element's children, one table each; a repeated name is reported and the
    /// first table of that name kept.
    bool LoadXml(const core::FXmlElement& root);
    void Clear() { mLootTables.clear(); }

    /// Null for an unknown name.
    const FLootTable* GetLootTable(std::string_view name) const;
    const Table& LootTables() const { return mLootTables; }

    FLootNode* GetRootNode(std::string_view name) override;
    /// Result (or LootDesc), Empty, And, Or and Include elements; null for any other.
    std::unique_ptr<FLootNode> AllocateNodeForXmlElement(const core::FXmlElement& xmlNode) override;
    FLootDescRef GetResultForXmlElement(const core::FXmlElement& xmlNode) override;
    /// The player statistics' condition for the element; null without statistics.
    std::unique_ptr<math::FRequirement<FPlayerStats>> AllocateRequirementForXmlElement(
        const core::FXmlElement& element) override;

private:
    Table mLootTables;
};

}  // namespace game
