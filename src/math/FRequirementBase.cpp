#include "math/FRequirementBase.h"

#include <array>
#include <utility>

#include "core/FXmlElementExtensions.h"

namespace math {
namespace {

constexpr std::array<std::pair<std::string_view, MathOperator>, 9> cOperatorNames = {{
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

EvaluateReturnCode FromBool(bool value) {
    return value ? EvaluateReturnCode::True : EvaluateReturnCode::False;
}

}  // namespace

bool FRequirementBase::LoadXml(const core::FXmlElement& root) {
    Negate = core::FXmlElementExtensions::GetAttrib<bool>(root, "Negate", Negate);
    return true;
}

EvaluateReturnCode FRequirementBase::EvaluateCount(int currentCount, MathOperator mathOperator, int compareCount1,
                                                   int compareCount2) const {
    switch (mathOperator) {
        case MathOperator::LT: return FromBool(currentCount < compareCount1);
        case MathOperator::LTE: return FromBool(currentCount <= compareCount1);
        case MathOperator::EQ: return FromBool(currentCount == compareCount1);
        case MathOperator::NEQ: return FromBool(currentCount != compareCount1);
        case MathOperator::GT: return FromBool(currentCount > compareCount1);
        case MathOperator::GTE: return FromBool(currentCount >= compareCount1);
        case MathOperator::BET: return FromBool(compareCount1 <= currentCount && currentCount <= compareCount2);
        case MathOperator::NBT: return FromBool(currentCount < compareCount1 || currentCount > compareCount2);
        default: return EvaluateReturnCode::NA;
    }
}

bool FRequirementBase::GetMathOperator(std::string_view operatorString, MathOperator& op) {
    for (const auto& [name, value] : cOperatorNames) {
        if (name == operatorString) {
            op = value;
            return true;
        }
    }
    op = MathOperator::None;
    return false;
}

}  // namespace math
