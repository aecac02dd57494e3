/*
 * Follows FApp's assert and crash reports from the comments prompt to the archive on disk and the
 * command that opens the forum or a mail. The fixture replaces both outer ends with recorders: the
 * prompt hook answers from answerName and confirm, and the launcher stores each command without
 * running it. A test sets the answers, loads player data if it needs any, sends a report, and
 * compares the records with the files in the persistent folder. The last two tests call the file
 * collection and the text layout directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "PlayerProgressFixture.h"
#include "app/FApp.h"
#include "app/FConfig.h"
#include "app/FPlayerData.h"
#include "core/FAssert.h"
#include "core/FKeychainHooks.h"
#include "engine/platform/DesktopHost.h"
#include "ui2d/FUtil.h"

namespace {

using game::FApp;
using game::FConfig;

/// The shell's reports with a persistent folder of the test's own, a comments prompt that answers as the test
/// says and writes down what it was offered, and a desktop host whose opener only notes the address.
class FAppReportsTest : public testing_support::PlayerProgressFixture {
protected:
    void SetUp() override {
        PlayerProgressFixture::SetUp();
        ui2d::FUtil::SetPersistentDataPathStem({});
        // Points the core's hook at the same folder that Files() searches, so what is written
        // through it is found there.
        core::FCoreServices::PersistentDataPath = [] { return ui2d::FUtil::PersistentDataPath(); };
        engine::DesktopHost::Settings settings;
        settings.launcher = [this](const std::vector<std::string>& command) {
            // The target is the last argument, so opened holds just the address while launched
            // keeps the whole command line.
            opened.push_back(command.back());
            launched.push_back(command);
            return true;
        };
        engine::Host::Set(std::make_unique<engine::DesktopHost>(settings));
        core::FAssert::ShowCommentsDialogHandler = [this](std::string_view title, std::string_view defaultName,
                                                          bool canCancel, std::string& name, std::string& comments) {
            offered.push_back(std::string(title) + "|" + std::string(defaultName) + "|" + (canCancel ? "1" : "0"));
            // Filled in even when confirm is false, so a caller that ignored the returned value
            // would store "Bo", and the test of the declined prompt would notice.
            name = answerName;
            comments = "it stalled";
            return confirm;
        };
    }
    void TearDown() override {
        // The prompt hook and the host's launcher both capture this fixture, so they are dropped
        // before it is destroyed.
        core::FAssert::ShowCommentsDialogHandler = nullptr;
        FApp::PlayerData.reset();
        FConfig::ResetDefaults();
        engine::Host::Set(nullptr);
        core::FKeychainHooks::Reset();
        PlayerProgressFixture::TearDown();
    }
    void LoadPlayerData(const std::string& storedName) {
        FApp::PlayerData = std::make_unique<game::FPlayerData>();
        FApp::PlayerData->ProfileId = "profile1";
        FApp::PlayerData->PreLoad(false, true);
        FApp::PlayerData->Load(true);
        ASSERT_TRUE(FApp::PlayerData->HasLoaded);
        FApp::PlayerData->BugReportName = storedName;
        // Cleared last, so that a set flag later on can only come from sending the report.
        FApp::PlayerData->NeedSave = false;
    }
    std::filesystem::path Persistent() const { return ui2d::FUtil::PersistentDataPath(); }
    // Matches the start of the file name in the top folder only and returns full paths. The order
    // is whatever the directory gives, so tests rely on counts or on a single match.
    std::vector<std::string> Files(const std::string& start) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(Persistent()))
            if (entry.path().filename().string().starts_with(start)) found.push_back(entry.path().string());
        return found;
    }

    std::vector<std::string> offered;
    std::vector<std::string> opened;
    std::vector<std::vector<std::string>> launched;
    std::string answerName = "Bo";
    bool confirm = true;
};

TEST_F(FAppReportsTest, WithoutPlayerDataThePromptOffersNoNameAndNoExportIsWritten) {
    // The last argument chooses between the two kinds: false gives the "Assert" title and
    // AssertReport- archive, true the "Crash" title and CrashReport- archive.
    FApp::SendAssertExceptionReport("Index out of range", "at Lamp.Light()", false);
    // Recorded as title, default name and the cancel flag, parted by bars: here the name is empty
    // and the prompt cannot be cancelled.
    EXPECT_EQ(offered, std::vector<std::string>{"Assert -- Additional Info||0"});
    EXPECT_TRUE(Files("PlayerData_export").empty());
    // The forum is the default: the archive is written and no mail prepared.
    EXPECT_EQ(Files("AssertReport-").size(), 1u);
    EXPECT_TRUE(Files("CrashReport-").empty());
    EXPECT_EQ(opened, std::vector<std::string>{FConfig::BugReportForumURL});
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].front(), "xdg-open");
}

TEST_F(FAppReportsTest, ACrashMailsItsArchiveAndRemembersTheName) {
    LoadPlayerData("Ann");
    FConfig::BugButtonOpensForum = false;
    FApp::SendAssertExceptionReport("Null lamp", "at Harbour.Update()", true);
    EXPECT_EQ(offered, std::vector<std::string>{"Crash -- Additional Info|Ann|0"});
    // The prompt was offered the stored "Ann" and answered "Bo"; the answer replaces the stored
    // name and marks the player data for saving.
    EXPECT_EQ(FApp::PlayerData->BugReportName, "Bo");
    EXPECT_TRUE(FApp::PlayerData->NeedSave);
    const auto archives = Files("CrashReport-");
    ASSERT_EQ(archives.size(), 1u);
    const auto exports = Files("PlayerData_export");
    EXPECT_EQ(std::count_if(exports.begin(), exports.end(), [](const std::string& f) { return f.ends_with(".xml"); }),
              1);
    // The desktop's mail composer, addressed to the bug-report address, with the archive as its one attachment.
    ASSERT_EQ(launched.size(), 1u);
    const std::vector<std::string>& mail = launched[0];
    EXPECT_EQ(mail.front(), "xdg-email");
    EXPECT_EQ(mail.back(), FConfig::BugReportEmail);
    const auto subject = std::find(mail.begin(), mail.end(), "--subject");
    // Must stop the test on failure, because the next line reads the argument after the flag.
    ASSERT_NE(subject, mail.end());
    EXPECT_TRUE(subject[1].starts_with("Quill Crash Report -- Map: <none> version: ")) << subject[1];
    EXPECT_EQ(std::count(mail.begin(), mail.end(), "--attach"), 1);
    // Counted from the end: the address is last, and the attachment stands just before it.
    EXPECT_EQ(mail.end()[-2], archives[0]);
}

TEST_F(FAppReportsTest, ADeclinedPromptWritesNothing) {
    LoadPlayerData("Ann");
    confirm = false;
    FApp::SendAssertExceptionReport("x", "y", false);
    EXPECT_TRUE(Files("AssertReport-").empty());
    EXPECT_TRUE(Files("PlayerData_export").empty());
    EXPECT_EQ(FApp::PlayerData->BugReportName, "Ann");
    EXPECT_FALSE(FApp::PlayerData->NeedSave);
}

TEST_F(FAppReportsTest, TheDefaultFilesEndWithTheThreeNewestRecordings) {
    LoadPlayerData("Ann");
    const std::filesystem::path folder = FApp::SavegamePath();
    std::filesystem::create_directories(folder);
    const auto now = std::filesystem::file_time_type::clock::now();
    const std::vector<std::string> names = {"a_AutoRecord1", "b_AutoRecord2", "c_AutoRecord3", "d_AutoRecord4",
                                            "e_AutoRecord5"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string path = FApp::GetFullRecordGamePath(names[i]);
        std::ofstream(path) << "record";
        // Written in the order b, d, a, e, c: c is the newest.
        constexpr int cAge[] = {3, 5, 1, 4, 2};
        // The times are set by hand because the files are created almost at once. With ages of 3,
        // 5, 1, 4 and 2 minutes for a to e, the newest three are c, e and a; b and d drop out. A
        // choice by name would give a different set.
        std::filesystem::last_write_time(path, now - std::chrono::minutes(cAge[i]));
    }
    // These two decoys keep their time of writing and so are newer than the five recordings. They
    // would take places among the three if the name or the kind of file were not checked.
    std::ofstream(folder / "f_Manual.QuillRecord") << "not automatic";
    std::ofstream(FApp::GetFullSavegamePath("g_AutoRecord6")) << "a save, not a recording";

    std::vector<std::string> files;
    FApp::AddDefaultBugReportFiles(files);
    // Five entries are read from the end: the user configuration, the player data export, then the
    // three recordings. The check keeps those indexes from running below zero.
    ASSERT_GE(files.size(), 5u);
    const std::vector<std::string> newest(files.end() - 3, files.end());
    EXPECT_EQ(newest, (std::vector<std::string>{FApp::GetFullRecordGamePath("c_AutoRecord3"),
                                                FApp::GetFullRecordGamePath("e_AutoRecord5"),
                                                FApp::GetFullRecordGamePath("a_AutoRecord1")}));
    const std::string exportPath = files[files.size() - 4];
    EXPECT_TRUE(std::filesystem::path(exportPath).filename().string().starts_with("PlayerData_export"));
    EXPECT_TRUE(std::filesystem::is_regular_file(exportPath));
    EXPECT_EQ(files[files.size() - 5], FApp::UserConfigFilename());
}

TEST_F(FAppReportsTest, TheMailTextFollowsItsLayout) {
    // The line of dashes stands twice, once between the comments and the message and once after
    // the stack.
    const std::string rule(55, '-');
    EXPECT_EQ(FApp::AssertExceptionReportBody("Bo", "it stalled", "Null lamp", "at A\nat B"),
              "From: Bo\n\nComments:\n\nit stalled\n\n" + rule + "\n\nNull lamp\n\nat A\nat B\n" + rule + "\n\n");
    EXPECT_TRUE(FApp::AssertExceptionReportTitle(false).starts_with("Quill Assert Report -- Map: <none> version: "));
    EXPECT_TRUE(FApp::AssertExceptionReportTitle(true).starts_with("Quill Crash Report -- "));
}

}  // namespace
