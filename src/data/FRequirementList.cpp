#include "data/FRequirementList.h"

#include <algorithm>

#include "app/FApp.h"

namespace game {

bool FRequirementList::AddFromXml(const core::FXmlElement& element) {
    FPlayerStats* stats = FApp::PlayerStats.get();
    if (!stats) return false;
    std::unique_ptr<math::FRequirement<FPlayerStats>> made =
        math::FRequirement<FPlayerStats>::CreateFromXml(element, *stats);
    auto* requirement = dynamic_cast<FPlayerStatsRequirement*>(made.get());
    if (!requirement) return false;
    made.release();
    mItems.emplace_back(requirement);
    return true;
}

bool FRequirementList::CheckAll() const {
    const FPlayerStats* stats = FApp::PlayerStats.get();
    if (!stats) return false;
    return std::all_of(mItems.begin(), mItems.end(),
                       [stats](const auto& requirement) { return requirement->Evaluate(*stats); });
}

}  // namespace game
