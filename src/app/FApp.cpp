/*
 * Holds the application's static state: the owning pointers to the game's managers, a weak link to
 * the world, the clock offset and the pacing of start-up. It also fills the function tables
 * through which other code reaches the player data, analytics, sign-in and display settings
 * without calling them directly. Reset takes all of this down again. The manager pointers can be
 * null, so code that may run around a reset must test them first.
 */
#include "app/FApp.h"

#include "anim/audio/FSoundManager.h"
#include "app/FAppWorld.h"
#include "app/FChapterTitleObjects.h"
#include "app/FGameHooks.h"
#include "app/FGameUtil.h"
#include "app/FPlayerData.h"
#include "app/FPlayerDataCalls.h"
#include "app/FPlayerStats.h"
#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "data/FDialogueManager.h"
#include "data/FLootTableManager.h"
#include "data/FProtoCollectibleManager.h"
#include "data/FProtoQuestManager.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoWeaponManager.h"
#include "data/FResourceManager.h"
#include "data/FWorldManager.h"
#include "debug/tools/FKilnObjectTracker.h"
#include "engine/Time.h"
#include "hud/pages/FMapMarkerManager.h"
#include "services/relay/FAnalyticEvent.h"
#include "services/sdk/FHalcyonSdkManager.h"
#include "world/FLazyPrefabPool.h"

namespace game {
namespace {

/// Real seconds between the yields that start-up grants itself.
constexpr double cStartupYieldSeconds = 0.5;

// The static inside the function is built on the first call, whatever the order in which source
// files are initialized. The pointer itself is returned so that one caller can fill it and Reset
// can empty it.
std::unique_ptr<FHalcyonSdkManager>& SdkManagerSlot() {
    static std::unique_ptr<FHalcyonSdkManager> manager;
    return manager;
}

}  // namespace

// The pointers are defined where the managers' headers are included, because unique_ptr needs the
// complete type to delete its object.
std::unique_ptr<FApp> FApp::Instance;
std::unique_ptr<FProtoUnitManager> FApp::ProtoUnitManager;
std::unique_ptr<FProtoWeaponManager> FApp::ProtoWeaponManager;
std::unique_ptr<FProtoCollectibleManager> FApp::ProtoCollectibleManager;
std::unique_ptr<FProtoQuestManager> FApp::ProtoQuestManager;
std::unique_ptr<FPlayerStats> FApp::PlayerStats;
std::unique_ptr<FPlayerData> FApp::PlayerData;
std::unique_ptr<FLootTableManager> FApp::LootTableManager;
std::unique_ptr<FMapMarkerManager> FApp::MapMarkerManager;
std::unique_ptr<FDialogueManager> FApp::DialogManager;
std::unique_ptr<FResourceManager> FApp::ResourceManager;
std::unique_ptr<FWorldManager> FApp::WorldManager;
std::unique_ptr<FSoundManager> FApp::SoundManager;
std::unique_ptr<FLazyPrefabPool> FApp::PrefabPool;
std::unique_ptr<FKilnObjectTracker> FApp::KilnObjectTracker;
// Weak, because the application does not own the world; test it before each use.
engine::Weak<FAppWorld> FApp::World;

/// The player data's and the statistics' own operations.
FPlayerDataCalls RealPlayerDataCalls() {
    FPlayerDataCalls calls;
    calls.CreateForProfile = [](std::optional<std::string> profileId) {
        auto data = std::make_unique<FPlayerData>();
        // A missing profile id is stored as an empty one. The object handed back has only been
        // through PreLoad; Load is a separate call of the table.
        data->ProfileId = profileId.value_or("");
        data->PreLoad(false, true);
        return data;
    };
    calls.Load = [](FPlayerData& data) { data.Load(true); };
    calls.ApplyVolumes = [](FPlayerData& data) { data.ApplyVolumes(); };
    // Either flag alone counts as marked.
    calls.IsMarkedForSave = [](const FPlayerData& data) { return data.NeedSave || data.QueuedSave; };
    calls.RealSave = [](FPlayerData& data, bool blockUntilDone) { data.RealSave(nullptr, blockUntilDone); };
    calls.InitStats = [](FPlayerStats& stats) { stats.Init(); };
    calls.ResetStats = [](FPlayerStats& stats) { stats.Reset(); };
    calls.ApplySpecialEffects = [](FPlayerStats& stats) { stats.ApplySpecialEffects(); };
    return calls;
}

FPlayerDataCalls& FPlayerDataCalls::Installed() {
    // Filled with the real operations on first use. Callers get the table itself, so an entry they
    // replace stays replaced for everyone until InstallReal.
    static FPlayerDataCalls calls = RealPlayerDataCalls();
    return calls;
}

void FPlayerDataCalls::InstallReal() {
    // Assigns into the same table, so references taken earlier stay valid and see the real
    // operations again.
    Installed() = RealPlayerDataCalls();
}

FHalcyonSdkManager& FApp::HalcyonSdkManager() {
    auto& manager = SdkManagerSlot();
    // Made on first use, and made anew if asked for after Reset. A reference from before Reset is
    // dead, so fetch it each time instead of keeping it.
    if (!manager) manager = std::make_unique<FHalcyonSdkManager>();
    return *manager;
}

FApp::Clock::time_point FApp::UtcNow() {
    return Clock::now() - mUtcOffset;
}

void FApp::SetUtcNow(Clock::time_point now) {
    // Keeps the difference, not the time. If the clock reads 12:05 when 12:00 is given, the offset
    // is 5 minutes, and at 12:15 by the clock UtcNow answers 12:10.
    mUtcOffset = Clock::now() - now;
}

bool FApp::CheckStartupYield() {
    const double now = engine::Time::RealSeconds();
    // A true answer also starts the next interval, so a caller that gets one should yield. After a
    // yield at 10.0 seconds, a check at 10.25 says no, one at 10.75 says yes, and the next yes
    // comes no earlier than 11.25.
    if (now - mLastStartupYieldTime < cStartupYieldSeconds) return false;
    mLastStartupYieldTime = now;
    return true;
}

void FApp::ProcessAuth(bool success) {
    if (success)
        core::FLog::Log("Social login succeeded!");
    else
        core::FLog::Warning("Social login failed!");
}

void FApp::InstallGameHooks() {
    FGameHooks::DelayExecute = [](float seconds, std::function<void()> call) {
        FGameUtil::DelayExecute(seconds, std::move(call));
    };
    FGameHooks::AnalyticsSync = [] {
        // The hook may be called before analytics are set up; it then does nothing.
        if (FAnalytics::Initialized()) FAnalytics::Sync();
    };
    FGameHooks::TrySendAnalytics = [] { FAnalytics::TrySendAnalytics(); };
    // The first call through this hook creates the SDK manager if there is none yet.
    FGameHooks::CheckAuth = [](bool force) { HalcyonSdkManager().CheckAuth(force); };
    FGameHooks::UpdateVideoMode = [] { UpdateVideoMode(); };
    FGameHooks::UpdateQualitySettings = [] {
        // The shadow quality is read from the player data, so without it the settings stay as they
        // are.
        if (PlayerData) UpdateQualitySettings(PlayerData->ShadowQuality());
    };
}

// Each reset of an owning pointer destroys its manager on the spot, so the order of the lines is
// the order of destruction. The world is only unlinked. Resetting an empty pointer does nothing,
// so this can run twice or after a start-up that stopped halfway.
void FApp::Reset() {
    World = nullptr;
    FChapterTitleObjects::Reset();
    PlayerData.reset();
    PlayerStats.reset();
    PrefabPool.reset();
    KilnObjectTracker.reset();
    SoundManager.reset();
    ResourceManager.reset();
    LootTableManager.reset();
    DialogManager.reset();
    MapMarkerManager.reset();
    Instance.reset();
    // The manager is the SDK's receiver: it must not be called once it is gone.
    Event::RegisterEventReceiver(nullptr);
    SdkManagerSlot().reset();
    NeedsBootstrap = true;
    InitPercentage = 0.0f;
    InitComplete = false;
    HandlingUserStateChange = false;
    TimeUserMultitaskedOut = Clock::time_point::min();
    // With the last yield at 0, the next check grants one as soon as the real-time clock has
    // passed half a second.
    mLastStartupYieldTime = 0.0;
    mFirstResume = true;
    mUtcOffset = {};
    mOnMobileSmallScreen.reset();
    mStaticSetupDone = false;
    // The static set-up pointed the foundation's reports at the log; until it runs again they are dropped, as at
    // launch.
    core::FCoreUtil::LogHandler = nullptr;
    core::FCoreUtil::LogWarningHandler = nullptr;
    core::FCoreUtil::LogErrorHandler = nullptr;
    core::FCoreUtil::LogFileHandler = nullptr;
    core::FCoreUtil::LogFileWarningHandler = nullptr;
    core::FCoreUtil::LogFileErrorHandler = nullptr;
    KilnEventSystemObject = nullptr;
    StartupLinks.clear();
    QueueShowRequests = false;
    CommandLineParameters.clear();
    // The prototype and world managers go last, so they still exist while the player data,
    // statistics and other managers above are being destroyed.
    ProtoUnitManager.reset();
    ProtoWeaponManager.reset();
    ProtoCollectibleManager.reset();
    ProtoQuestManager.reset();
    WorldManager.reset();
}

}  // namespace game
