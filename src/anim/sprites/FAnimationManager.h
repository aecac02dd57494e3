#pragma once

#include <nlohmann/ordered_map.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "anim/sprites/FAnimation.h"

namespace game {

/// The cache of built sprite animations, by unit look and entry name. The world's destruction trims it to the
/// most used looks.
class FAnimationManager {
public:
    /// Looks kept by a trim.
    static constexpr std::size_t cMaxCachedUnits = 20;
    static constexpr const char* cSpriteSheetPathFormat = "SpriteSheets/{0}/{1}";

    using UnitDict = std::map<std::string, std::shared_ptr<FAnimation>, std::less<>>;

    /// The animation of the entry for that look, built from its sheet on first use; every call counts as one use.
    /// The first entry to build a name keeps it for the look.
    static std::shared_ptr<FAnimation> GetOrCreateAnimation(std::string_view unitName, FAnimEntry& animEntry);
    static UnitDict& GetOrCreateUnitDict(std::string_view unitName);
    static bool HasAnimation(std::string_view unitName, std::string_view anim);
    static std::shared_ptr<FAnimation> GetAnimation(std::string_view unitName, std::string_view anim);
    /// Drops the least used looks until at most cMaxCachedUnits remain, of those played since the last trim, and
    /// forgets the counts.
    static void ClearLeastUsedUnits();

    static std::size_t CachedUnitCount() { return mAnimations.size(); }
    /// Forgets the cache and the counts, as at launch.
    static void Reset();

private:
    static void BuildFrames(FAnimation& animation, FAnimEntry& animEntry, std::string_view unitName);

    static inline std::map<std::string, UnitDict, std::less<>> mAnimations;
    /// Insertion-ordered, so that equal counts keep the order in which the looks were first counted.
    static inline nlohmann::ordered_map<std::string, int> mUnitUsages;
};

}  // namespace game
