#include "data/FRequirementResourceCount.h"

#include <cstdint>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FXmlElementExtensions.h"
#include "data/FRequirementCopy.h"

namespace game {

using core::FXmlElementExtensions;
using math::EvaluateReturnCode;

namespace {

/// The operator of a saved value, as the savegame container writes enumerations (the member's value as an int64);
/// None for a value that names no member.
math::MathOperator OperatorOfValue(std::int64_t value) {
    for (const auto& member : FEnumMembers(math::MathOperator{}))
        if (static_cast<std::int64_t>(member.value) == value) return member.value;
    return math::MathOperator::None;
}

}  // namespace

void FRequirementTwoValueIntOperator::Init() {
    FPlayerStatsRequirement::Init();
    Value1 = -1;
    Value2 = -1;
    Operator = math::MathOperator::None;
}

bool FRequirementTwoValueIntOperator::LoadXml(const core::FXmlElement& root) {
    FPlayerStatsRequirement::LoadXml(root);
    FXmlElementExtensions::TryGetAttrib(root, "Value", Value1);
    FXmlElementExtensions::TryGetAttrib(root, "Value2", Value2);
    const auto op = FXmlElementExtensions::GetAttrib(root, "Op");
    return op && GetMathOperator(*op, Operator);
}

bool FRequirementTwoValueIntOperator::DeepCopy(const math::FRequirementBase& other) {
    return CopyKindFields<FRequirementTwoValueIntOperator>(*this, other, [](auto& to, const auto& from) {
        to.Value1 = from.Value1;
        to.Value2 = from.Value2;
        to.Operator = from.Operator;
    });
}

void FRequirementTwoValueIntOperator::SaveInternal(core::FBinWriter& writer) const {
    FPlayerStatsRequirement::SaveInternal(writer);
    writer.Write(static_cast<std::int32_t>(Value1));
    writer.Write(static_cast<std::int32_t>(Value2));
    writer.Write(static_cast<std::int64_t>(Operator));
}

void FRequirementTwoValueIntOperator::LoadInternal(core::FBinReader& reader) {
    FPlayerStatsRequirement::LoadInternal(reader);
    Value1 = reader.ReadInt();
    Value2 = reader.ReadInt();
    Operator = OperatorOfValue(reader.ReadLong());
}

void FRequirementResourceCount::Init() {
    FRequirementTwoValueIntOperator::Init();
    ResourceName.clear();
    Variable.clear();
}

bool FRequirementResourceCount::LoadXml(const core::FXmlElement& root) {
    if (!FRequirementTwoValueIntOperator::LoadXml(root)) return false;
    ResourceName = FXmlElementExtensions::GetAttrib(root, "ResourceName", ResourceName);
    Variable = FXmlElementExtensions::GetAttrib(root, "Variable", Variable);
    return true;
}

bool FRequirementResourceCount::DeepCopy(const math::FRequirementBase& other) {
    const bool sameKind = FRequirementTwoValueIntOperator::DeepCopy(other);
    if (!sameKind) return false;
    return CopyKindFields<FRequirementResourceCount>(*this, other, [](auto& to, const auto& from) {
        to.ResourceName = from.ResourceName;
        to.Variable = from.Variable;
    });
}

std::unique_ptr<math::FRequirement<FPlayerStats>> FRequirementResourceCount::CreateDeepCopy() const {
    return MakeDeepCopy(*this);
}

EvaluateReturnCode FRequirementResourceCount::EvaluateCore(const FPlayerStats& stats) const {
    int count = 0;
    if (const FPlayerStats::PropertyValue resource = stats.GetProperty(ResourceName); resource.exists) {
        if (!resource.integer) return EvaluateReturnCode::NA;
        count = *resource.integer;
    }
    // One property supplies only the count, even when Variable names it too.
    if (Variable != ResourceName) {
        if (const FPlayerStats::PropertyValue bound = stats.GetProperty(Variable); bound.exists) {
            if (!bound.integer) return EvaluateReturnCode::NA;
            Value1 = *bound.integer;
        }
    }
    return EvaluateCount(count, Operator, Value1, Value2);
}

void FRequirementResourceCount::SaveInternal(core::FBinWriter& writer) const {
    FRequirementTwoValueIntOperator::SaveInternal(writer);
    writer.Write(ResourceName);
    writer.Write(Variable);
}

void FRequirementResourceCount::LoadInternal(core::FBinReader& reader) {
    FRequirementTwoValueIntOperator::LoadInternal(reader);
    ResourceName = reader.ReadString();
    Variable = reader.ReadString();
}

}  // namespace game
