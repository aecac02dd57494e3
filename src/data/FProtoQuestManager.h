#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/FXmlElement.h"
#include "data/FProtoQuest.h"
#include "data/FPrototypeTable.h"

namespace game {

/// The table of every quest by name, read once from "Data/ProtoQuests" at start-up, after the collectibles.
class FProtoQuestManager {
public:
    using Table = FPrototypeTable<FProtoQuest>::Items;

    static std::unique_ptr<FProtoQuestManager> CreateFromFile(std::string_view filename);

    /// False, with one error line, when the file is missing or does not parse.
    bool LoadXml(std::string_view filename);
    /// A name already in the table is reported and the later quest dropped.
    bool LoadXml(const core::FXmlElement& root);

    /// Null for an empty or unknown name.
    FProtoQuest* GetProtoQuest(std::string_view name) const;
    /// The first quest in file order with that number; null for a negative one.
    FProtoQuest* GetProtoQuestByDBID(int dbid) const;
    /// The first quest with a collectible condition on that number, negated or not: the quest a quest item
    /// belongs to. Null for a negative number.
    FProtoQuest* GetProtoQuestRequiresItemDBID(int dbid) const;

    const Table& ProtoQuests() const { return mProtoQuests.All(); }

private:
    std::string mFilename;
    FPrototypeTable<FProtoQuest> mProtoQuests;
};

}  // namespace game
