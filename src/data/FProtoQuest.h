#pragma once

#include <string>
#include <vector>

#include "core/FXmlElement.h"
#include "data/FRequirementList.h"
#include "data/QuestReminder.h"

namespace game {

/// A task the player takes and completes for a reward. The player's current and completed quest lists hold it by
/// its database number; its conditions decide when it can be completed.
class FProtoQuest {
public:
    /// Reads the attributes, the Require conditions and the complete Reminders; always succeeds.
    bool LoadXml(const core::FXmlElement& root);
    /// False without player statistics; true with no conditions; otherwise every condition must pass.
    bool CheckRequirements() const { return mRequirements.CheckAll(); }

    std::string VisibleName() const;
    std::string Details() const;
    /// The unit name of the dialogue set shown when the quest's item is picked up: the id itself, not its text.
    std::string CollectedDialogue() const { return "Quest." + mName + ".Collected"; }

    int DBID() const { return mDBID; }
    const std::string& Name() const { return mName; }
    /// The reward loot table handed out on completion.
    const std::string& LootTable() const { return mLootTable; }
    const std::string& Icon() const { return mIcon; }
    std::vector<QuestReminder>& Reminders() { return mReminders; }
    const FRequirementList& Requirements() const { return mRequirements; }

private:
    int mDBID = -1;
    std::string mName;
    std::string mLootTable;
    std::string mIcon;
    std::vector<QuestReminder> mReminders;
    FRequirementList mRequirements;
};

}  // namespace game
