#include "data/FRequirementQuest.h"

#include <algorithm>
#include <vector>

#include "data/FRequirementCopy.h"

namespace game {

using math::EvaluateReturnCode;

namespace {

EvaluateReturnCode FromBool(bool value) {
    return value ? EvaluateReturnCode::True : EvaluateReturnCode::False;
}

/// The quest conditions being evaluated on this thread, outermost first.
std::vector<const void*>& ActiveQuestConditions() {
    static thread_local std::vector<const void*> active;
    return active;
}

}  // namespace

bool FRequirementHasQuest::DeepCopy(const math::FRequirementBase& other) {
    return CopyKindFields<FRequirementHasQuest>(*this, other, [](auto& to, const auto& from) { to.DBID = from.DBID; });
}
std::unique_ptr<math::FRequirement<FPlayerStats>> FRequirementHasQuest::CreateDeepCopy() const {
    return MakeDeepCopy(*this);
}
EvaluateReturnCode FRequirementHasQuest::EvaluateCore(const FPlayerStats& stats) const {
    return FromBool(stats.HasQuest(DBID));
}

bool FRequirementCanStartQuest::DeepCopy(const math::FRequirementBase& other) {
    return CopyKindFields<FRequirementCanStartQuest>(*this, other,
                                                     [](auto& to, const auto& from) { to.DBID = from.DBID; });
}
std::unique_ptr<math::FRequirement<FPlayerStats>> FRequirementCanStartQuest::CreateDeepCopy() const {
    return MakeDeepCopy(*this);
}
EvaluateReturnCode FRequirementCanStartQuest::EvaluateCore(const FPlayerStats& stats) const {
    return FromBool(stats.CanStartQuest(DBID));
}

void FRequirementCanCompleteQuest::Init() {
    FRequirementQuestBase::Init();
    MustHaveQuest = true;
}

bool FRequirementCanCompleteQuest::LoadXml(const core::FXmlElement& root) {
    FRequirementQuestBase::LoadXml(root);
    core::FXmlElementExtensions::TryGetAttrib(root, "MustHaveQuest", MustHaveQuest);
    return true;
}

bool FRequirementCanCompleteQuest::DeepCopy(const math::FRequirementBase& other) {
    return CopyKindFields<FRequirementCanCompleteQuest>(*this, other, [](auto& to, const auto& from) {
        to.DBID = from.DBID;
        to.MustHaveQuest = from.MustHaveQuest;
    });
}

std::unique_ptr<math::FRequirement<FPlayerStats>> FRequirementCanCompleteQuest::CreateDeepCopy() const {
    return MakeDeepCopy(*this);
}

EvaluateReturnCode FRequirementCanCompleteQuest::EvaluateCore(const FPlayerStats& stats) const {
    std::vector<const void*>& active = ActiveQuestConditions();
    if (std::find(active.begin(), active.end(), this) != active.end()) return EvaluateReturnCode::False;
    active.push_back(this);
    const bool canComplete = stats.CanCompleteQuest(DBID, MustHaveQuest);
    active.pop_back();
    return FromBool(canComplete);
}

void FRequirementCanCompleteQuest::SaveInternal(core::FBinWriter& writer) const {
    FRequirementQuestBase::SaveInternal(writer);
    writer.Write(MustHaveQuest);
}

void FRequirementCanCompleteQuest::LoadInternal(core::FBinReader& reader) {
    FRequirementQuestBase::LoadInternal(reader);
    MustHaveQuest = reader.ReadBool();
}

}  // namespace game
