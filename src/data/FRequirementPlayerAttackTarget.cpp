#include "data/FRequirementPlayerAttackTarget.h"

#include "app/FGameHooks.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FXmlElementExtensions.h"
#include "data/FProtoUnit.h"
#include "data/FRequirementCopy.h"

namespace game {

using math::EvaluateReturnCode;

void FRequirementPlayerAttackTargetIsTag::Init() {
    FPlayerStatsRequirement::Init();
    Tag.clear();
}

bool FRequirementPlayerAttackTargetIsTag::LoadXml(const core::FXmlElement& root) {
    FPlayerStatsRequirement::LoadXml(root);
    Tag = core::FXmlElementExtensions::GetAttrib(root, "Tag", Tag);
    return true;
}

bool FRequirementPlayerAttackTargetIsTag::DeepCopy(const math::FRequirementBase& other) {
    return CopyKindFields<FRequirementPlayerAttackTargetIsTag>(*this, other,
                                                               [](auto& to, const auto& from) { to.Tag = from.Tag; });
}

std::unique_ptr<math::FRequirement<FPlayerStats>> FRequirementPlayerAttackTargetIsTag::CreateDeepCopy() const {
    return MakeDeepCopy(*this);
}

EvaluateReturnCode FRequirementPlayerAttackTargetIsTag::EvaluateCore(const FPlayerStats& /*stats*/) const {
    const FProtoUnit* target =
        FGameHooks::World() && FGameHooks::PlayerAttackTarget ? FGameHooks::PlayerAttackTarget() : nullptr;
    return target && target->IsTag(std::string_view(Tag)) ? EvaluateReturnCode::True : EvaluateReturnCode::False;
}

void FRequirementPlayerAttackTargetIsTag::SaveInternal(core::FBinWriter& writer) const {
    FPlayerStatsRequirement::SaveInternal(writer);
    writer.Write(Tag);
}

void FRequirementPlayerAttackTargetIsTag::LoadInternal(core::FBinReader& reader) {
    FPlayerStatsRequirement::LoadInternal(reader);
    Tag = reader.ReadString();
}

bool FRequirementPlayerAttackTargetStunned::DeepCopy(const math::FRequirementBase& other) {
    return CopyKindFields<FRequirementPlayerAttackTargetStunned>(*this, other, [](auto&, const auto&) {});
}

std::unique_ptr<math::FRequirement<FPlayerStats>> FRequirementPlayerAttackTargetStunned::CreateDeepCopy() const {
    return MakeDeepCopy(*this);
}

EvaluateReturnCode FRequirementPlayerAttackTargetStunned::EvaluateCore(const FPlayerStats& /*stats*/) const {
    const bool stunned =
        FGameHooks::World() && FGameHooks::PlayerAttackTargetStunned && FGameHooks::PlayerAttackTargetStunned();
    return stunned ? EvaluateReturnCode::True : EvaluateReturnCode::False;
}

}  // namespace game
