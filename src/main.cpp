// Meridian: options, first scene, main loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Options.h"
#include "engine/resources/Preferences.h"

namespace {

constexpr int cExitBadOption = 2;
constexpr int cExitCannotStart = 1;

int Fail(int code, const std::string& line) {
    std::fprintf(stderr, "meridian: %s\n", line.c_str());
    return code;
}

std::filesystem::path ProgramFolder(const char* argv0) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::absolute(argv0) : self).parent_path();
}

/// Makes the folders the run writes to and finds the ones it reads; false with one line on failure.
bool PrepareFolders(engine::Options& options, const char* argv0, std::string* problem) {
    if (options.assetsDir.empty()) options.assetsDir = ProgramFolder(argv0) / "assets";
    if (!std::filesystem::is_directory(options.assetsDir)) {
        *problem = "no assets folder at " + options.assetsDir.string() + " (give one with --assets DIR)";
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    if (error || !std::filesystem::is_directory(options.dataDir)) {
        *problem = "cannot make the data folder " + options.dataDir.string() + ": " + error.message();
        return false;
    }
    return true;
}

/// The scene the game starts in: the object that stays for the whole run.
void MakeFirstScene() {
    engine::GameObject::Create("Main")->DontDestroyOnLoad();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::string problem;
    auto options = engine::Options::Parse(
        arguments, [](const char* name) { return std::getenv(name); }, &problem);
    if (!options) return Fail(cExitBadOption, problem);
    if (options->help) {
        std::fputs(engine::Options::HelpText().c_str(), stdout);
        return EXIT_SUCCESS;
    }
    if (options->version) {
        std::printf("Meridian %s\n", MERIDIAN_VERSION);
        return EXIT_SUCCESS;
    }
    if (!PrepareFolders(*options, argv[0], &problem)) return Fail(cExitCannotStart, problem);

    engine::Preferences::Open(options->dataDir / "Preferences.json");
    engine::DesktopHost::Settings host;
    host.profileId = options->profile;
    host.locale = options->locale;
    engine::Host::Set(std::make_unique<engine::DesktopHost>(std::move(host)));
    engine::Application::Setup setup;
    setup.window = {options->width, options->height, options->fullscreen, false};
    engine::Options::SetCurrent(*options);
    if (!engine::Application::Start(setup, &problem)) return Fail(cExitCannotStart, problem);

    MakeFirstScene();
    const int code = engine::Application::Run();
    engine::Preferences::Close();
    return code;
}
