#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/FXmlElement.h"
#include "core/FXmlElementExtensions.h"
#include "data/FPlayerStatsRequirement.h"

namespace game {

/// The player-state condition kinds by the name a data file gives in its Type attribute ("HasQuest"). The
/// player statistics' condition factory asks this table; the application fills it at start-up.
class FRequirementKinds {
public:
    using Factory = std::function<std::unique_ptr<FPlayerStatsRequirement>()>;

    /// Adds or replaces the kind of that name.
    static void Register(std::string name, Factory factory);
    /// Every kind of the game data: quests, collectibles, the current character, counts, and the map pack and the
    /// player's attack target, which ask the running world through `FGameHooks`.
    static void RegisterDataKinds();
    static void Clear();

    /// A new, not yet loaded condition of the kind the element's Type names exactly; null for a missing or
    /// unknown Type.
    static std::unique_ptr<FPlayerStatsRequirement> Allocate(const core::FXmlElement& element);

private:
    static inline core::FOrderedDict<std::string, Factory> mKinds;
};

}  // namespace game
