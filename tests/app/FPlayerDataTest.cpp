/*
 * Takes a player's profile through its life on disk: found and applied, changed, written, and read
 * back by a new object. FPlayerData holds the settings, while the save slots live in the shared
 * Player statistics, so tests call Player->Init() before loading to prove that slots came from the
 * file. Saves rotate through three places, which lets a damaged newest copy fall back to the one
 * before it, and then to a backup in the preferences. Other tests cover repair of absurd values,
 * older formats, file names, a save asked for while another is being written, and the score for
 * random subsets.
 */
#include "app/FPlayerData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <thread>

#include "PlayerProgressFixture.h"
#include "core/FKeychainHooks.h"
#include "core/FSaveFile.h"
#include "engine/platform/Screen.h"
#include "text/FLoc.h"

using game::FApp;
using game::FPlayerData;

namespace {

constexpr const char* cProfile = "profile1";

class FPlayerDataTest : public testing_support::PlayerProgressFixture {
protected:
    void TearDown() override {
        // HeldWrite installs hooks that point to a local object of one test; a hook left in place
        // would be called after that object is gone.
        core::FKeychainHooks::Reset();
        PlayerProgressFixture::TearDown();
    }

    /// The profile's data as the profile change makes it: a new object, found on disk, then applied.
    std::unique_ptr<FPlayerData> Open(const std::string& profile = cProfile) {
        auto data = std::make_unique<FPlayerData>();
        // The file name is made from the profile id, so it must be set before PreLoad looks for
        // the file.
        data->ProfileId = profile;
        data->PreLoad(false, true);
        data->Load(true);
        return data;
    }
    /// A slot whose coins tell it apart, as the only slot of the statistics.
    void OneSlotWithCoins(int coins) {
        // Init drops the slots of earlier calls. The slot must be current before it gets its
        // coins, and SavePlayerState then copies them into the list of slots that RealSave writes.
        Player->Init();
        Player->AddSaveSlot(0);
        Player->SwitchSaveSlot(0);
        Player->SetCoins(coins);
        Player->SavePlayerState(nullptr, false);
    }
    /// Stores a document as the profile's next copy, as an earlier run would have.
    void WriteCopy(const std::string& document) const {
        // Each call goes on from the last stored place, so two calls leave an older and a newer
        // copy side by side instead of one overwritten file.
        core::FSaveFile file(FPlayerData::MakeFilename(cProfile), true, true, false, true, true);
        file.Save(document, true);
    }
    std::string SlotsWithCoins(const std::string& coins) const {
        // The slots are a second XML document, stored as escaped text in SavedState. Bad coins
        // therefore leave the outer document well formed and break the inner one alone.
        return "<MeridianSave Version=\"18\"><SavedState>&lt;ArrayOfFPlayerState&gt;&lt;FPlayerState&gt;&lt;Coins&gt;" +
               coins + "&lt;/Coins&gt;&lt;/FPlayerState&gt;&lt;/ArrayOfFPlayerState&gt;</SavedState></MeridianSave>";
    }
    std::vector<int> SlotCoins() const {
        std::vector<int> coins;
        for (const auto& slot : Player->SavedPlayerStates()) coins.push_back(slot.Coins);
        return coins;
    }
};

TEST_F(FPlayerDataTest, AWrittenFileGivesBackEveryValueButTheVideoMode) {
    OneSlotWithCoins(77);
    std::unique_ptr<FPlayerData> data = Open();
    data->EffectVolume = 0.25f;
    data->MusicVolume = 0.75f;
    // The ampersand and angle brackets would break the XML if they were not escaped on writing and
    // restored on reading.
    data->BugReportName = "Ann & <Bob>";
    data->EmailAddress = "ann@example.org";
    data->SetResolution(640, 480, 30, false, false);
    data->SetConstrainCursor(true, false);
    data->InstalledDateTime = core::FDateTime::FromCivil(2024, 3, 1, 12, 30, 15, 0, core::FDateTimeKind::Utc);
    data->DoubleTapTimeout = 0.3f;
    data->PopupTimeout = 0.7f;
    data->HighestBuildNumberSeen = 412;
    data->PushScroll = false;
    data->PushScrollAreaSize = 3.5f;
    data->KeyScrollSpeed = 0.1f;
    data->KeyScrollAcceleration = 0.2f;
    data->MouseScrollSpeed = 0.3f;
    data->MouseScrollAcceleration = 0.4f;
    data->PermanentUnlocks = {"Owl", "Frog"};
    data->HasCheckedForLostSaves = true;
    data->AddConsoleCommand("give coins 5");
    data->AddConsoleCommand("warp Town");
    data->TipIndex = 9;
    data->SetShadowQuality(1, false);
    const core::FGuid guid = data->PlayerGuid;
    // Null means the profile's own file, and true waits until it is written; this kind of save
    // clears NeedSave.
    data->RealSave(nullptr, true);
    EXPECT_FALSE(data->NeedSave);

    // Empties the slots in memory, so the 77 coins found below can have come from the file alone.
    Player->Init();
    const std::unique_ptr<FPlayerData> loaded = Open();
    EXPECT_EQ(loaded->Version(), 18);
    EXPECT_EQ(loaded->EffectVolume, 0.25f);
    EXPECT_EQ(loaded->MusicVolume, 0.75f);
    EXPECT_EQ(loaded->BugReportName, "Ann & <Bob>");
    EXPECT_EQ(loaded->EmailAddress, "ann@example.org");
    EXPECT_TRUE(loaded->ConstrainCursor()) << "written beside the video mode, but no part of it";
    EXPECT_EQ(loaded->InstalledDateTime.Ticks, data->InstalledDateTime.Ticks);
    // Compared exactly, not nearly: the text form has to keep enough digits for 0.3f to read back
    // as the same float.
    EXPECT_EQ(loaded->DoubleTapTimeout, 0.3f);
    EXPECT_EQ(loaded->PopupTimeout, 0.7f);
    EXPECT_EQ(loaded->HighestBuildNumberSeen, 412);
    EXPECT_FALSE(loaded->PushScroll);
    EXPECT_EQ(loaded->PushScrollAreaSize, 3.5f);
    EXPECT_EQ(loaded->KeyScrollSpeed, 0.1f);
    EXPECT_EQ(loaded->KeyScrollAcceleration, 0.2f);
    EXPECT_EQ(loaded->MouseScrollSpeed, 0.3f);
    EXPECT_EQ(loaded->MouseScrollAcceleration, 0.4f);
    EXPECT_EQ(loaded->PermanentUnlocks, (std::vector<std::string>{"Owl", "Frog"}));
    EXPECT_TRUE(loaded->HasCheckedForLostSaves);
    EXPECT_EQ(loaded->ConsoleCommands(), (std::vector<std::string>{"give coins 5", "warp Town"}));
    EXPECT_EQ(SlotCoins(), std::vector<int>{77});
    EXPECT_FALSE(loaded->NeedSave);

    // The video mode is the screen's; what the file does not hold is back at its default.
    EXPECT_EQ(loaded->ResolutionWidth(), engine::Screen::Width());
    EXPECT_EQ(loaded->FullScreen(), engine::Screen::FullScreen());
    // TipIndex was 9 and the shadow quality 1 before the save, and the guid changes as well, so
    // the file written now holds none of them. A file that does carry a TipIndex and a PlayerGuid
    // is still read for them, as the test of older files shows.
    EXPECT_EQ(loaded->TipIndex, 0);
    EXPECT_EQ(loaded->ShadowQuality(), 4);
    EXPECT_NE(loaded->PlayerGuid, core::FGuid{});
    EXPECT_NE(loaded->PlayerGuid, guid);
}

TEST_F(FPlayerDataTest, ASignedSaveWithAbsurdValuesLoadsPlayableAndKeepsTheRest) {
    OneSlotWithCoins(77);
    Player->SetCurrentWorld("Gearworks");
    // A reference into the live state, used to set fields past any setter; it is not used again
    // after Init below.
    game::FPlayerState& played = *Player->CurrentPlayerState();
    played.MaxHealth = -100;
    played.Health = -100;
    played.TotalGameTime = -848.0;
    played.KeyCards = std::numeric_limits<int>::min();
    played.MaxKeyCards = std::numeric_limits<int>::max();
    played.Rocks = -3;
    Player->SavePlayerState(nullptr, false);
    // Written the ordinary way, so the file itself is in order and the values can be caught by
    // their ranges alone.
    Open()->RealSave(nullptr, true);

    Player->Init();
    const std::unique_ptr<FPlayerData> loaded = Open();
    ASSERT_EQ(Player->SavedPlayerStates().size(), 1u);
    const game::FPlayerState& slot = Player->SavedPlayerStates()[0];
    // A value out of range does not fall to its nearest limit: a maximum goes back to its starting
    // value, while the counts and the time go to 0.
    EXPECT_EQ(slot.MaxHealth, game::FPlayerState::cStartingHealth);
    EXPECT_EQ(slot.KeyCards, 0);
    EXPECT_EQ(slot.MaxKeyCards, game::FPlayerState::cStartingMaxKeyCards);
    EXPECT_EQ(slot.Rocks, 0);
    EXPECT_EQ(text::FLoc::GetFormattedTime(slot.TotalGameTime), "00:00");
    EXPECT_EQ(slot.Coins, 77);
    EXPECT_EQ(slot.CurrentWorld, "Gearworks");
    EXPECT_EQ(mLog->CountContaining("slot 0 MaxHealth was -100, out of its range; loaded as 5"), 1u);
    EXPECT_EQ(mLog->CountContaining("slot 0 KeyCards was -2147483648, out of its range; loaded as 0"), 1u);
    EXPECT_EQ(mLog->CountContaining("slot 0 TotalGameTime was -848, out of its range; loaded as 0"), 1u);
    // Coins were in range, so they are neither changed nor logged.
    EXPECT_EQ(mLog->CountContaining("Coins was"), 0u);

    ASSERT_TRUE(Player->SwitchSaveSlot(0));
    EXPECT_GT(Player->Health(), 0) << "the slot starts alive, not in a death that restarts for good";
    EXPECT_LE(Player->Health(), Player->MaxHealth());
}

TEST_F(FPlayerDataTest, AFreshProfileStartsWithDefaultsAndAsksToBeWritten) {
    const std::unique_ptr<FPlayerData> data = Open();
    // Having no file is not damage; the flag is for a copy that exists but does not read.
    EXPECT_FALSE(data->HadCorruptedSaveData);
    EXPECT_EQ(mLog->CountContaining("No valid PlayerData found. Starting fresh."), 1u);
    // A fresh profile asks for a save by itself, so that a first file gets written.
    EXPECT_TRUE(data->NeedSave);
    EXPECT_TRUE(data->HasLoaded);
    EXPECT_EQ(data->EffectVolume, FPlayerData::DefaultEffectVolume);
    EXPECT_EQ(data->BugReportName, "[Enter Name Please]");
    EXPECT_EQ(data->InstalledDateTime.Ticks, 0) << "the first file carries no install time; the next load stamps it";
}

TEST_F(FPlayerDataTest, ADamagedNewestCopyLoadsThePreviousAndIsOverwrittenNext) {
    OneSlotWithCoins(1);
    std::unique_ptr<FPlayerData> data = Open();
    data->RealSave(nullptr, true);
    OneSlotWithCoins(2);
    data->RealSave(nullptr, true);
    // Name and place are noted while the object still stands at the copy it last wrote; both are
    // compared after the reload.
    const std::string newest = data->SaveFile()->Names().fileName;
    const std::uint8_t newestPlace = data->SaveFile()->CyclePosition();
    // A copy can exist under two names; whichever are there are ruined, so that neither can stand
    // in for the other.
    for (const std::string& file : {newest, data->SaveFile()->Names().binFileName})
        if (std::filesystem::exists(file)) std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a save";
    data.reset();

    Player->Init();
    data = Open();
    EXPECT_EQ(data->Version(), 18);
    EXPECT_TRUE(data->HadCorruptedSaveData);
    EXPECT_EQ(SlotCoins(), std::vector<int>{1});
    EXPECT_EQ(mLog->CountContaining("Data invalid but file does exist!"), 1u);
    // The places form a ring of three, and loading the older copy moves the position back to it.
    // If the damaged copy is at 0, the loaded one is at 2, and (2 + 1) % 3 = 0 makes the damaged
    // place the next to be written, which spares the good copy.
    EXPECT_EQ((data->SaveFile()->CyclePosition() + 1) % 3, newestPlace);

    data->RealSave(nullptr, true);
    EXPECT_EQ(data->SaveFile()->Names().fileName, newest) << "the damaged copy is the one written over";
}

TEST_F(FPlayerDataTest, WithEveryCopyDamagedThePreferenceBackupLoads) {
    OneSlotWithCoins(8);
    Open()->RealSave(nullptr, true);
    // The .cyc files stay whole, so the place in the ring is still known and only the contents are
    // bad. The preferences backup is outside this folder and survives.
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
        if (entry.path().extension() != ".cyc") std::ofstream(entry.path(), std::ios::trunc) << "damaged";

    Player->Init();
    const std::unique_ptr<FPlayerData> data = Open();
    EXPECT_EQ(mLog->CountContaining("Preferences backup valid."), 1u);
    EXPECT_TRUE(data->HadCorruptedSaveData);
    EXPECT_EQ(SlotCoins(), std::vector<int>{8});
}

TEST_F(FPlayerDataTest, TheFilesOfEarlierNamesAreFoundForTheImport) {
    EXPECT_TRUE(FPlayerData::DebugLoadAllSavedPlayerData(true).empty());
    core::FSaveFile(FPlayerData::DefaultFilename(), true, true, false, true, true)
        .Save(std::string("<MeridianSave Version=\"17\"/>"), true);
    // The file just written is not found with false, so the argument decides whether this name is
    // looked for at all.
    EXPECT_TRUE(FPlayerData::DebugLoadAllSavedPlayerData(false).empty());
    const auto found = FPlayerData::DebugLoadAllSavedPlayerData(true);
    // Stops the test here if nothing was found, since the lines below read the first entry.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Filename(), "PlayerData_Online.xml");
    EXPECT_EQ(found[0]->LoadedXmlDoc().Document().document_element().attribute("Version").as_int(), 17);
}

TEST_F(FPlayerDataTest, ACopyWhoseSlotsDoNotReadCountsAsDamaged) {
    WriteCopy(SlotsWithCoins("5"));
    // The newest copy has "five" for a number. Its slots do not read, so the whole copy is refused
    // and the one before it, with 5 coins, is loaded.
    WriteCopy(SlotsWithCoins("five"));
    std::unique_ptr<FPlayerData> data = Open();
    EXPECT_TRUE(data->HadCorruptedSaveData);
    EXPECT_EQ(SlotCoins(), std::vector<int>{5});

    // Without slots, or with slots of an older version only, a copy is fine.
    for (const std::string& document :
         {std::string("<MeridianSave Version=\"18\"><SavedState></SavedState></MeridianSave>"),
          std::string("<MeridianSave Version=\"18\"/>"),
          std::string("<MeridianSave Version=\"18\"><SavedState>&lt;ArrayOfFPlayerState&gt;&lt;FPlayerState&gt;"
                      "&lt;SaveVersion&gt;4&lt;/SaveVersion&gt;&lt;/FPlayerState&gt;&lt;/ArrayOfFPlayerState&gt;"
                      "</SavedState></MeridianSave>")}) {
        // Each document becomes the newest copy, and Open makes a new object for it, so the flag
        // of one round cannot leak into the next.
        WriteCopy(document);
        data = Open();
        EXPECT_FALSE(data->HadCorruptedSaveData) << document;
    }
    // This comes from the last document: its slot of SaveVersion 4 is dropped and reported as out
    // of date, not as damage.
    EXPECT_TRUE(Player->HadOutOfDateSaves);
    EXPECT_TRUE(Player->SavedPlayerStates().empty());
}

TEST_F(FPlayerDataTest, OlderFilesAndOddTextsReadAsTheFormatSays) {
    WriteCopy(R"(<MeridianSave Version="5"><PushScrollAreaSize>9</PushScrollAreaSize>
        <PermanentUnlocks>A||B</PermanentUnlocks><FullScreen>1</FullScreen><EffectVolume>loud</EffectVolume>
        <NewThings><X Thing="Hat" New="true"/><Y Thing="Cap" New="false"/></NewThings>
        <PlayerGuid>00112233-4455-6677-8899-aabbccddeeff</PlayerGuid><TipIndex>3</TipIndex>
        <ConsoleCommands><Command Name="a"/><Anything Name="b"/><Command/></ConsoleCommands></MeridianSave>)");
    const std::unique_ptr<FPlayerData> data = Open();
    EXPECT_EQ(data->Version(), 5);
    // The file says 9, but at version 5 the stored size is not taken over.
    EXPECT_EQ(data->PushScrollAreaSize, 2);
    // The empty part between the two bars is kept as an entry, so positions in the list do not
    // shift.
    EXPECT_EQ(data->PermanentUnlocks, (std::vector<std::string>{"A", "", "B"}));
    // "loud" is no number; the one setting falls back and the rest of the file still loads.
    EXPECT_EQ(data->EffectVolume, 0.5f);
    EXPECT_EQ(data->TipIndex, 3);
    EXPECT_EQ(FPlayerData::GuidToString(data->PlayerGuid), "00112233-4455-6677-8899-aabbccddeeff");
    // The element's name does not matter but its Name attribute does: Anything is taken, and the
    // Command without a Name is left out.
    EXPECT_EQ(data->ConsoleCommands(), (std::vector<std::string>{"a", "b"}));
    const std::string hat = "Hat";
    const std::string cap = "Cap";
    EXPECT_TRUE(data->IsNewThing(&hat));
    EXPECT_FALSE(data->IsNewThing(&cap));
    // Both Hat and Cap contain "a" and both are counted, although Cap is not new; the JSON list
    // below holds the new one alone.
    EXPECT_EQ(data->GetNumberNewThings("a"), 2);
    EXPECT_EQ(FPlayerData::BuildJSONUnlockSnippet(data->NewThings()), R"(["Hat"])");
}

TEST_F(FPlayerDataTest, TheConsoleHistoryKeepsTheLatestDistinctCommands) {
    FPlayerData data;
    data.AddConsoleCommand("same");
    data.AddConsoleCommand("same");
    EXPECT_EQ(data.ConsoleCommands().size(), 1u);
    // With "same" these make 26 distinct commands, and 25 remain with c0 in front, so the oldest
    // is dropped once the history is full.
    for (int i = 0; i < 25; ++i) data.AddConsoleCommand("c" + std::to_string(i));
    EXPECT_EQ(data.ConsoleCommands().size(), 25u);
    EXPECT_EQ(data.ConsoleCommands().front(), "c0");
    EXPECT_EQ(data.ConsoleCommands().back(), "c24");
}

TEST_F(FPlayerDataTest, AProfileIdNamesOneFileInsideTheDataFolder) {
    EXPECT_EQ(FPlayerData::MakeFilename("local"), "PlayerData_local.xml");
    // Separators become %2F and %5C, and the percent sign itself becomes %25, so a typed "%2F"
    // turns into "%252F". The dots may stay, because without a separator they cannot lead out of
    // the folder.
    EXPECT_EQ(FPlayerData::MakeFilename("../a\\b%2F"), "PlayerData_..%2Fa%5Cb%252F.xml");
    // Escaping the percent sign keeps these apart: "a%2Fb" against "a%252Fb". Otherwise two
    // profiles would share one file.
    EXPECT_NE(FPlayerData::MakeFilename("a/b"), FPlayerData::MakeFilename("a%2Fb"));

    const std::unique_ptr<FPlayerData> data = Open("../../escape");
    data->RealSave(nullptr, true);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
        files.push_back(entry.path().filename().string());
    // Without this check the loop below would pass on an empty folder.
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) EXPECT_TRUE(file.starts_with("PlayerData_..%2F..%2Fescape")) << file;
    EXPECT_FALSE(std::filesystem::exists(DataFolder().parent_path().parent_path() / "escape.xml"));
}

/// Holds the first save's write in the secure store until released, so that a write is running for as long as a
/// test needs.
class HeldWrite {
public:
    HeldWrite() {
        core::FKeychainHooks::Available = [] { return true; };
        // The hook captures this object and keeps no bytes, so the object must outlive the writes,
        // and nothing can be loaded back from this store.
        core::FKeychainHooks::SetBytes = [this](std::string_view key, const core::FBytes&) {
            // The record of the ring position passes straight through, so that mWrites counts save
            // contents alone.
            if (key.ends_with("_cyc")) return;
            std::unique_lock lock(mMutex);
            ++mWrites;
            // Announced before the wait, so WaitUntilWriting returns while the write is still
            // held.
            mStarted.notify_all();
            // Waiting gives up the mutex, which lets Release and Writes take it. mOpen stays true
            // once set, so later writes pass without stopping.
            mReleased.wait(lock, [this] { return mOpen; });
        };
    }
    void WaitUntilWriting() {
        std::unique_lock lock(mMutex);
        // The condition also covers a write that began before this call, when the notification has
        // already gone by.
        mStarted.wait(lock, [this] { return mWrites > 0; });
    }
    void Release() {
        std::lock_guard lock(mMutex);
        mOpen = true;
        mReleased.notify_all();
    }
    int Writes() {
        std::lock_guard lock(mMutex);
        return mWrites;
    }

private:
    std::mutex mMutex;
    std::condition_variable mStarted;
    std::condition_variable mReleased;
    int mWrites = 0;
    bool mOpen = false;
};

TEST_F(FPlayerDataTest, ASaveDuringAWriteIsQueuedButABlockingOneWaitsAndWrites) {
    // Declared before the data, so it is destroyed after it and a running write cannot reach a
    // dead hook.
    HeldWrite held;
    auto data = std::make_unique<FPlayerData>();
    data->ProfileId = cProfile;
    data->PreferKeychain = true;
    data->PreLoad(false, true);
    data->Load(true);

    OneSlotWithCoins(1);
    // A save that does not wait writes on another thread; on this one it would stop in the hook,
    // with nobody left to release it.
    data->RealSave(nullptr, false);
    held.WaitUntilWriting();
    data->RealSave(nullptr, false);
    EXPECT_TRUE(data->QueuedSave) << "an ordinary save waits for a later frame";

    // New coins tell the blocking save's contents from those of the write still being held.
    OneSlotWithCoins(2);
    // The release has to come from a second thread, because the blocking save occupies this one.
    // The pause gives that save time to start waiting, but the expected results do not hang on it.
    std::thread releaser([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        held.Release();
    });
    data->RealSave(nullptr, true);
    releaser.join();
    EXPECT_FALSE(data->QueuedSave);
    // Two and not three: the blocking save also settles the queued one, which would have written
    // the same state again.
    EXPECT_EQ(held.Writes(), 2) << "the blocking save wrote at once after the running one";
    data.reset();

    // With the hooks gone, the data must come from the files, which are written even when the
    // secure store is preferred.
    core::FKeychainHooks::Reset();
    Player->Init();
    data = Open();
    EXPECT_EQ(SlotCoins(), std::vector<int>{2}) << "and it is the newest copy";
}

TEST_F(FPlayerDataTest, LoadingThenResettingPlaysTheFirstSlot) {
    OneSlotWithCoins(42);
    Open()->RealSave(nullptr, true);

    // The profile change: fresh statistics, the file found and applied, then the first slot made current.
    Player->Init();
    // The app takes ownership here, which SavePlayerState relies on below: it marks this object as
    // needing a save.
    FApp::PlayerData = Open();
    const FPlayerData* data = FApp::PlayerData.get();
    EXPECT_EQ(Player->Coins(), 0) << "loading fills the slots only";
    // Reset makes the first loaded slot the current one; before it, the live statistics are still
    // those of Init.
    Player->Reset();
    EXPECT_EQ(Player->Coins(), 42);
    Player->SetCoins(43);
    Player->SavePlayerState(nullptr, true);
    EXPECT_EQ(SlotCoins(), std::vector<int>{43});
    EXPECT_TRUE(data->NeedSave);
}

TEST_F(FPlayerDataTest, TheExportIsAPlainDocumentAndTheSubsetScoreIsStable) {
    const std::unique_ptr<FPlayerData> data = Open();
    const std::string exportName = (DataFolder() / "PlayerData_export.xml").string();
    // With a file name, RealSave writes a readable document there and leaves NeedSave as it was.
    data->RealSave(&exportName, true);
    std::ifstream in(exportName);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<MeridianSave Version=\"18\">"), std::string::npos);
    EXPECT_TRUE(data->NeedSave) << "an export is no save";

    data->PlayerGuid = {};
    EXPECT_EQ(data->GetRandomSubsetScore(nullptr), 0);
    // Byte 3 is the highest of the four, so the number is 0x80000000, and divided by 2^32 it gives
    // 0.5.
    data->PlayerGuid[3] = 0x80;
    EXPECT_FLOAT_EQ(data->GetRandomSubsetScore(nullptr), 0.5f) << "the first four bytes, little-endian";
    EXPECT_TRUE(data->IsInRandomSubset(51, nullptr));
    // The limit itself is outside: a score of 0.5 is within 51 percent but not within 50.
    EXPECT_FALSE(data->IsInRandomSubset(50, nullptr));
    data->PlayerGuid[0] = data->PlayerGuid[1] = data->PlayerGuid[2] = data->PlayerGuid[3] = 0xFF;
    // 0xFFFFFFFF / 2^32 is nearer to 1 than to the next lower float. The score must still stay
    // below 1, or this player would fall outside a subset of 100 percent.
    EXPECT_LT(data->GetRandomSubsetScore(nullptr), 1) << "the highest score, which a float rounds up to 1";
    EXPECT_TRUE(data->IsInRandomSubset(100, nullptr));
    const core::FBytes salt{1, 2, 3};
    const float salted = data->GetRandomSubsetScore(&salt);
    EXPECT_GE(salted, 0);
    EXPECT_LT(salted, 1);
    // The same guid and salt must give the same score each time, or a player would move in and out
    // of a subset between calls.
    EXPECT_EQ(salted, data->GetRandomSubsetScore(&salt));
}

}  // namespace
