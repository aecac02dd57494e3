#include "app/FDamagedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/LaidOutAssets.h"

#include "engine/platform/Application.h"
#include "engine/platform/MessageBox.h"
#include "support/EngineFixture.h"
#include "support/FLogCapture.h"
#include "support/GameProgram.h"
#include "support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

/// Game time in which a start that cannot go on must have said so: the profile change ends well within it.
constexpr float cMostSeconds = 20.0f;

/// The shipped program on a copy of its assets with one file damaged.
class FDamagedFileTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fs::copy(content_tests::LaidOutAssets(), mAssets.Path(), fs::copy_options::recursive);
        engine::MessageBox::SetShower([this](const std::string& title, const std::string& text) {
            mTitle = title;
            mMessage = text;
        });
    }
    void TearDown() override {
        engine::MessageBox::SetShower(nullptr);
        EngineFixture::TearDown();
    }
    /// Starts the program and steps until it ends or the time is up; whether it asked to end.
    bool StartUntilItEnds() {
        testing_support::GameProgram game(mAssets.Path(), mData.Path());
        if (!game.FirstSceneLoaded()) return engine::Application::QuitRequested();
        return game.StepUntil([] { return engine::Application::QuitRequested(); }, cMostSeconds);
    }

    testing_support::TempFolder mAssets{"assets"};
    testing_support::TempFolder mData{"player"};
    std::string mTitle;
    std::string mMessage;
};

TEST_F(FDamagedFileTest, WithoutTheHudOrTheFirstSceneThePlayerIsToldWhichFileAndWhyAndTheGameEnds) {
    // What each damage is said to be: a cut file is the parser's own message.
    const struct {
        const char* file;
        int keptHalves;  // -1: the file is removed; 0: emptied; 1: cut in half
        const char* why;
    } cases[] = {
        {"Prefabs/HUD.json", -1, "Prefabs/HUD.json is missing"},
        {"Prefabs/HUD.json", 0, "Prefabs/HUD.json is empty"},
        {"Prefabs/HUD.json", 1, "Prefabs/HUD.json cannot be read: [json.exception.parse_error"},
        {"Data/PrefabPool.xml", -1, "Data/PrefabPool.xml is missing"},
        {"Data/PrefabPool.xml", 1, "Data/PrefabPool.xml cannot be read: "},
        {"Scenes/Start.json", 1, "Scenes/Start.json cannot be read: [json.exception.parse_error"},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.why);
        const fs::path file = mAssets.Path() / damage.file;
        if (damage.keptHalves < 0)
            fs::remove(file);
        else
            fs::resize_file(file, fs::file_size(file) * damage.keptHalves / 2);
        mMessage.clear();
        testing_support::FLogCapture log;
        EXPECT_TRUE(StartUntilItEnds()) << "the loading screen stayed up";
        EXPECT_EQ(engine::Application::ExitCode(), FDamagedFile::cExitCode) << "a refusal is no clean end";
        EXPECT_EQ(mTitle, FDamagedFile::cBoxTitle);
        EXPECT_NE(mMessage.find(damage.why), std::string::npos) << mMessage;
        EXPECT_TRUE(log.Contains(damage.why)) << "the log says what the player is told";
        fs::copy_file(content_tests::LaidOutAssets() / damage.file, file, fs::copy_options::overwrite_existing);
    }
}

}  // namespace
}  // namespace game
