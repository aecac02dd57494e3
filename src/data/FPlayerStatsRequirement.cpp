/*
 * Makes a new current-character condition when Type is exactly "CurrentCharacter", without handing
 * it the element; another or absent Type gives null, so callers must check.
 */
#include "data/FPlayerStatsRequirement.h"

#include "core/FXmlElementExtensions.h"
#include "data/FRequirementCollectible.h"

namespace game {

std::unique_ptr<FPlayerStatsRequirement> FPlayerStatsRequirement::AllocateRequirementForXmlElement(
    const core::FXmlElement& element) {
    if (core::FXmlElementExtensions::GetAttrib(element, "Type") == "CurrentCharacter")
        return std::make_unique<FRequirementCurrentCharacter>();
    return nullptr;
}

}  // namespace game
