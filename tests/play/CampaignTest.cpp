// The whole campaign from an empty data folder, played from the title page by clicks and keys alone: every chapter
// in order, what each room asks of the player, every collectible on the way, a quit to the title and a continue,
// the lamp room's ending back to the title page with the slot at 100%, and a log without errors, failed assertions
// or missing names. The game's draws are seeded, so every run plays alike.
//
// The route is a table of steps, each a short function of what a player does there (in the chapters' own files),
// so that a room's change is an edit of its step.
//
// While a step is being written, the route need not be played from the start each time: with
// MERIDIAN_CAMPAIGN_SNAPSHOTS=<folder> the data folder is copied to <folder>/<n> after the route's n-th step, and
// with MERIDIAN_CAMPAIGN_FROM=<n> as well the test starts on that copy, continues the slot from the title page and
// plays on from step n + 1 wherever the slot continues (where it was last saved: after a dungeon's stair, still the
// dungeon). MERIDIAN_CAMPAIGN_STEPS=<n> plays only the first n steps.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "math/FRandom.h"
#include "play/CampaignSteps.h"

namespace play_tests {
namespace {

/// The seed of the game's draws, so that every run plays the same.
constexpr int cSeed = 9;
/// Long enough for the last save of a step to reach the data folder.
constexpr float cSaveSeconds = 1.0f;

/// What the log may hold in a clean run: the string table of the machine's locale, which falls back to English,
/// and the save check's lines about save files that a new player does not have yet.
bool Allowed(const testing_support::FLogCapture::Line& line) {
    const std::string& text = line.text;
    for (std::string_view fallBack : {"Could not find string table for", "Could not find image name table for"})
        if (text.starts_with(fallBack)) return true;
    if (!text.starts_with("SAVEDATALOGGING")) return false;
    for (std::string_view missing : {"Could not find file", "File does not exist!",
                                     "PlayerData invalid! Trying cycle position", "has not checked for lost saves yet"})
        if (text.find(missing) != std::string::npos) return true;
    return false;
}

/// A whole number from the environment, or `otherwise` when it is not set.
std::size_t FromEnvironment(const char* name, std::size_t otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? static_cast<std::size_t>(std::strtoul(text, nullptr, 10)) : otherwise;
}

}  // namespace

class CampaignTest : public CampaignSteps {
protected:
    /// The campaign as a player goes through it, step by step.
    static constexpr Step cRoute[] = {
        {"the town", &CampaignTest::TheTown},
        {"quit to the title and continue", &CampaignTest::QuitAndContinue},
        {"the quay", &CampaignTest::TheQuay},
        {"chapter 1, the cistern", &CampaignTest::TheCistern},
        {"chapter 1, the strongroom", &CampaignTest::TheStrongroom},
        {"chapter 2, the watch house", &CampaignTest::TheWatchHouse},
        {"chapter 3, the tollhouse", &CampaignTest::TheTollhouse},
        {"the weir mill", &CampaignTest::TheWeirmill},
        {"chapter 4, the gearworks", &CampaignTest::TheGearworks},
        {"chapter 5, the chase", &CampaignTest::TheChase},
        {"chapter 6, the alembic", &CampaignTest::TheAlembic},
        {"chapter 7, the athenaeum", &CampaignTest::TheAthenaeum},
        {"chapter 8, the drowned chapel", &CampaignTest::TheDrownedChapel},
        {"the lamp room and the ending", &CampaignTest::TheLampRoom},
    };

    /// The route is played whole, to the ending (fewer with MERIDIAN_CAMPAIGN_STEPS).
    static constexpr std::size_t cPlayedSteps = std::size(cRoute);
    static_assert(cPlayedSteps <= std::size(cRoute));
};

TEST_F(CampaignTest, EveryChapterInOrderByClicksFromAnEmptyDataFolder) {
    namespace fs = std::filesystem;
    const char* snapshots = std::getenv("MERIDIAN_CAMPAIGN_SNAPSHOTS");
    const std::size_t from = snapshots ? FromEnvironment("MERIDIAN_CAMPAIGN_FROM", 0) : 0;
    const std::size_t steps = std::min(FromEnvironment("MERIDIAN_CAMPAIGN_STEPS", cPlayedSteps), std::size(cRoute));
    ASSERT_LE(from, steps);
    if (from > 0) {
        const fs::path copy = fs::path(snapshots) / std::to_string(from);
        ASSERT_TRUE(fs::is_directory(copy)) << copy;
        fs::copy(copy, mData.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    math::FRandom::Generic().SetSeed(cSeed);
    if (from > 0) {
        ASSERT_TRUE(Game().PlayFromTitlePage()) << "continued in " << testing_support::PlayDriver::WorldName();
        std::printf("[campaign] continued after step %zu in %s\n", from,
                    testing_support::PlayDriver::WorldName().c_str());
    }
    const auto started = std::chrono::steady_clock::now();
    for (std::size_t index = from; index < steps; ++index) {
        const Step& step = cRoute[index];
        SCOPED_TRACE(step.name);
        ASSERT_NO_FATAL_FAILURE((this->*step.play)());
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("[campaign] %zu %s done after %.0f s: %s, %d coins, %d of %d health\n", index + 1, step.name,
                    seconds, Stats().GetPercentCompleteString(true).c_str(), Stats().Coins(), Stats().Health(),
                    Stats().MaxHealth());
        if (snapshots) {
            // The slot is written a frame after it is marked, by the save worker.
            Game().StepSeconds(cSaveSeconds);
            const fs::path copy = fs::path(snapshots) / std::to_string(index + 1);
            fs::remove_all(copy);
            fs::create_directories(copy);
            fs::copy(mData.Path(), copy, fs::copy_options::recursive);
        }
    }
    if (steps == std::size(cRoute)) {
        EXPECT_EQ(Stats().GetPercentComplete(), 100.0f) << "the slot lacks " << MissingCollectibles();
    }
    for (const auto& line : mLog->Lines())
        if (line.level != "log") {
            EXPECT_TRUE(Allowed(line)) << line.level << ": " << line.text;
        }
}

}  // namespace play_tests
