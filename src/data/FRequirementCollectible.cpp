#include "data/FRequirementCollectible.h"

#include "app/FApp.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FXmlElementExtensions.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FRequirementCopy.h"

namespace game {

using math::EvaluateReturnCode;

void FRequirementCollectible::Init() {
    FPlayerStatsRequirement::Init();
    DBID = -1;
    FailIfCollected = false;
}

bool FRequirementCollectible::LoadXml(const core::FXmlElement& root) {
    FPlayerStatsRequirement::LoadXml(root);
    core::FXmlElementExtensions::TryGetAttrib(root, "DBID", DBID);
    core::FXmlElementExtensions::TryGetAttrib(root, "FailIfCollected", FailIfCollected);
    return true;
}

bool FRequirementCollectible::DeepCopy(const math::FRequirementBase& other) {
    return CopyKindFields<FRequirementCollectible>(*this, other, [](auto& to, const auto& from) {
        to.DBID = from.DBID;
        to.FailIfCollected = from.FailIfCollected;
    });
}

std::unique_ptr<math::FRequirement<FPlayerStats>> FRequirementCollectible::CreateDeepCopy() const {
    return MakeDeepCopy(*this);
}

EvaluateReturnCode FRequirementCollectible::EvaluateCore(const FPlayerStats& stats) const {
    constexpr int cEveryCollectible = -1;
    bool held = false;
    if (DBID == cEveryCollectible) {
        const FProtoCollectibleManager* collectibles = FApp::ProtoCollectibleManager.get();
        const std::size_t prototypes = collectibles ? collectibles->ProtoCollectibles().size() : 0;
        held = stats.Collectibles().size() == prototypes;
    } else {
        held = stats.HasCollectible(DBID);
    }
    return held != FailIfCollected ? EvaluateReturnCode::True : EvaluateReturnCode::False;
}

void FRequirementCollectible::SaveInternal(core::FBinWriter& writer) const {
    FPlayerStatsRequirement::SaveInternal(writer);
    writer.Write(static_cast<std::int32_t>(DBID));
    writer.Write(FailIfCollected);
}

void FRequirementCollectible::LoadInternal(core::FBinReader& reader) {
    FPlayerStatsRequirement::LoadInternal(reader);
    DBID = reader.ReadInt();
    FailIfCollected = reader.ReadBool();
}

void FRequirementCurrentCharacter::Init() {
    FPlayerStatsRequirement::Init();
    CharacterName.clear();
}

bool FRequirementCurrentCharacter::LoadXml(const core::FXmlElement& root) {
    FPlayerStatsRequirement::LoadXml(root);
    CharacterName = core::FXmlElementExtensions::GetAttrib(root, "CharacterName", CharacterName);
    return true;
}

bool FRequirementCurrentCharacter::DeepCopy(const math::FRequirementBase& other) {
    return CopyKindFields<FRequirementCurrentCharacter>(
        *this, other, [](auto& to, const auto& from) { to.CharacterName = from.CharacterName; });
}

std::unique_ptr<math::FRequirement<FPlayerStats>> FRequirementCurrentCharacter::CreateDeepCopy() const {
    return MakeDeepCopy(*this);
}

EvaluateReturnCode FRequirementCurrentCharacter::EvaluateCore(const FPlayerStats& stats) const {
    return stats.CurrentCharacter() == CharacterName ? EvaluateReturnCode::True : EvaluateReturnCode::False;
}

void FRequirementCurrentCharacter::SaveInternal(core::FBinWriter& writer) const {
    FPlayerStatsRequirement::SaveInternal(writer);
    writer.Write(CharacterName);
}

void FRequirementCurrentCharacter::LoadInternal(core::FBinReader& reader) {
    FPlayerStatsRequirement::LoadInternal(reader);
    CharacterName = reader.ReadString();
}

}  // namespace game
