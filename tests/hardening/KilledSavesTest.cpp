// The player's progress saved as the game saves it (on the save worker) by a process that is killed at a random
// moment, again and again: the next start always loads the last save or the one before it, never damaged data.
// And saves that cannot be written (a full disk, an unwritable folder) are logged while play goes on, leaving
// the old saves whole.
// MERIDIAN_SAVE_KILLS sets the kills (a short run by default), MERIDIAN_SEED the seed of their moments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "app/FPlayerData.h"
#include "app/PlayerProgressFixture.h"
#include "core/FSaveFile.h"
#include "hardening/RunLength.h"

namespace hardening_tests {
namespace {

using game::FPlayerData;

constexpr const char* cProfile = "profile1";
/// Kills when MERIDIAN_SAVE_KILLS is not set.
constexpr int cDefaultKills = 25;
/// A kill comes this long after the saving process started, give or take the random part: long enough for the
/// first saves to be under way, short enough that most kills land inside one.
constexpr int cLeastMicros = 3000;
constexpr int cRandomMicros = 30000;
constexpr auto cSavePoll = std::chrono::microseconds(100);

class KilledSavesTest : public testing_support::PlayerProgressFixture {
protected:
    /// The profile's data as the profile change makes it: a new object, found on disk, then applied.
    std::unique_ptr<FPlayerData> Open() {
        Player->Init();
        auto data = std::make_unique<FPlayerData>();
        data->ProfileId = cProfile;
        data->PreLoad(false, true);
        data->Load(true);
        return data;
    }
    /// The slot holds `coins`, saved on the worker as play saves; returns once the worker has finished.
    void SaveCoins(FPlayerData& data, int coins) {
        if (Player->SavedPlayerStates().empty()) Player->AddSaveSlot(0);
        Player->SwitchSaveSlot(0);
        Player->SetCoins(coins);
        Player->SavePlayerState(nullptr, false);
        data.RealSave(nullptr, false);
        while (data.SaveFile()->SaveInProgess()) std::this_thread::sleep_for(cSavePoll);
    }
    /// The coins of the save the next start loads; whether it found a damaged copy on the way.
    int LoadedCoins(bool* damaged = nullptr) {
        const std::unique_ptr<FPlayerData> data = Open();
        if (damaged) *damaged = data->HadCorruptedSaveData;
        Player->SwitchSaveSlot(0);
        return Player->Coins();
    }
};

TEST_F(KilledSavesTest, TheLastOrThePreviousSaveAlwaysLoads) {
    const int kills = static_cast<int>(RunLength("MERIDIAN_SAVE_KILLS", cDefaultKills));
    std::mt19937 random(RunSeed());
    std::uniform_int_distribution<int> delayMicros(0, cRandomMicros);
    {
        std::unique_ptr<FPlayerData> data = Open();
        SaveCoins(*data, 0);
    }
    int saved = 0;
    int previous = 0;
    int written = 0;
    int unreported = 0;
    for (int round = 0; round < kills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Save after save, each reported once its worker has finished.
            close(pipeEnds[0]);
            std::unique_ptr<FPlayerData> data = Open();
            for (int coins = saved + 1;; ++coins) {
                SaveCoins(*data, coins);
                if (write(pipeEnds[1], &coins, sizeof coins) != sizeof coins) _exit(1);
            }
        }
        close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(cLeastMicros + delayMicros(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        int reported = saved;
        for (int coins; read(pipeEnds[0], &coins, sizeof coins) == sizeof coins;) reported = coins;
        close(pipeEnds[0]);

        // The save reported last, or the one under way when the kill came; the one before the last report when
        // the kill came between the worker's end and its report.
        bool damaged = false;
        const int loaded = LoadedCoins(&damaged);
        ASSERT_TRUE(loaded == reported || loaded == reported + 1 || (loaded == previous && reported == saved))
            << "seed " << RunSeed() << ", kill " << round << ": reported " << reported << ", loaded " << loaded;
        EXPECT_FALSE(damaged) << "kill " << round << " left a damaged copy";
        written += loaded - saved;
        unreported += loaded == reported + 1 ? 1 : 0;
        previous = saved;
        saved = loaded;
    }
    std::printf("%d kills while saving, %d saves written, %d of them finished but not yet reported at the kill\n",
                kills, written, unreported);
}

TEST_F(KilledSavesTest, AFullDiskIsLoggedPlayGoesOnAndTheOldSavesStayWhole) {
    {
        std::unique_ptr<FPlayerData> data = Open();
        SaveCoins(*data, 7);
    }
    // A process whose files may not grow stands for a disk with no room left: every write fails.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(2);
        std::unique_ptr<FPlayerData> data = Open();
        for (int coins = 8; coins < 11; ++coins) SaveCoins(*data, coins);
        // The save file's workers end with it.
        data.reset();
        // Play went on through the failed saves, and each was logged.
        _exit(mLog->CountContaining("SAVEDATALOGGING: FSaveFile.SaveWorker: ") > 0 ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the saving process died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed saves were not logged";
    EXPECT_EQ(LoadedCoins(), 7);
    std::unique_ptr<FPlayerData> data = Open();
    EXPECT_FALSE(data->HadCorruptedSaveData);
}

/// Sets the mode of `folder` and of every folder below it.
void SetFolderModes(const std::filesystem::path& folder, std::filesystem::perms mode) {
    std::filesystem::permissions(folder, mode);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_directory()) std::filesystem::permissions(entry.path(), mode);
    }
}

/// The unprivileged user that a root process becomes so that folder permissions bind it.
constexpr uid_t cNobody = 65534;

TEST_F(KilledSavesTest, AnUnwritableDataFolderIsLoggedPlayGoesOnAndTheOldSavesStayWhole) {
    {
        std::unique_ptr<FPlayerData> data = Open();
        SaveCoins(*data, 7);
    }
    using std::filesystem::perms;
    const perms readable = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                           perms::others_read | perms::others_exec;
    // No file may be made or renamed in the data folder; the others stay readable to the saving process.
    SetFolderModes(DataFolder(), readable);
    SetFolderModes(AssetsFolder(), readable | perms::owner_write);
    SetFolderModes(mTemporary.Path(), readable | perms::owner_write);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Permissions do not bind root, who runs CI, so the saving process gives up root first.
        if (geteuid() == 0 && (setgid(cNobody) != 0 || setuid(cNobody) != 0)) _exit(2);
        std::unique_ptr<FPlayerData> data = Open();
        for (int coins = 8; coins < 11; ++coins) SaveCoins(*data, coins);
        data.reset();
        _exit(mLog->CountContaining("SAVEDATALOGGING: FSaveFile.SaveWorker: ") > 0 ? 0 : 3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    SetFolderModes(DataFolder(), perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status)) << "the saving process died";
    ASSERT_NE(WEXITSTATUS(status), 2) << "the saving process could not give up root";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed saves were not logged";
    EXPECT_EQ(LoadedCoins(), 7);
    std::unique_ptr<FPlayerData> data = Open();
    EXPECT_FALSE(data->HadCorruptedSaveData);
}

}  // namespace
}  // namespace hardening_tests
