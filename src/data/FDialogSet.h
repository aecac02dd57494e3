#pragma once

#include <string>
#include <vector>

#include "core/FXmlElement.h"
#include "data/FDialogueLine.h"
#include "data/FRequirementList.h"

namespace game {

/// What one unit says in one world (or in every world): its lines in order, and the conditions that make it the
/// set to show. A set without conditions takes its turn in the unit's sequence of sets.
class FDialogSet {
public:
    /// Reads World, Unit, the lines with Text and the conditions that can be made; false only for no element.
    bool LoadXML(const core::FXmlElement& element);
    /// False without player statistics; true with no conditions; otherwise every condition must pass.
    bool CheckRequirements() const { return mRequirements.CheckAll(); }
    bool IsGated() const { return !mRequirements.Empty(); }

    /// "" for every world.
    const std::string& World() const { return mWorld; }
    const std::string& Unit() const { return mUnit; }
    const std::vector<FDialogueLine>& Lines() const { return mLines; }
    const FRequirementList& Requirements() const { return mRequirements; }

private:
    std::string mWorld;
    std::string mUnit;
    std::vector<FDialogueLine> mLines;
    FRequirementList mRequirements;
};

}  // namespace game
