#pragma once

#include <memory>
#include <vector>

#include "core/FXmlElement.h"
#include "data/FPlayerStatsRequirement.h"

namespace game {

/// The conditions a prototype or dialogue set reads from its requirement children, all of which must pass.
class FRequirementList {
public:
    using Items = std::vector<std::unique_ptr<FPlayerStatsRequirement>>;

    /// Makes the element's condition through the player statistics and keeps it; false, keeping nothing, when
    /// there are no statistics, the kind is unknown, it fails to load, or it is not a player-state condition.
    bool AddFromXml(const core::FXmlElement& element);

    /// False without player statistics; otherwise every condition in order, stopping at the first that fails
    /// (one without an answer counts as failed, negated or not).
    bool CheckAll() const;

    bool Empty() const { return mItems.empty(); }
    const Items& Requirements() const { return mItems; }

private:
    Items mItems;
};

}  // namespace game
