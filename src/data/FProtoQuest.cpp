/*
 * Reads one quest from its element: attributes first, then the Require and Reminder children, with
 * other children passed over. The name also forms the keys of the quest's visible texts.
 */
#include "data/FProtoQuest.h"

#include "core/FXmlElementExtensions.h"
#include "data/FDataText.h"

namespace game {

using core::FXmlElementExtensions;

bool FProtoQuest::LoadXml(const core::FXmlElement& root) {
    mName = FXmlElementExtensions::GetAttrib(root, "Name", mName);
    FXmlElementExtensions::TryGetAttrib(root, "DBID", mDBID);
    mLootTable = FXmlElementExtensions::GetAttrib(root, "Reward", mLootTable);
    mIcon = FXmlElementExtensions::GetAttrib(root, "Icon", mIcon);
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(root)) {
        if (child.Name() == "Require") {
            mRequirements.AddFromXml(child);
        } else if (child.Name() == "Reminder") {
            QuestReminder reminder;
            // A reminder that reports failure is dropped without failing the quest.
            if (reminder.LoadXML(child)) mReminders.push_back(std::move(reminder));
        }
    }
    return true;
}

std::string FProtoQuest::VisibleName() const {
    // A quest named Rescue asks for "Quest.Rescue.Name".
    return FDataText::Get("Quest." + mName + ".Name");
}

std::string FProtoQuest::Details() const {
    return FDataText::Get("Quest." + mName + ".Details");
}

}  // namespace game
