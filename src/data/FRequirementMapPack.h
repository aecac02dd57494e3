#pragma once

#include <string>

#include "data/FPlayerStatsRequirement.h"

namespace game {

/// Passes while the loaded world belongs to the named map pack; never in the menus.
class FRequirementMapPack final : public FPlayerStatsRequirement {
public:
    std::string MapPack;

    void Init() override;
    bool LoadXml(const core::FXmlElement& root) override;
    bool DeepCopy(const math::FRequirementBase& other) override;
    std::unique_ptr<math::FRequirement<FPlayerStats>> CreateDeepCopy() const override;
    math::EvaluateReturnCode EvaluateCore(const FPlayerStats& stats) const override;
    void SaveInternal(core::FBinWriter& writer) const override;
    void LoadInternal(core::FBinReader& reader) override;
};

}  // namespace game
