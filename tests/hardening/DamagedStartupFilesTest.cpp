// Every file that the start-up and the first world read, in turn missing, empty and cut in half: the program must
// either reach the first world with the damage logged, or refuse, telling the player (a message box, or a notice
// over the title page when it is the world that cannot be made) which file is damaged, and end or go back. A run
// that comes to neither within its frames has hung. The files are those a clean run reads. Each damage is a test
// of its own; a run of all of them takes minutes, so by default a seeded few files are damaged: MERIDIAN_DAMAGED_FILES
// and MERIDIAN_DAMAGED_MEDIA ask for more of the data files and of the pictures and sounds (0: all), and
// MERIDIAN_DAMAGED_ONLY names the files to damage (those whose path holds it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/LaidOutAssets.h"

#include "app/FDamagedFile.h"
#include "engine/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/MessageBox.h"
#include "engine/resources/ReadWatcher.h"
#include "hardening/RunLength.h"
#include "hud/FHUD.h"
#include "hud/FUIPage.h"
#include "menus/pages/FPageOkDialog.h"
#include "support/EngineFixture.h"
#include "support/FLogCapture.h"
#include "support/GameProgram.h"
#include "support/TempFolder.h"
#include "world/FWorld.h"

namespace hardening_tests {
namespace {

namespace fs = std::filesystem;
using testing_support::GameProgram;

/// Data files (the tables, templates, scenes, atlases, fonts, texts and the map) damaged when MERIDIAN_DAMAGED_FILES
/// is not set, and pictures and sounds when MERIDIAN_DAMAGED_MEDIA is not.
constexpr long cDefaultDataFiles = 8;
constexpr long cDefaultMediaFiles = 3;
/// The most game time a run may take to reach the title page, or to refuse.
constexpr float cMostStartSeconds = 40.0f;

enum class Damage { Missing, Empty, Half };

const char* NameOf(Damage damage) {
    switch (damage) {
        case Damage::Missing: return "missing";
        case Damage::Empty: return "empty";
        case Damage::Half: return "cut in half";
    }
    return "";
}

void Apply(Damage damage, const fs::path& file) {
    switch (damage) {
        case Damage::Missing: fs::remove(file); break;
        case Damage::Empty: fs::resize_file(file, 0); break;
        case Damage::Half: fs::resize_file(file, fs::file_size(file) / 2); break;
    }
}

/// Known gaps: one-line texts whose first half is still a value of their kind ("14" of the build number "1436",
/// "0.1" of "0.1.0", "fil" of the branch "files"), so that nothing can tell the cut. The test checks that these,
/// and only these, reach the world unremarked when cut in half.
const std::set<std::string> cCutUnnoticed = {"Data/BuildNumber.txt", "Data/VersionNumber.txt.txt",
                                             "Data/Branch.txt.txt"};

bool IsMedia(const std::string& file) {
    const std::string extension = fs::path(file).extension().string();
    return extension == ".png" || extension == ".jpg" || extension == ".ogg" || extension == ".wav";
}

/// What one run came to.
struct Outcome {
    enum class Kind { Hung, Reached, Refused, BackAtTheTitle } kind = Kind::Hung;
    /// The message box's text, when one was shown.
    std::string message;
};

class DamagedStartupFilesTest : public testing_support::EngineFixture, public testing::WithParamInterface<Damage> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fs::copy(content_tests::LaidOutAssets(), mAssets.Path(), fs::copy_options::recursive);
        engine::MessageBox::SetShower([this](const std::string&, const std::string& text) { mMessage = text; });
    }
    void TearDown() override {
        engine::MessageBox::SetShower(nullptr);
        engine::SetReadWatcher(nullptr);
        EngineFixture::TearDown();
    }

    /// The program from a new player's empty data folder, until it reaches the first world or refuses.
    Outcome Run() {
        mMessage.clear();
        mEngineLines.clear();
        // What the engine says before the application takes its log over (the first scene's loading).
        engine::Log::SetCallback([this](engine::LogLevel, std::string_view message, std::string_view,
                                        const engine::Object*) { mEngineLines.emplace_back(message); });
        testing_support::TempFolder data("player");
        Outcome outcome;
        {
            GameProgram game(mAssets.Path(), data.Path());
            outcome.kind = Drive(game);
        }
        engine::Log::SetCallback(nullptr);
        outcome.message = mMessage;
        return outcome;
    }

    Outcome::Kind Drive(GameProgram& game) {
        const auto refused = [] { return engine::Application::QuitRequested(); };
        if (!game.FirstSceneLoaded()) return refused() ? Outcome::Kind::Refused : Outcome::Kind::Hung;
        const bool titled = game.StepUntil(
            [&] {
                game::FHUD* hud = GameProgram::Hud();
                return refused() || (hud && GameProgram::TopPage() == hud->PageMeridianMainMenu.Get());
            },
            cMostStartSeconds);
        if (refused()) return Outcome::Kind::Refused;
        if (!titled || !game.WaitForTitlePage()) return Outcome::Kind::Hung;
        if (game.PlayFromTitlePage()) return Outcome::Kind::Reached;
        if (refused()) return Outcome::Kind::Refused;
        const game::FUIPage* top = GameProgram::TopPage();
        const bool notice = dynamic_cast<const game::FPageOkDialog*>(top) &&
                            GameProgram::Hud()->PageOpen(GameProgram::Hud()->PageMeridianMainMenu.Get());
        return notice ? Outcome::Kind::BackAtTheTitle : Outcome::Kind::Hung;
    }

    /// Whether anything the run logged names the file (by its path, or by its path without extension as the
    /// game's loaders ask for it).
    bool Logged(const std::string& file, const testing_support::FLogCapture& log) const {
        const std::string stem = (fs::path(file).parent_path() / fs::path(file).stem()).generic_string();
        if (log.Contains(stem)) return true;
        return std::any_of(mEngineLines.begin(), mEngineLines.end(),
                           [&](const std::string& line) { return line.find(stem) != std::string::npos; });
    }

    static std::string LastErrors(const testing_support::FLogCapture& log) {
        constexpr std::size_t cShown = 4;
        const std::vector<std::string> errors = log.Texts("error");
        std::string text;
        for (std::size_t i = errors.size() > cShown ? errors.size() - cShown : 0; i < errors.size(); ++i)
            text += "\n  " + errors[i].substr(0, 300);
        return text;
    }

    /// The files a clean run reads on its way into the first world, relative to the assets folder.
    std::vector<std::string> FilesReadByACleanRun() {
        std::set<std::string> files;
        engine::SetReadWatcher(
            [&](const fs::path& file) { files.insert(file.lexically_relative(mAssets.Path()).generic_string()); });
        const Outcome clean = Run();
        engine::SetReadWatcher(nullptr);
        EXPECT_EQ(clean.kind, Outcome::Kind::Reached) << "the undamaged program did not reach its first world";
        return {files.begin(), files.end()};
    }

    /// A seeded few of the data files and of the pictures and sounds, as many as asked for.
    static std::vector<std::string> Chosen(const std::vector<std::string>& files) {
        std::vector<std::string> data;
        std::vector<std::string> media;
        for (const std::string& file : files) (IsMedia(file) ? media : data).push_back(file);
        if (const char* only = std::getenv("MERIDIAN_DAMAGED_ONLY"); only && *only) {
            std::vector<std::string> matching;
            for (const std::string& file : files)
                if (file.find(only) != std::string::npos) matching.push_back(file);
            return matching;
        }
        std::mt19937 random(RunSeed());
        const auto sample = [&random](std::vector<std::string>& group, const char* variable, long shortRun) {
            const auto asked = static_cast<std::size_t>(RunLength(variable, shortRun));
            std::shuffle(group.begin(), group.end(), random);
            if (asked > 0 && asked < group.size()) group.resize(asked);
        };
        sample(data, "MERIDIAN_DAMAGED_FILES", cDefaultDataFiles);
        sample(media, "MERIDIAN_DAMAGED_MEDIA", cDefaultMediaFiles);
        data.insert(data.end(), media.begin(), media.end());
        return data;
    }

    testing_support::TempFolder mAssets{"assets"};
    std::string mMessage;
    std::vector<std::string> mEngineLines;
};

TEST_P(DamagedStartupFilesTest, EveryFileOfTheStartAndTheFirstWorldIsReachedLoggedOrRefusedByName) {
    const Damage damage = GetParam();
    const std::vector<std::string> files = Chosen(FilesReadByACleanRun());
    ASSERT_FALSE(files.empty());
    std::set<std::string> unnoticed;
    std::set<std::string> expectedUnnoticed;
    for (const std::string& file : files) {
        SCOPED_TRACE(file + " " + NameOf(damage) + " (seed " + std::to_string(RunSeed()) + ")");
        const fs::path inCopy = mAssets.Path() / file;
        Apply(damage, inCopy);
        testing_support::FLogCapture log;
        const Outcome outcome = Run();
        const bool logged = Logged(file, log);
        fs::copy_file(content_tests::LaidOutAssets() / file, inCopy, fs::copy_options::overwrite_existing);
        if (damage == Damage::Half && cCutUnnoticed.contains(file)) {
            expectedUnnoticed.insert(file);
            if (outcome.kind == Outcome::Kind::Reached && !logged) {
                unnoticed.insert(file);
                continue;
            }
        }
        switch (outcome.kind) {
            case Outcome::Kind::Reached: EXPECT_TRUE(logged) << "the world was reached with nothing said"; break;
            case Outcome::Kind::Refused:
                EXPECT_NE(outcome.message.find(file), std::string::npos) << "the refusal said: " << outcome.message;
                break;
            case Outcome::Kind::BackAtTheTitle:
                EXPECT_TRUE(logged) << "back at the title with nothing said of the file";
                break;
            case Outcome::Kind::Hung:
                ADD_FAILURE() << "neither the world nor a refusal came; the last errors: " << LastErrors(log);
                break;
        }
    }
    EXPECT_EQ(unnoticed, expectedUnnoticed) << "a known gap is mended: take it off the list";
    std::printf("%zu of the files read by the start and the first world, each %s\n", files.size(), NameOf(damage));
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedStartupFilesTest,
                         testing::Values(Damage::Missing, Damage::Empty, Damage::Half),
                         [](const testing::TestParamInfo<Damage>& info) {
                             switch (info.param) {
                                 case Damage::Missing: return std::string("Missing");
                                 case Damage::Empty: return std::string("Empty");
                                 case Damage::Half: return std::string("CutInHalf");
                             }
                             return std::string();
                         });

}  // namespace
}  // namespace hardening_tests
