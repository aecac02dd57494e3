#pragma once

#include "data/FPlayerStatsRequirement.h"

namespace game {

/// Passes while the player holds the collectible of that number (or, with FailIfCollected, lacks it). DBID -1
/// asks about every collectible at once: whether the slot holds as many as there are prototypes.
class FRequirementCollectible final : public FPlayerStatsRequirement {
public:
    int DBID = -1;
    bool FailIfCollected = false;

    void Init() override;
    bool LoadXml(const core::FXmlElement& root) override;
    bool DeepCopy(const math::FRequirementBase& other) override;
    std::unique_ptr<math::FRequirement<FPlayerStats>> CreateDeepCopy() const override;
    math::EvaluateReturnCode EvaluateCore(const FPlayerStats& stats) const override;
    void SaveInternal(core::FBinWriter& writer) const override;
    void LoadInternal(core::FBinReader& reader) override;
};

/// Passes while the player plays the named character; names that character for the switch before use.
class FRequirementCurrentCharacter final : public FPlayerStatsRequirement {
public:
    std::string CharacterName;

    void Init() override;
    bool LoadXml(const core::FXmlElement& root) override;
    bool DeepCopy(const math::FRequirementBase& other) override;
    std::unique_ptr<math::FRequirement<FPlayerStats>> CreateDeepCopy() const override;
    math::EvaluateReturnCode EvaluateCore(const FPlayerStats& stats) const override;
    void SaveInternal(core::FBinWriter& writer) const override;
    void LoadInternal(core::FBinReader& reader) override;
    std::string RequiredCharacter() const override { return CharacterName; }
};

}  // namespace game
