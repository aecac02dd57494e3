#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "app/FPlayerStats.h"
#include "core/FCoreServices.h"
#include "core/FCoreUtil.h"
#include "core/FSaveFile.h"
#include "core/FXmlElement.h"
#include "data/FProtoCollectibleManager.h"
#include "hud/HudFixture.h"
#include "menus/pages/FMenuDialogs.h"
#include "services/relay/FPluginRelay.h"
#include "support/TempFolder.h"
#include "text/FLoc.h"

namespace menus_tests {

/// Appends a slot of the type holding the first `held` collectibles, stored as the statistics save it.
inline void AddStoredSlot(game::FPlayerStats& stats, game::FPlayerStats::SaveTypes type, int held) {
    stats.AddSaveSlot(static_cast<int>(type));
    const int slot = static_cast<int>(stats.SavedPlayerStates().size()) - 1;
    const int current = stats.CurrentSaveSlot();
    stats.SwitchSaveSlot(slot);
    for (int i = 0; i < held; ++i) stats.CurrentPlayerState()->Collectibles.push_back("C" + std::to_string(i));
    stats.SavePlayerState(nullptr, false);
    stats.SwitchSaveSlot(current);
}
/// Writes a player-data file as an earlier run would have: these slots and permanent unlocks.
inline void WritePlayerData(const std::string& filename, const game::FPlayerStats& slots,
                            const std::string& unlocks = "") {
    core::FXmlElement document = core::FXmlElement::NewDocument();
    pugi::xml_node root = document.Document().append_child("MeridianSave");
    root.append_attribute("Version") = game::FPlayerData::CurrentVersion;
    root.append_child("SavedState").text() = slots.Serialize().c_str();
    root.append_child("PermanentUnlocks").text() = unlocks.c_str();
    std::ostringstream text;
    document.Document().save(text);
    core::FSaveFile(filename, true, true, false, true, true).Save(text.str(), true);
}

/// The dialogs the menus asked for, answered by the test: nothing is shown, each request is kept.
struct AskedDialogs {
    std::vector<game::FMenuDialogs::OkRequest> notices;
    std::vector<game::FMenuDialogs::YesNoRequest> questions;

    void Install() {
        game::FMenuDialogs::OpenOkDialogHook = [this](game::FMenuDialogs::OkRequest request) -> game::FUIPage* {
            notices.push_back(std::move(request));
            return nullptr;
        };
        game::FMenuDialogs::OpenYesNoDialogHook = [this](game::FMenuDialogs::YesNoRequest request) -> game::FUIPage* {
            questions.push_back(std::move(request));
            return nullptr;
        };
    }
    /// The last question, answered with its first button, its second or the Return key.
    void AnswerFirst() const { Run(questions.back().press0); }
    void AnswerSecond() const { Run(questions.back().press1); }
    void AnswerReturn() const { Run(questions.back().returnPress); }

private:
    static void Run(const std::function<void()>& action) {
        if (action) action();
    }
};

/// The HUD with its standing pages over the fake 1334 x 750 driver, with a string table whose texts are their ids,
/// the application's statistics and player data, a player-data folder for other files, the plugin relay for
/// next-frame calls and the dialogs kept for the test to answer.
class MenuPagesFixture : public hud_tests::HudFixture {
protected:
    /// Eight collectibles: each held one is 12.5 % of the way.
    static constexpr int cCollectibles = 8;

    void SetUp() override {
        LoadStrings();
        core::FCoreServices::PersistentDataPath = [folder = mData.Path().string()] { return folder; };
        game::FApp::PlayerStats = std::make_unique<game::FPlayerStats>();
        game::FApp::PlayerStats->Init();
        game::FApp::PlayerData = std::make_unique<game::FPlayerData>();
        // The one-time merge runs only where a test asks for it.
        game::FApp::PlayerData->HasCheckedForLostSaves = true;
        game::FApp::ProtoCollectibleManager = std::make_unique<game::FProtoCollectibleManager>();
        std::string collectibles = "<ProtoCollectibles>";
        for (int i = 0; i < cCollectibles; ++i)
            collectibles +=
                "<ProtoCollectible Name=\"C" + std::to_string(i) + "\" DBID=\"" + std::to_string(i) + "\"/>";
        game::FApp::ProtoCollectibleManager->LoadXml(
            core::FCoreUtil::LoadXmlString(collectibles + "</ProtoCollectibles>"));
        HudFixture::SetUp();
        game::FPluginRelay::Init();
        dialogs.Install();
    }
    void TearDown() override {
        game::FMenuDialogs::Reset();
        game::FPluginRelay::Reset();
        game::FApp::PlayerStats.reset();
        game::FApp::PlayerData.reset();
        game::FApp::SoundManager.reset();
        game::FApp::ProtoCollectibleManager.reset();
        HudFixture::TearDown();
        core::FCoreServices::PersistentDataPath = nullptr;
        text::FLoc::Reset();
    }

    game::FPlayerStats& Stats() { return *game::FApp::PlayerStats; }

    /// Pushes the page as the menus do and lets its box arrive.
    void Open(game::FUIPage* page) {
        Hud().PushPage(page, true, false);
        StepInterface(20);
    }
    /// A tap in the middle of a laid-out node, as the player would make it.
    void TapOn(ui2d::FNode& node) { Tap(node.LocalToStage({0.0f, 0.0f})); }
    static void AddSlot(game::FPlayerStats& stats, game::FPlayerStats::SaveTypes type, int held) {
        AddStoredSlot(stats, type, held);
    }
    static void WritePlayerDataFile(const std::string& filename, const game::FPlayerStats& slots,
                                    const std::string& unlocks = "") {
        WritePlayerData(filename, slots, unlocks);
    }

    AskedDialogs dialogs;

private:
    static void LoadStrings() {
        std::string table = "<Strings>";
        for (const char* id : {"StartButton",
                               "TheGame",
                               "CopyrightInfo",
                               "SaveOutOfDate.Title",
                               "SaveOutOfDate.Details",
                               "SaveRecovery.Prompt.Title",
                               "SaveRecovery.Prompt.Desc",
                               "SelectGameMode.Title",
                               "SelectGameMode.Reset",
                               "NormalButton",
                               "ClassicButton",
                               "SelectGameMode.Normal.Details",
                               "SelectGameMode.Classic.Details",
                               "SelectSave",
                               "NewSaveSlotButton",
                               "SaveType.Title",
                               "SaveType.Details",
                               "SaveRecovery.Title",
                               "SaveRecovery.Warning",
                               "Options",
                               "AboutButton",
                               "SoundFXButtonOn",
                               "SoundFXButtonOff",
                               "MusicButtonOn",
                               "MusicButtonOff",
                               "ResetSaveButton",
                               "ResetSave.Title",
                               "ResetSave.Details",
                               "YesButton",
                               "NoButton"})
            table += std::string("<String name='") + id + "'>" + id + "</String>";
        table += "<String name='TimeSpentFormatSingleLine'>Time {0}</String>";
        table += "<String name='PercentCompleteFormatSingleLine'>{0:0.0}% done</String>";
        table += "<String name='PercentCompleteFormat'>{0:0.0}% done</String>";
        core::FXmlElement strings = core::FCoreUtil::LoadXmlString(table + "</Strings>");
        text::FLoc::LoadStringsXml(strings);
    }

    testing_support::TempFolder mData{"menus"};
};

}  // namespace menus_tests
