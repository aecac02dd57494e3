/*
 * Carries the part of a condition that every kind shares: the Negate flag in XML and binary form,
 * the count comparison, and the operator names. The savegame overloads only forward to the binary
 * ones, so both have one layout, and the writer and reader must stay in step.
 */
#include "math/FRequirementBase.h"

#include <array>
#include <utility>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FEnum.h"
#include "core/FSavegameReader.h"
#include "core/FSavegameWriter.h"
#include "core/FXmlElementExtensions.h"

namespace math {
namespace {

EvaluateReturnCode FromBool(bool value) {
    return value ? EvaluateReturnCode::True : EvaluateReturnCode::False;
}

}  // namespace

bool FRequirementBase::LoadXml(const core::FXmlElement& root) {
    Negate = core::FXmlElementExtensions::GetAttrib<bool>(root, "Negate", Negate);
    return true;
}

// The answer leaves Negate out. FRequirement::Evaluate applies it afterwards, so applying it here
// too would cancel it.
EvaluateReturnCode FRequirementBase::EvaluateCount(int currentCount, MathOperator mathOperator, int compareCount1,
                                                   int compareCount2) const {
    switch (mathOperator) {
        case MathOperator::LT: return FromBool(currentCount < compareCount1);
        case MathOperator::LTE: return FromBool(currentCount <= compareCount1);
        case MathOperator::EQ: return FromBool(currentCount == compareCount1);
        case MathOperator::NEQ: return FromBool(currentCount != compareCount1);
        case MathOperator::GT: return FromBool(currentCount > compareCount1);
        case MathOperator::GTE: return FromBool(currentCount >= compareCount1);
        // Bounds 2 and 5 accept 2, 3, 4 and 5. Crossed bounds such as 5 and 2 accept no count
        // under BET and every count under NBT.
        case MathOperator::BET: return FromBool(compareCount1 <= currentCount && currentCount <= compareCount2);
        case MathOperator::NBT: return FromBool(currentCount < compareCount1 || currentCount > compareCount2);
        default: return EvaluateReturnCode::NA;
    }
}

void FRequirementBase::SaveInternal(core::FBinWriter& writer) const {
    writer.Write(Negate);
}

void FRequirementBase::LoadInternal(core::FBinReader& reader) {
    Negate = reader.ReadBool();
}

void FRequirementBase::SaveInternal(core::FSavegameWriter& writer) const {
    // The call is virtual, so a kind that overrides the binary form gets its own fields into
    // savegames too.
    SaveInternal(writer.BinWriter());
}

void FRequirementBase::LoadInternal(core::FSavegameReader& reader) {
    // The cast selects the binary overload; without it the call would resolve to this same method
    // and recurse endlessly.
    LoadInternal(static_cast<core::FBinReader&>(reader));
}

bool FRequirementBase::GetMathOperator(std::string_view operatorString, MathOperator& op) {
    op = MathOperator::None;
    return core::FEnum::TryParse(operatorString, op);
}

// The parameter only selects the overload by type. The array is static because the returned span
// merely views it.
std::span<const core::FEnumMember<MathOperator>> FEnumMembers(MathOperator) {
    static const std::array<core::FEnumMember<MathOperator>, 9> members{{
        {"None", MathOperator::None},
        {"LT", MathOperator::LT},
        {"LTE", MathOperator::LTE},
        {"EQ", MathOperator::EQ},
        {"NEQ", MathOperator::NEQ},
        {"GT", MathOperator::GT},
        {"GTE", MathOperator::GTE},
        {"BET", MathOperator::BET},
        {"NBT", MathOperator::NBT},
    }};
    return members;
}

}  // namespace math
