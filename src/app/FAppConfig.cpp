// The configuration texts and the start-up commands.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/FApp.h"
#include "core/FConfigSystem.h"
#include "core/FConsoleCore.h"
#include "core/FCoreServices.h"
#include "core/FLog.h"
#include "engine/resources/DataFolders.h"
#include "ui2d/FUtil.h"

namespace game {
namespace {

// Feeds configuration texts to the config system and command texts to the console, taking them
// from packaged assets and from plain files on disk. ParseConfigs handles the packaged text first,
// then the server file outside the editor, then the user's file, and hands each to the same
// ProcessString. The file helper returns nullopt for whatever is not a readable regular file, so a
// missing text is skipped and the remaining ones still run.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Repeats the checks of ReadWholeFile to find the one that failed. errno is read straight after
// the failed open, before another call can overwrite it; "unknown" means the file opened this
// time.
std::string ReadFailure(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return error ? error.message() : "not a file";
    std::ifstream file(path, std::ios::binary);
    return file ? "unknown" : std::strerror(errno);
}

}  // namespace

std::string FApp::UserConfigFilename() {
    return core::FCoreServices::GetPersistentDataPath() + "/UserConfig.txt";
}

std::string FApp::UserCommandsFilename() {
    return core::FCoreServices::GetPersistentDataPath() + "/UserCommands.txt";
}

std::string FApp::ServerConfigFilename() {
    return (engine::DataFolders::ReadOnlyData() / "ServerConfig.txt").string();
}

void FApp::ParseConfigs() {
    if (const auto packaged = ui2d::FUtil::LoadTextAsset("GameConfig")) core::FConfigSystem::ProcessString(*packaged);

    if (InEditor)
        core::FLog::KilnLog("Not parsing ServerConfig.txt because this is the editor");
    else
        ParseServerConfig();

    ParseLocalUserConfig();
}

void FApp::ParseServerConfig() {
    const std::string serverPath = ServerConfigFilename();
    std::optional<std::string> server;
    if (std::filesystem::exists(serverPath)) {
        core::FLog::KilnLog("Parsing config file: " + serverPath);
        server = ReadWholeFile(serverPath);
        // There but unreadable (a folder of that name, no permission): said as such before the usual line.
        if (!server) core::FLog::KilnLog("Error reading ServerConfig: " + ReadFailure(serverPath));
    }
    // Tests the optional, not the text: an empty file still goes to ProcessString, and only a file
    // that gave no text at all is logged here.
    if (server)
        core::FConfigSystem::ProcessString(*server);
    else
        core::FLog::KilnLog("Config file did not exist: " + serverPath);
}

void FApp::ParseLocalUserConfig() {
    const std::string path = UserConfigFilename();
    core::FLog::KilnLog("User config location: " + path);
    if (const auto text = ReadWholeFile(path)) core::FConfigSystem::ProcessString(*text);
}

void FApp::ExecuteStartupCommands() {
    if (const auto packaged = ui2d::FUtil::LoadTextAsset("GameCommands")) core::FConsoleCore::Execute(*packaged, false);
    // A missing command file is normal and logs nothing.
    if (const auto user = ReadWholeFile(UserCommandsFilename())) core::FConsoleCore::Execute(*user, false);
}

}  // namespace game
