#pragma once

#include <memory>
#include <string>

#include "app/FPlayerStats.h"
#include "math/FRequirement.h"

namespace game {

/// A condition over the player's state that a data file writes as an element with a Type attribute: a unit that
/// spawns only while a quest is held, a weapon usable only above a coin count.
class FPlayerStatsRequirement : public math::FRequirement<FPlayerStats> {
public:
    /// The playable character this condition asks for, so that the player can be switched to it before using a
    /// unit; "" for every kind but the current-character one.
    virtual std::string RequiredCharacter() const { return ""; }

    /// A factory of this family's own that knows the current-character kind only; the game's conditions are made
    /// through the player statistics instead.
    static std::unique_ptr<FPlayerStatsRequirement> AllocateRequirementForXmlElement(const core::FXmlElement& element);
};

}  // namespace game
