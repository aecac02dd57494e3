/*
 * Writes small config and command files into the test's folders, has FApp read them, and checks
 * the static FConfig values and the log lines that result. The packaged asset, the server's file
 * and the user's file can all set the same option, and the user's file has the last word. Options
 * are process-wide values, so a second read acts on top of what the first one left. The last test
 * does the same for start-up commands, with a console table of its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/FConsoleCore.h"
#include "engine/resources/DataFolders.h"
#include "support/ShellFixture.h"

namespace game {
namespace {

class FConfigTest : public testing_support::ShellFixture {
protected:
    static void WriteFile(const std::string& path, std::string_view text) {
        // An ofstream does not create folders: without this the open would fail quietly and the
        // test would read no file.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }
};

TEST_F(FConfigTest, TheUsersFileOverridesTheServerAndPackagedOnes) {
    WriteAsset("GameConfig.txt", "GameServerPort=1\nColorBlindFPSGraph\nPlayerColor0=000000\n");
    // A bare name turns a switch on and a leading minus turns it off, as the checks on
    // ColorBlindFPSGraph and BugButtonOpensForum show.
    WriteFile(FApp::ServerConfigFilename(), "GameServerPort=2\n-BugButtonOpensForum\n");
    // The port is 1, 2 and 3 in the three sources and must end as 3, while options named in one
    // source alone keep that source's value.
    WriteFile(FApp::UserConfigFilename(), "// the player's own\nGameServerPort=3\nConsoleHeight=0.5\n");
    FApp::ParseConfigs();

    EXPECT_EQ(FConfig::GameServerPort, 3);
    EXPECT_TRUE(FConfig::ColorBlindFPSGraph);
    EXPECT_FALSE(FConfig::BugButtonOpensForum);
    EXPECT_EQ(FConfig::PlayerColor0, "000000");
    EXPECT_FLOAT_EQ(FConfig::ConsoleHeight(), 0.5f);
    EXPECT_EQ(mLog->CountContaining("Parsing config file: " + FApp::ServerConfigFilename()), 1u);
}

TEST_F(FConfigTest, MissingSourcesAreSkippedWithTheirLines) {
    FApp::ParseConfigs();
    EXPECT_EQ(mLog->CountContaining("Config file did not exist: " + FApp::ServerConfigFilename()), 1u);
    EXPECT_EQ(mLog->CountContaining("User config location: " + FApp::UserConfigFilename()), 1u);
    EXPECT_EQ(FConfig::GameServerPort, 4895);
}

TEST_F(FConfigTest, TheServerFileIsSkippedInTheEditorAndAnUnreadableOneIsSaidToBe) {
    WriteFile(FApp::ServerConfigFilename(), "GameServerPort=2\n");
    FApp::InEditor = true;
    FApp::ParseConfigs();
    // InEditor is shared static state; it goes back here because the second half needs the
    // server's file to be tried again.
    FApp::InEditor = false;
    EXPECT_EQ(FConfig::GameServerPort, 4895);
    EXPECT_EQ(mLog->CountContaining("Not parsing ServerConfig.txt because this is the editor"), 1u);
    EXPECT_EQ(mLog->CountContaining("Parsing config file"), 0u);

    // A folder where the file should be.
    std::filesystem::remove(FApp::ServerConfigFilename());
    // The plain file has to be removed first, since a folder cannot be created under a name that a
    // file holds.
    std::filesystem::create_directories(FApp::ServerConfigFilename());
    FApp::ParseConfigs();
    EXPECT_EQ(mLog->CountContaining("Error reading ServerConfig: "), 1u);
    // The log spans both parses, so a count of one covers them together.
    EXPECT_EQ(mLog->CountContaining("Config file did not exist: " + FApp::ServerConfigFilename()), 1u);
    EXPECT_EQ(FConfig::GameServerPort, 4895);
}

TEST_F(FConfigTest, ReadingAgainKeepsWhatASourceNoLongerNames) {
    WriteFile(FApp::UserConfigFilename(), "KillCam=true\n");
    FApp::ParseConfigs();
    // The new file names no option, so KillCam can stay true only if reading again does not reset
    // options to their defaults.
    WriteFile(FApp::UserConfigFilename(), "\n");
    FApp::ConfigSaved();
    EXPECT_TRUE(FConfig::KillCam);
}

TEST_F(FConfigTest, TheAntialiasPropertyAndItsFieldAreOneValue) {
    // Each spelling is written through one name and read through the other, which fails if the two
    // have separate storage.
    core::FConfigSystem::ProcessString("mAntialias=2");
    EXPECT_EQ(FConfig::Antialias(), 2);
    core::FConfigSystem::ProcessString("Antialias=4");
    EXPECT_EQ(FConfig::mAntialias, 4);
    EXPECT_EQ(core::FConfigSystem::GetValue<bool>("DynamicFonts"), true);
}

/// Start-up commands from a table of one statement that records its calls.
std::vector<std::string> gCommandsRun;
void Record(std::string text) {
    gCommandsRun.push_back(std::move(text));
}

TEST_F(FConfigTest, StartupCommandsRunThePackagedOnesThenTheUsers) {
    // Record is a plain function and can capture nothing, so its calls go to a global list that
    // must be emptied first.
    gCommandsRun.clear();
    core::FConsoleCore::Reset();
    core::FConsoleCore::CreateHistory();
    core::FConsoleCore::AddMethods({core::FConsoleCommandEntry::Make("Test", "record", "records its text", &Record,
                                                                     {core::FConsoleParameter::Required("text")})});
    WriteAsset("GameCommands.txt", "record(\"packaged\")");
    FApp::ExecuteStartupCommands();
    EXPECT_EQ(gCommandsRun, std::vector<std::string>{"packaged"});

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // commands run. The second run repeats the packaged command and then adds the user's, which
    // also shows that an argument works without quotes.
    std::ofstream(FApp::UserCommandsFilename()) << "record(users)";
    FApp::ExecuteStartupCommands();
    EXPECT_EQ(gCommandsRun, (std::vector<std::string>{"packaged", "packaged", "users"}));
    EXPECT_EQ(core::FConsoleCore::History()->Count(), 0);
    // Takes the one-command table away again, so that later tests do not find it.
    core::FConsoleCore::Reset();
}

}  // namespace
}  // namespace game
