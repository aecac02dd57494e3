// Meridian: options, first scene, main loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/FApp.h"
#include "app/FBootstrap.h"
#include "engine/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/Options.h"
#include "engine/resources/DataFolders.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Preferences.h"
#include "engine/resources/Resources.h"

namespace {

constexpr int cExitBadOption = 2;
constexpr int cExitCannotStart = 1;

int Fail(int code, const std::string& line) {
    std::fprintf(stderr, "meridian: %s\n", line.c_str());
    return code;
}

/// Points the engine at the folders it reads and writes; false with one line when the assets are not there.
bool SetUpFolders(const engine::Options& options, std::string* problem) {
    const auto assets = options.assetsDir.empty() ? engine::Resources::DefaultAssetsFolder() : options.assetsDir;
    if (!std::filesystem::is_directory(assets)) {
        *problem = "no assets folder at " + assets.string() + " (give one with --assets DIR)";
        return false;
    }
    engine::Resources::SetAssetsFolder(assets);
    engine::RegisterEngineLoaders();
    engine::RegisterEngineComponentFactories();
    game::FApp::RegisterComponentFactories();
    if (!options.dataDir.empty()) engine::DataFolders::SetPersistentData(options.dataDir);
    engine::DataFolders::OpenPreferences();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> boxShown = engine::MessageBox::ServeIfAsked(argc, argv)) return *boxShown;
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
    if (!SetUpFolders(*options, &problem)) return Fail(cExitCannotStart, problem);

    engine::DesktopHost::Settings host;
    host.profileId = options->profile;
    host.locale = options->locale;
    engine::Host::Set(std::make_unique<engine::DesktopHost>(std::move(host)));
    engine::Application::Setup setup;
    setup.window = {options->width, options->height, options->fullscreen, false};
    engine::Options::SetCurrent(*options);
    if (!engine::Application::Start(setup, &problem)) return Fail(cExitCannotStart, problem);

    game::FApp::StartupLinks = options->links;
    // The first scene holds the games SDK's provider, the application's marker and the starter with its loading
    // screen; without it the player has been told why.
    if (!game::FBootstrap::LoadFirstScene()) {
        engine::Application::Shutdown();
        return cExitCannotStart;
    }
    const int code = engine::Application::Run();
    game::FApp::Shutdown();
    engine::Preferences::Close();
    // The host's notifications may have a thread of their own: it ends here, not among the statics.
    engine::Host::Set(nullptr);
    return code;
}
