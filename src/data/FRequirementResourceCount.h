#pragma once

#include <string>

#include "data/FPlayerStatsRequirement.h"

namespace game {

/// A condition that compares a count with one or two bounds by an operator that the data must name (Op).
class FRequirementTwoValueIntOperator : public FPlayerStatsRequirement {
public:
    /// Mutable: a resource count with a Variable rewrites it while evaluating.
    mutable int Value1 = -1;
    int Value2 = -1;
    math::MathOperator Operator = math::MathOperator::None;

    void Init() override;
    /// False when Op is missing or not exactly an operator's name.
    bool LoadXml(const core::FXmlElement& root) override;
    bool DeepCopy(const math::FRequirementBase& other) override;
    void SaveInternal(core::FBinWriter& writer) const override;
    void LoadInternal(core::FBinReader& reader) override;
};

/// Compares one of the player's counts (coins, health, the chapter), named by ResourceName, with the bounds.
/// Variable names another count that replaces Value1 at each evaluation, so that "coins at their maximum" can be
/// written; the value read stays in the condition.
class FRequirementResourceCount final : public FRequirementTwoValueIntOperator {
public:
    std::string ResourceName;
    std::string Variable;

    void Init() override;
    bool LoadXml(const core::FXmlElement& root) override;
    bool DeepCopy(const math::FRequirementBase& other) override;
    std::unique_ptr<math::FRequirement<FPlayerStats>> CreateDeepCopy() const override;
    /// NA when a named property holds no integer.
    math::EvaluateReturnCode EvaluateCore(const FPlayerStats& stats) const override;
    void SaveInternal(core::FBinWriter& writer) const override;
    void LoadInternal(core::FBinReader& reader) override;
};

}  // namespace game
