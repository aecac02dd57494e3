#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FApp.h"
#include "app/FConfig.h"
#include "app/FPlayerData.h"
#include "core/FCoreServices.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Host.h"
#include "engine/resources/DataFolders.h"
#include "hud/HudFixture.h"
#include "services/relay/FPluginRelay.h"
#include "services/reports/FPageBugReport.h"
#include "support/TempFolder.h"
#include "ui2d/FUtil.h"

namespace hud_tests {

/// A started HUD with its bug-report and keyboard pages, the plugin relay, player data with a stored reporter's
/// name, a persistent-data folder of the test's own, and a desktop host whose opener only writes down what it
/// was asked to open and whose notifications never come due.
class ReportFixture : public HudFixture {
protected:
    void SetUp() override {
        engine::DataFolders::SetPersistentData(mData.Path());
        ui2d::FUtil::SetPersistentDataPathStem({});
        ui2d::FUtil::InstallCoreServices();
        engine::DesktopHost::Settings settings;
        settings.launcher = [this](const std::vector<std::string>& command) {
            opened.push_back(command.back());
            return openerStarts;
        };
        // Notifications wait on a clock that never moves: none reaches the desktop's service.
        settings.notifications.clock = [] { return engine::DesktopNotifications::TimePoint{}; };
        engine::Host::Set(std::make_unique<engine::DesktopHost>(settings));
        HudFixture::SetUp();
        game::FPluginRelay::Init();
        game::FApp::PlayerData = std::make_unique<game::FPlayerData>();
        game::FApp::PlayerData->BugReportName.clear();
        Platform().typed.clear();
    }
    void TearDown() override {
        game::FApp::PlayerData.reset();
        game::FPluginRelay::Reset();
        game::FConfig::ResetDefaults();
        HudFixture::TearDown();
        engine::Host::Set(nullptr);
        core::FCoreServices::PersistentDataPath = nullptr;
        core::FCoreServices::LoadXmlAsset = nullptr;
        engine::DataFolders::Reset();
        ui2d::FUtil::SetPersistentDataPathStem({});
    }

    game::FPageBugReport& BugPage() { return *Hud().PageBugReport; }
    /// Pushes the page as the bug buttons do and lets it scale in.
    void OpenBugPage() {
        game::FPluginRelay::ReportBug();
        StepInterface(20);
    }
    /// One frame in which the platform reports this typed text (and Tab, with or without Shift).
    void Type(std::u16string text, bool tab = false, bool shift = false) {
        Platform().typed = std::move(text);
        Platform().tab = tab;
        Platform().shift = shift;
        StepInterface();
        Platform().typed.clear();
        Platform().tab = false;
        Platform().shift = false;
    }
    void Tab(bool forward = true) { Type(u"", true, !forward); }
    /// The node's centre on the stage; its extents are in its parent's frame.
    static engine::Vector2 CentreOf(ui2d::FNode& node) {
        const engine::Rect box = node.Extents();
        return node.Parent()->LocalToGlobal({box.x + box.width / 2.0f, box.y + box.height / 2.0f});
    }
    /// Files of the persistent folder whose names start so.
    std::vector<std::filesystem::path> Files(const std::string& start) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(mData.Path()))
            if (entry.path().filename().string().starts_with(start)) found.push_back(entry.path());
        return found;
    }
    bool MarkedForSave() const { return game::FApp::PlayerData->NeedSave; }

    testing_support::TempFolder mData{"persistent"};
    std::vector<std::string> opened;
    /// Whether the desktop's openers are there to be started.
    bool openerStarts = true;
};

}  // namespace hud_tests
