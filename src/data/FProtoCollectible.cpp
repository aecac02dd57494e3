/*
 * Reads one collectible from the attributes of its element and builds the keys under which its
 * visible texts are looked up. The name read at loading is part of both keys, so renaming a
 * collectible in the data also calls for renamed texts.
 */
#include "data/FProtoCollectible.h"

#include <array>

#include "core/FXmlElementExtensions.h"
#include "data/FDataText.h"

namespace game {

using core::FXmlElementExtensions;

bool FProtoCollectible::LoadXml(const core::FXmlElement& root) {
    mName = FXmlElementExtensions::GetAttrib(root, "Name", mName);
    if (const auto type = FXmlElementExtensions::GetAttrib(root, "Type")) core::FEnum::TryParse(*type, mType);
    FXmlElementExtensions::TryGetAttrib(root, "DBID", mDBID);
    FXmlElementExtensions::TryGetAttrib(root, "HeartPieces", mNumberHeartPieces);
    FXmlElementExtensions::TryGetAttrib(root, "Permanent", mPermanent);
    return true;
}

std::string FProtoCollectible::VisibleName() const {
    // A collectible named Figurine007 asks for "Collectible.Figurine007.Name".
    return FDataText::Get("Collectible." + mName + ".Name");
}

std::string FProtoCollectible::Details() const {
    return FDataText::Get("Collectible." + mName + ".Details");
}

std::span<const core::FEnumMember<FProtoCollectible::Types>> FEnumMembers(FProtoCollectible::Types) {
    using T = FProtoCollectible::Types;
    // These spellings are what the Type attribute is matched against. The array is static because
    // the returned span only points at it; a new enumerator needs an entry and a larger count.
    static const std::array<core::FEnumMember<T>, 11> members{{
        {"None", T::None},
        {"Figurine", T::Figurine},
        {"HeartPiece", T::HeartPiece},
        {"Crispel", T::Crispel},
        {"Film", T::Film},
        {"Character", T::Character},
        {"QuestItem", T::QuestItem},
        {"DungeonItem", T::DungeonItem},
        {"CharacterUpgrade", T::CharacterUpgrade},
        {"Tool", T::Tool},
        {"Outfit", T::Outfit},
    }};
    return members;
}

}  // namespace game
