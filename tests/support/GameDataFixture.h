#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "app/FPlayerStats.h"
#include "core/FConfigCore.h"
#include "core/FXmlElementExtensions.h"
#include "data/FDataText.h"
#include "data/FDialogueManager.h"
#include "data/FLootTableManager.h"
#include "data/FPlayerStatsRequirement.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoQuestManager.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWeaponManager.h"
#include "data/FRequirementKinds.h"
#include "data/FResourceManager.h"
#include "data/FTagManager.h"
#include "data/FTilesetManager.h"
#include "data/FWorldManager.h"
#include "support/DataFoldersFixture.h"

namespace testing_support {

/// A player-state condition for tests: Type="Flag" passes while the test's statistics hold the flag its Flag
/// attribute names.
class FTestFlagRequirement final : public game::FPlayerStatsRequirement {
public:
    std::string Flag;
    std::string Character;

    bool LoadXml(const core::FXmlElement& root) override {
        FPlayerStatsRequirement::LoadXml(root);
        Flag = core::FXmlElementExtensions::GetAttrib(root, "Flag", "");
        Character = core::FXmlElementExtensions::GetAttrib(root, "Character", "");
        return true;
    }
    math::EvaluateReturnCode EvaluateCore(const game::FPlayerStats& stats) const override;
    std::string RequiredCharacter() const override { return Character; }
};

/// Statistics held as plain values. They make the game's condition kinds and the test ones: "Flag" (above),
/// "Broken" (fails to load) and "Foreign" (a condition of the generic kind, which is no player-state condition).
/// Quest completion follows the rule of the real statistics: not completed, held when it must be, and the quest's
/// own conditions.
class FTestPlayerStats final : public game::FPlayerStats {
public:
    std::set<std::string> Flags;
    std::set<int> CurrentQuests;
    std::set<int> CompletedQuests;
    std::vector<std::string> CollectibleNames;
    std::string Character;
    /// Integer properties by name; TextProperties names the properties of other types.
    std::map<std::string, int, std::less<>> Integers;
    std::set<std::string, std::less<>> TextProperties;
    std::vector<std::string> Indices;

    std::unique_ptr<math::FRequirement<game::FPlayerStats>> AllocateRequirementForXmlElement(
        const core::FXmlElement& element) override {
        const std::string type = core::FXmlElementExtensions::GetAttrib(element, "Type", "");
        if (type == "Flag") return std::make_unique<FTestFlagRequirement>();
        if (type == "Broken") return std::make_unique<Broken>();
        if (type == "Foreign") return std::make_unique<math::FRequirement<game::FPlayerStats>>();
        return game::FRequirementKinds::Allocate(element);
    }
    bool HasQuest(int dbid) const override { return CurrentQuests.contains(dbid); }
    bool CanStartQuest(int dbid) const override {
        return !CurrentQuests.contains(dbid) && !CompletedQuests.contains(dbid);
    }
    bool CanCompleteQuest(int dbid, bool mustHaveQuest) const override {
        if (CompletedQuests.contains(dbid) || (mustHaveQuest && !CurrentQuests.contains(dbid))) return false;
        const auto* quests = game::FApp::ProtoQuestManager.get();
        const game::FProtoQuest* quest = quests ? quests->GetProtoQuestByDBID(dbid) : nullptr;
        return quest && quest->CheckRequirements();
    }
    bool HasCollectible(int dbid) const override {
        const auto* collectibles = game::FApp::ProtoCollectibleManager.get();
        const game::FProtoCollectible* collectible =
            collectibles ? collectibles->GetProtoCollectibleByDBID(dbid) : nullptr;
        return collectible && std::find(CollectibleNames.begin(), CollectibleNames.end(), collectible->Name()) !=
                                  CollectibleNames.end();
    }
    const std::vector<std::string>& Collectibles() const override { return CollectibleNames; }
    std::string CurrentCharacter() const override { return Character; }
    const std::vector<std::string>& DialogueIndices() const override { return Indices; }
    void SetDialogueIndices(std::vector<std::string> indices) override { Indices = std::move(indices); }
    PropertyValue GetProperty(std::string_view name) const override {
        if (const auto found = Integers.find(name); found != Integers.end()) return {true, found->second};
        if (TextProperties.contains(name)) return {true, std::nullopt};
        return {};
    }

private:
    class Broken final : public game::FPlayerStatsRequirement {
    public:
        bool LoadXml(const core::FXmlElement&) override { return false; }
    };
};

inline math::EvaluateReturnCode FTestFlagRequirement::EvaluateCore(const game::FPlayerStats& stats) const {
    const auto& flags = static_cast<const FTestPlayerStats&>(stats).Flags;
    return flags.contains(Flag) ? math::EvaluateReturnCode::True : math::EvaluateReturnCode::False;
}

/// A test of the game data: its own assets folder, a fresh tag registry and condition kinds, test player
/// statistics as FApp::PlayerStats, every log line captured, and every application table emptied afterwards.
class GameDataFixture : public DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        // Every application log line then reaches the captured engine log.
        core::FConfigCore::ForceKilnLog(true);
        game::FTagManager::Reset();
        game::FTagManager::Init();
        game::FRequirementKinds::RegisterDataKinds();
        auto stats = std::make_unique<FTestPlayerStats>();
        Stats = stats.get();
        game::FApp::PlayerStats = std::move(stats);
    }
    void TearDown() override {
        game::FApp::ProtoUnitManager.reset();
        game::FApp::ProtoWeaponManager.reset();
        game::FApp::ProtoCollectibleManager.reset();
        game::FApp::ProtoQuestManager.reset();
        game::FApp::LootTableManager.reset();
        game::FApp::DialogManager.reset();
        game::FApp::ResourceManager.reset();
        game::FApp::WorldManager.reset();
        game::FTilesetManager::Reset();
        game::FApp::PlayerStats.reset();
        game::FApp::PlayerData.reset();
        game::FTagManager::Reset();
        game::FRequirementKinds::Clear();
        game::FDataText::LookUpQuietly = nullptr;
        core::FConfigCore::ForceKilnLog(false);
        DataFoldersFixture::TearDown();
    }

    /// Writes "Data/<name>.xml" with the given root element's contents.
    void WriteData(std::string_view name, std::string_view body) const {
        WriteAsset("Data/" + std::string(name) + ".xml", "<Root>" + std::string(body) + "</Root>");
    }
    /// Ends the player statistics, as before start-up makes them.
    void DropPlayerStats() {
        Stats = nullptr;
        game::FApp::PlayerStats.reset();
        game::FApp::PlayerData.reset();
    }

    FTestPlayerStats* Stats = nullptr;
};

}  // namespace testing_support
