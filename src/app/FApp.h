#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "services/sdk/HalcyonSdk.h"

namespace engine {
class Camera;
enum class LogLevel;
}  // namespace engine

namespace core {
class FBinReader;
class FBinWriter;
}  // namespace core

namespace game {

class FAppWorld;
class FDialogueManager;
class FHalcyonSdkManager;
class FHUD;
class FKilnObjectTracker;
class FLazyPrefabPool;
class FLootTableManager;
class FMapMarkerManager;
class FPageOkDialog;
class FPlayerData;
class FPlayerStats;
class FProtoCollectibleManager;
class FProtoQuestManager;
class FProtoUnitManager;
class FProtoWeaponManager;
class FResourceManager;
class FWorldManager;
class FSoundManager;

/// The application root: the single instances that live for the whole run and that the rest of the game reaches
/// as its static members, and the shell's own steps: profile changes, the life cycle, the configuration and the
/// quality settings. Each instance is null until start-up (or the first profile load) makes it.
///
/// Nothing should keep a pointer to one of them beyond the current call: save recovery, for one, replaces the
/// player statistics.
class FApp {
public:
    using Clock = std::chrono::system_clock;

    /// The application object; it carries no state of its own and marks that start-up has created it.
    static std::unique_ptr<FApp> Instance;
    static inline bool NeedsBootstrap = true;
    /// Start-up progress, 0 to 100, that the loading screen shows.
    static inline float InitPercentage = 0.0f;
    /// Set only by PostInit, which nothing in the running game calls.
    static inline bool InitComplete = false;
    /// True while a profile change holds its state: nothing writes the player data meanwhile.
    static inline bool HandlingUserStateChange = false;
    static inline bool InEditor = false;
    /// When the application last went to the background; the latest time there is once a resume has handled it.
    static inline Clock::time_point TimeUserMultitaskedOut = Clock::time_point::min();

    /// The receiver of the games SDK's events, made on first use.
    static FHalcyonSdkManager& HalcyonSdkManager();

    /// The unit, weapon, collectible and quest tables, read at start-up.
    static std::unique_ptr<FProtoUnitManager> ProtoUnitManager;
    static std::unique_ptr<FProtoWeaponManager> ProtoWeaponManager;
    static std::unique_ptr<FProtoCollectibleManager> ProtoCollectibleManager;
    static std::unique_ptr<FProtoQuestManager> ProtoQuestManager;

    /// The state of the current save slot, against which every data condition is evaluated.
    static std::unique_ptr<FPlayerStats> PlayerStats;

    /// The current profile's player data; rebuilt at every profile change.
    static std::unique_ptr<FPlayerData> PlayerData;

    /// Made at the first profile load; set before "Data/Loot" is read, since the tables' nodes refer to it.
    static std::unique_ptr<FLootTableManager> LootTableManager;
    /// Made at the first profile load from "Data/Dialogue".
    static std::unique_ptr<FDialogueManager> DialogManager;
    /// Made at the first profile load from "Data/MapMarkers"; the quest reminders' markers on the world map.
    static std::unique_ptr<FMapMarkerManager> MapMarkerManager;
    /// Made anew from "Data/Resources" at every profile load.
    static std::unique_ptr<FResourceManager> ResourceManager;
    /// Every world of the game, read from "Data/Worlds" at start-up.
    static std::unique_ptr<FWorldManager> WorldManager;
    /// Made once, at the first profile load, from "Data/SoundSets"; every sound of the game goes through it.
    static std::unique_ptr<FSoundManager> SoundManager;
    /// The object templates the game takes its engine objects from, made once from "Data/PrefabPool".
    static std::unique_ptr<FLazyPrefabPool> PrefabPool;
    /// Counts the engine's loaded objects for the debug tools; made anew at every profile load.
    static std::unique_ptr<FKilnObjectTracker> KilnObjectTracker;
    /// The world being played, or none in the menus.
    static engine::Weak<FAppWorld> World;
    /// The page stack and its standing pages; made at each profile change.
    static engine::Weak<FHUD> HUD;

    /// UTC now, shifted by whatever SetUtcNow stored.
    static Clock::time_point UtcNow();
    /// From now on UtcNow reads as `now` and runs on from there.
    static void SetUtcNow(Clock::time_point now);

    // Start-up.

    /// The once-per-run set-up of the root, which the first scene's components run before anything reads it: the
    /// games SDK's receiver, the start-up clock and the foundation's report handlers pointed at the log.
    static void StaticSetup();
    /// Fills the tables that object templates and scenes name components by; before the first scene loads.
    static void RegisterComponentFactories();
    /// The start-up task: hooks, services, configuration, the catalogues, the log file and the games SDK. Ends at
    /// once when start-up has run before. Only the bootstrap runs it.
    static engine::Task Init();
    /// The main menu is up: the start-up commands run and the held links may go.
    static void BootstrapComplete();
    /// Makes every shader the game draws with and draws each once, so that no frame of play pays for a first use;
    /// the bootstrap runs it behind the loading screen, before the main menu.
    static void WarmUpShaders();
    /// The log's rewrite handler: file lines get the UTC time as "(yyyy-dd-MM HH:mm:ss.fffZ) ", console lines
    /// stay as they are.
    static void UpdateLogHandler(std::string& text, bool forKilnConsole);
    /// The time stamp in front of file lines, for a UTC time.
    static std::string LogTimeStamp(Clock::time_point utc);
    static void StartupTiming(std::string_view /*str*/) {}
    static void AddNodeConstructorInfo() {}
    /// After the engine's last frame: joins the worker threads and lets go of every service, so that nothing of the
    /// game outlives the engine's objects.
    static void Shutdown();
    /// Real seconds since the static set-up.
    static double TimeSinceStartup();
    /// The scene object "EventSystem", kept across scenes once start-up has found it.
    static inline engine::Weak<engine::GameObject> KilnEventSystemObject;
    /// Settable flag that nothing reads.
    static inline bool QueueShowRequests = false;
    /// Public parameters that nothing fills.
    static inline std::multimap<std::string, std::string> CommandLineParameters;
    /// The links the program was started with, handed on once the main menu is up.
    static inline std::vector<std::string> StartupLinks;

    // Profile change.

    /// Rebuilds everything that depends on the profile or its language; without a usable profile, falls back to a
    /// black screen. The plugin relay runs it, one change at a time.
    static engine::Task HandleUserStateChange(HalcyonSdk::HalcyonSdkState state);
    /// True when it should yield a frame: at least 0.5 s of real time since the last time it said so.
    static bool CheckStartupYield();
    static bool LoadLooseImageXml(std::string_view filename);
    static void SyncCursorLimits() {}
    static void PurgeFiles() {}

    // Life cycle.

    /// The application goes to the background: the world hears of it and the player data is written at once.
    static void WillResignActive();
    static void DidBecomeActive();
    static void PostInit(bool isNewPlayer);
    /// Releases and destroys the world; nothing without one.
    static void DestroyWorld(bool pushMainMenu);
    /// The camera the current world is seen through; null without a world, or while the world has no camera.
    static engine::Camera* GetWorldCamera();
    /// The level load's world creation: takes the main menu off the stack and loads the map, to its end.
    static engine::Task CreateWorld(std::string mapName);
    /// Makes level loads create worlds through CreateWorld; start-up calls it.
    static void InstallWorldCreation();
    /// Logs an unhandled failure, writes the crash report and, when asked for, shows the exception dialog.
    static void GlobalExceptionHandler(std::string_view message, std::string_view stack,
                                       std::string_view innerMessage = {}, std::string_view innerStack = {});
    /// The hook on the engine's own log lines. Lines that arrive on other threads are handled on the main thread.
    static void EngineLogHook(engine::LogLevel level, std::string_view message, std::string_view stack);
    static void WriteCrashReport(std::string_view message, std::string_view trace, std::string_view innerException,
                                 std::string_view innerExceptionTrace);
    static std::string GetCrashReportFileName();
    static void TrackEvent(std::string_view /*eventName*/) {}
    static void TrackScreenView(std::string_view /*screenName*/) {}
    static bool IsInternetReachable() { return true; }
    static void ProcessAuth(bool success);
    /// Marks the player data's new thing "Feature." + name, or "Avatar." + name, and marks the data for saving.
    static void NewFeatureUnlocked(std::string_view featureName);
    static void NewAvatarUnlocked(std::string_view avatarName);
    /// Writes the current player data at once, then loads the profile's file again into a new one.
    static void ReloadPlayerData();
    /// A developer's reset: only plays the button sound, and only with both developer switches on.
    static void DoResetData();
    /// Puts the player's settings back to their defaults and marks the data for saving.
    static void DoResetOptions();
    /// Leaving play for good: with a world, the load screen comes up and, once it covers everything, every page
    /// goes.
    static void QuitGame();
    /// Waits a frame, removes every page of the HUD and then runs the action, when given.
    static engine::Task QuitGameCoroutine(std::function<void()> afterDestroyAction);
    /// Nothing is attached to the world from outside it, and no report is looked for at start.
    static void AddWorldAttachment(engine::GameObject* /*attachGOW*/) {}
    static void RemoveWorldAttachment(engine::GameObject* /*gow*/, bool /*dispose*/) {}
    static void CheckForCrashReport() {}
    static void RestartGame() {}
    /// Nothing checks the saves against a server, so they are never out of step with one.
    static void OutOfSync() {}

    /// What a savegame carries about the client that wrote it: nothing, so far.
    class FSaveGameClientInfo {
    public:
        static void ClearSaveGameClientInfo() {}
        static void SaveClientInfo(core::FBinWriter& /*writer*/) {}
        static void LoadClientInfo(core::FBinReader& /*reader*/) {}
    };

    // Crash, assertion and bug reports (FAppReports.cpp).

    /// The persistent-data folder + "/Savegames/".
    static std::string SavegamePath();
    /// The folder + name + ".QuillSave".
    static std::string GetFullSavegamePath(std::string_view name);
    /// The folder + name + ".QuillRecord".
    static std::string GetFullRecordGamePath(std::string_view name);
    /// At most this many automatic recordings go with a report, the newest.
    static constexpr std::size_t cMaxReportRecordings = 3;
    /// A failed assertion's or an exception's report, when the user asks for one: the comments prompt, then an
    /// archive of the report files in the persistent-data folder, then the forum or a prepared mail.
    static void SendAssertExceptionReport(std::string_view message, std::string_view callstack, bool isException);
    static bool GetAssertExceptionComments(bool isException, std::string& name, std::string& comments);
    /// The comments prompt, offering the stored bug-report name, which a confirmed prompt replaces.
    static bool GetComments(std::string_view title, bool canCancel, std::string& name, std::string& comments);
    /// Appends the log files, the user configuration, a fresh export of the player data (when there is any) and
    /// the newest automatic recordings.
    static void AddDefaultBugReportFiles(std::vector<std::string>& list);
    static std::string AssertExceptionReportTitle(bool isException);
    static std::string AssertExceptionReportBody(std::string_view name, std::string_view comments,
                                                 std::string_view message, std::string_view callstack);

    // Configuration.

    /// The packaged game configuration, the server configuration and the user's, in that order.
    static void ParseConfigs();
    static void ParseLocalUserConfig();
    /// "ServerConfig.txt", read as a plain file; not in the editor.
    static void ParseServerConfig();
    static void ConfigSaved() { ParseConfigs(); }
    /// The packaged start-up commands, then the user's.
    static void ExecuteStartupCommands();
    static std::string UserConfigFilename();
    static std::string UserCommandsFilename();
    /// Where "ServerConfig.txt" is looked for: the read-only data folder.
    static std::string ServerConfigFilename();

    // Quality.

    enum class PerformanceQuality { NA = 0, OK = 1, BelowHardLimit = 2, BelowSoftLimit = 3 };
    /// Below this much system memory, in MB, the device counts as short of memory; 0 means unknown.
    static constexpr int cLowMemoryLimitMB = 900;
    static constexpr float cResolutionCountdownTime = 15.0f;
    static constexpr float cSmallScreenDiagonalInches = 6.1f;

    /// The device's memory in MB, 0 when unknown; the machine's own unless a test sets another.
    static int (*SystemMemoryMB)();
    static bool MemoryIsAProblem(PerformanceQuality& perfQuality);
    static void UpdateTextureQualityFromAvailMem();
    /// Applies the level the player data names, clamped, or the lowest on a device short of memory.
    static void UpdateQualitySettings(int requestedLevel);
    /// Applies the player data's chosen screen mode, when it differs, and asks whether to keep it: without an answer
    /// the old mode comes back after the countdown and is stored.
    static void UpdateVideoMode();
    /// The dialog's countdown: the seconds left in its body, then the revert.
    static engine::Task UpdateResolutionDialog(FPageOkDialog* dialog);
    static bool OnMobileSmallScreen();
    static bool OnMobileLargeScreen() { return !OnMobileSmallScreen(); }
    static bool CalculateOnMobileSmallScreen();
    /// A diagonal below 6.1 inches; false without a positive dots-per-inch.
    static bool IsSmallScreen(int widthPixels, int heightPixels, float dotsPerInch);

    /// Fills the hooks through which the player's progress reaches delayed calls, analytics, the sign-in check and
    /// the quality settings; start-up calls it.
    static void InstallGameHooks();

    /// Puts every static back as at launch; for tests and shut-down.
    static void Reset();

private:
    static void DropWorldForProfileChange();
    static void FlushPendingSaveBeforeProfileChange();
    static engine::Task ChangeToProfile(HalcyonSdk::HalcyonSdkState state);
    static void FallBackWithoutProfile(const HalcyonSdk::HalcyonSdkState& state);
    static void ProcessEngineLogLine(engine::LogLevel level, std::string message, std::string stack);

    static void InstallStartupServices();
    static void RegisterConfigClasses();
    static void LoadCatalogues();
    static void WriteLogFileHeader();
    static void LogDeviceInfo();
    static void SubscribeEngineLog();
    static void KeepEventSystem();
    static void ApplyStartingResolution();

    static inline bool mStaticSetupDone = false;
    static inline std::chrono::steady_clock::time_point mStartupTime{};
    static inline double mLastStartupYieldTime = 0.0;
    static inline bool mFirstResume = true;
    static inline Clock::duration mUtcOffset{};
    static inline std::optional<bool> mOnMobileSmallScreen;
};

}  // namespace game
