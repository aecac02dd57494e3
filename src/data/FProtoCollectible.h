#pragma once

#include <span>
#include <string>

#include "core/FEnum.h"
#include "core/FXmlElement.h"

namespace game {

/// An item the player keeps for good: a figurine, a heart piece, a character, a quest item, an outfit. Saved
/// progress holds collectibles by name; conditions and loot name them by their database number.
class FProtoCollectible {
public:
    enum class Types : std::int32_t {
        None = 0,
        Figurine = 1,
        HeartPiece = 2,
        Crispel = 3,
        Film = 4,
        Character = 5,
        QuestItem = 6,
        DungeonItem = 7,
        CharacterUpgrade = 8,
        Tool = 9,
        Outfit = 10,
    };

    /// Always succeeds: a missing or unreadable value keeps its default, an unknown Type stays None.
    bool LoadXml(const core::FXmlElement& root);

    std::string VisibleName() const;
    std::string Details() const;

    int DBID() const { return mDBID; }
    Types Type() const { return mType; }
    const std::string& Name() const { return mName; }
    /// Above 0, collecting it recomputes the player's maximum health.
    int NumberHeartPieces() const { return mNumberHeartPieces; }
    /// Collecting it also unlocks it outside the save slot.
    bool Permanent() const { return mPermanent; }

private:
    int mDBID = -1;
    Types mType = Types::None;
    std::string mName;
    int mNumberHeartPieces = 0;
    bool mPermanent = false;
};

std::span<const core::FEnumMember<FProtoCollectible::Types>> FEnumMembers(FProtoCollectible::Types);

}  // namespace game
