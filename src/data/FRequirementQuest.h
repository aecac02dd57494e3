#pragma once

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FXmlElementExtensions.h"
#include "data/FPlayerStatsRequirement.h"

namespace game {

/// A condition on one quest, named by its database number: the base of the quest kinds.
class FRequirementQuestBase : public FPlayerStatsRequirement {
public:
    int DBID = -1;

    void Init() override {
        FPlayerStatsRequirement::Init();
        DBID = -1;
    }
    bool LoadXml(const core::FXmlElement& root) override {
        FPlayerStatsRequirement::LoadXml(root);
        core::FXmlElementExtensions::TryGetAttrib(root, "DBID", DBID);
        return true;
    }
    void SaveInternal(core::FBinWriter& writer) const override {
        FPlayerStatsRequirement::SaveInternal(writer);
        writer.Write(static_cast<std::int32_t>(DBID));
    }
    void LoadInternal(core::FBinReader& reader) override {
        FPlayerStatsRequirement::LoadInternal(reader);
        DBID = reader.ReadInt();
    }
};

/// Passes while the player holds the quest.
class FRequirementHasQuest final : public FRequirementQuestBase {
public:
    bool DeepCopy(const math::FRequirementBase& other) override;
    std::unique_ptr<math::FRequirement<FPlayerStats>> CreateDeepCopy() const override;
    math::EvaluateReturnCode EvaluateCore(const FPlayerStats& stats) const override;
};

/// Passes while the quest is neither held nor completed.
class FRequirementCanStartQuest final : public FRequirementQuestBase {
public:
    bool DeepCopy(const math::FRequirementBase& other) override;
    std::unique_ptr<math::FRequirement<FPlayerStats>> CreateDeepCopy() const override;
    math::EvaluateReturnCode EvaluateCore(const FPlayerStats& stats) const override;
};

/// Passes while the quest could be completed now: not yet completed, held when it must be, and its own
/// conditions met. Quests whose conditions ask for each other's completion meet again inside the evaluation;
/// the condition met again answers False there rather than recursing for ever.
class FRequirementCanCompleteQuest final : public FRequirementQuestBase {
public:
    bool MustHaveQuest = true;

    void Init() override;
    bool LoadXml(const core::FXmlElement& root) override;
    bool DeepCopy(const math::FRequirementBase& other) override;
    std::unique_ptr<math::FRequirement<FPlayerStats>> CreateDeepCopy() const override;
    math::EvaluateReturnCode EvaluateCore(const FPlayerStats& stats) const override;
    void SaveInternal(core::FBinWriter& writer) const override;
    void LoadInternal(core::FBinReader& reader) override;
};

}  // namespace game
