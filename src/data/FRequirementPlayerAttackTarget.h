#pragma once

#include <string>

#include "data/FPlayerStatsRequirement.h"

namespace game {

/// Passes while the unit the player attacked last bears the tag: a door that only a hit on a certain kind of
/// enemy opens. Never in the menus.
class FRequirementPlayerAttackTargetIsTag final : public FPlayerStatsRequirement {
public:
    std::string Tag;

    void Init() override;
    bool LoadXml(const core::FXmlElement& root) override;
    bool DeepCopy(const math::FRequirementBase& other) override;
    std::unique_ptr<math::FRequirement<FPlayerStats>> CreateDeepCopy() const override;
    math::EvaluateReturnCode EvaluateCore(const FPlayerStats& stats) const override;
    void SaveInternal(core::FBinWriter& writer) const override;
    void LoadInternal(core::FBinReader& reader) override;
};

/// Passes while the unit the player attacked last is stunned. Never in the menus.
class FRequirementPlayerAttackTargetStunned final : public FPlayerStatsRequirement {
public:
    bool DeepCopy(const math::FRequirementBase& other) override;
    std::unique_ptr<math::FRequirement<FPlayerStats>> CreateDeepCopy() const override;
    math::EvaluateReturnCode EvaluateCore(const FPlayerStats& stats) const override;
};

}  // namespace game
