#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "math/FRequirement.h"

namespace game {

/// The player's statistics: the state of the current save slot that every condition of the game data is
/// evaluated against, and the factory of those conditions by their Type attribute.
///
/// Only what the game data's conditions ask of it is declared so far, as an interface; the shell's developer
/// gives it its fields and makes it whole.
class FPlayerStats : public math::IRequirementManager<FPlayerStats> {
public:
    /// The current slot's current quests hold the quest.
    virtual bool HasQuest(int dbid) const = 0;
    /// The quest is neither completed nor current.
    virtual bool CanStartQuest(int dbid) const = 0;
    /// False when completed, or when `mustHaveQuest` and not current; otherwise the quest's own conditions decide
    /// (false for an unknown quest).
    virtual bool CanCompleteQuest(int dbid, bool mustHaveQuest) const = 0;
    /// A collectible of that number exists and its name is among the slot's collectibles.
    virtual bool HasCollectible(int dbid) const = 0;
    /// The names of the slot's collectibles.
    virtual const std::vector<std::string>& Collectibles() const = 0;
    virtual std::string CurrentCharacter() const = 0;
    /// The current slot's saved dialogue usage, one "key|count" text per key; the setter replaces the list.
    virtual const std::vector<std::string>& DialogueIndices() const = 0;
    virtual void SetDialogueIndices(std::vector<std::string> indices) = 0;

    /// What a public property holds, looked up by its name as data files write it.
    struct PropertyValue {
        /// False when no public property has that name.
        bool exists = false;
        /// Set when the property holds a 32-bit integer (an enumeration reads as its value); none for a text,
        /// list, flag or fraction.
        std::optional<int> integer;
    };
    virtual PropertyValue GetProperty(std::string_view name) const = 0;
};

}  // namespace game
