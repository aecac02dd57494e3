// The application as a whole after start-up: background and back, the world's end, crashes and engine errors.
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "app/FConfig.h"
#include "app/FGameUtil.h"
#include "app/FPlayerData.h"
#include "app/FPlayerDataCalls.h"
#include "app/FVersionInfo.h"
#include "core/FAssert.h"
#include "core/FCoreServices.h"
#include "core/FLog.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Application.h"
#include "engine/platform/Host.h"
#include "engine/resources/Resources.h"
#include "hud/FHUD.h"
#include "services/links/FCustomLinks.h"
#include "services/news/FNewsManager.h"
#include "services/relay/FKilnServices.h"
#include "services/relay/FPluginRelay.h"
#include "services/relay/FSocialManager.h"
#include "services/sdk/FHalcyonSdkManager.h"
#include "services/sdk/SdkProvider.h"
#include "text/FLoc.h"
#include "ui2d/FUtil.h"
#include "ui2d/Tessera.h"
#include "world/effects/FGibManager.h"

namespace game {
namespace {

// Carries the running application through background and resume, the end of a world, and failures.
// Pausing stamps the time, tells the world and then writes the player data, while resuming reads
// that stamp, but only once PostInit has marked start-up complete. Engine log lines are brought to
// the main thread, where errors are logged and an exception also writes the crash report and
// quits. World, HUD and PlayerData are shared statics that may be null, so the steps that use them
// test them first.
constexpr std::size_t cBannerWidth = 80;
constexpr std::string_view cCrashReportName = "CrashReport.txt";
constexpr std::string_view cBuildNotesName = "Data/BuildNotes_FINAL";

// A default thread id means that no main thread has been recorded yet; the caller then counts as
// being on it, so early log lines are handled directly instead of being queued.
bool OnMainThread() {
    const std::thread::id main = SdkProvider::GetMainThread();
    return main == std::thread::id() || main == std::this_thread::get_id();
}

}  // namespace

void FApp::WillResignActive() {
    TimeUserMultitaskedOut = UtcNow();
    // The world is told before the write below, so whatever it has put into the player data by
    // then is included.
    if (FAppWorld* world = World.Get()) world->WillResignActive();
    if (!PlayerData) return;
    if (HandlingUserStateChange) {
        // The slots in memory are being swapped for another profile's: writing them now would put them into
        // whichever profile's file this data belongs to.
        core::FLog::Log("Not saving at pause: a profile change is running");
        return;
    }
    const auto& calls = FPlayerDataCalls::Installed();
    // The write goes through an installed hook; without one, pausing stores nothing.
    if (calls.RealSave) calls.RealSave(*PlayerData, true);
}

void FApp::DidBecomeActive() {
    engine::Log::Info("FApp.DidBecomeActive");
    if (!InitComplete) return;
    const std::string line = fmt::format(
        "FApp.DidBecomeActive - after Init check. mInitComplete={}, HalcyonSdkManager.HaveCurrentProfile={}",
        InitComplete ? "True" : "False", HalcyonSdkManager().HaveCurrentProfile() ? "True" : "False");
    core::FLog::KilnLog(line);
    FNotification::ClearAll();
    FNotification::SetBadgeNumber(0);
    // Leaving at 12:00:00 and returning at 12:01:30 logs 90 seconds. Both ends come from UtcNow,
    // so a SetUtcNow call in between shifts the result.
    const double seconds = std::chrono::duration<double>(UtcNow() - TimeUserMultitaskedOut).count();
    core::FLog::Log(fmt::format("out of app for: {} seconds", seconds));
    TimeUserMultitaskedOut = Clock::time_point::max();
    mFirstResume = false;
}

void FApp::PostInit(bool isNewPlayer) {
    if (isNewPlayer && PlayerData) {
        PlayerData->ResetNewThings(true);
        PlayerData->Save();
    }
    const core::FXmlElement buildNotes = ui2d::FUtil::LoadXmlAsset(cBuildNotesName);
    // Without build notes the element tests false and the news list is left as it is.
    if (buildNotes) FNewsManager::LoadNewsXML(buildNotes.Node());
    FCustomLinks::AppInitComplete();
    TimeUserMultitaskedOut = Clock::time_point::max();
    FGibManager::Init();
    core::FLog::Log("Checking for crash report...");
    CheckForCrashReport();
    // Must come before the call below, which returns early while this is false.
    InitComplete = true;
    DidBecomeActive();
}

// Without a world this returns before the page steps too, so the main menu is not pushed either.
void FApp::DestroyWorld(bool pushMainMenu) {
    FAppWorld* world = World.Get();
    if (!world) return;
    // A world that was paused or slowed must not leave its time scale to the menus or to the next
    // world.
    engine::Time::SetTimeScale(1.0f);
    if (ui2d::Tessera* tessera = ui2d::Tessera::Instance()) tessera->EnableCameraClearing(true);
    core::FLog::Log("FApp::DestroyWorld: Calling World.ReleaseStuff.");
    // Release comes before destruction, while the world's object and the World pointer are both
    // still there for it to use.
    world->ReleaseStuff();
    core::FLog::Log("FApp::DestroyWorld: Destroying world.");
    if (engine::GameObject* object = world->Owner()) object->Destroy();
    // Cleared by hand, so that the page changes below already find no world.
    World = nullptr;
    engine::Resources::ClearCache();
    // The next world plays effects of its own; what this one played is decoded again when next heard.
    engine::AudioDevice::ReleaseIdleBuffers();

    FHUD* hud = HUD.Get();
    // A profile change passes false and stops here, since it tears down the HUD itself and pushes
    // the title page onto the new one.
    if (!ui2d::Tessera::Instance() || !pushMainMenu || !hud) return;
    if (FUIPage* play = hud->PageMeridianWorld.Get(); play && play->On) hud->RemovePage(play);
    hud->PushPage(hud->PageMeridianMainMenu.Get(), true, false);
}

engine::Camera* FApp::GetWorldCamera() {
    const FAppWorld* world = World.Get();
    return world ? world->Camera() : nullptr;
}

void FApp::QuitGame() {
    FHUD* hud = HUD.Get();
    if (!World || !hud) return;
    // The pages go only from the callback, once the load screen is up, so the player does not see
    // them vanish. The null action means that nothing further runs after them.
    hud->ShowLoadScreen(text::FLoc::GetString("GenericLoading.Title"), text::FLoc::GetString("GenericLoading.Body"),
                        [] { FGameUtil::StartCoroutine(QuitGameCoroutine(nullptr)); });
}

// The action is taken by value because the coroutine outlives the caller's statement: a reference
// could dangle by the time the frame wait ends.
engine::Task FApp::QuitGameCoroutine(std::function<void()> afterDestroyAction) {
    co_await engine::NextFrame();
    // Looked up after the wait, as the HUD may have gone during that frame.
    if (FHUD* hud = HUD.Get()) hud->RemoveAllUIPages();
    if (afterDestroyAction) afterDestroyAction();
}

// Three levels pass the filter. Error and Assert end after the log line, while Exception goes on
// to the report, the optional dialog and quitting.
void FApp::ProcessEngineLogLine(engine::LogLevel level, std::string message, std::string stack) {
    if (level != engine::LogLevel::Error && level != engine::LogLevel::Assert && level != engine::LogLevel::Exception)
        return;
    if (stack.empty()) stack = engine::Log::StackText();
    core::FLog::Error("ERROR: " + message + " -- " + stack, false);
    if (level != engine::LogLevel::Exception) return;
    // Written before the dialog, so the report is already on disk while the user reads it.
    WriteCrashReport(message, stack, {}, {});
    if (FConfig::FinalCrashDialog) core::FAssert::ShowExceptionDialog(message, stack);
    engine::Application::Quit();
}

void FApp::EngineLogHook(engine::LogLevel level, std::string_view message, std::string_view stack) {
    // Worker threads log too; what the hook does belongs to the main thread.
    if (OnMainThread()) {
        ProcessEngineLogLine(level, std::string(message), std::string(stack));
        return;
    }
    // The views are copied into strings, because the text they point to may be gone when the main
    // thread runs this.
    FKilnServices::ExecuteOnMainThread([level, message = std::string(message), stack = std::string(stack)] {
        ProcessEngineLogLine(level, message, stack);
    });
}

void FApp::GlobalExceptionHandler(std::string_view message, std::string_view stack, std::string_view innerMessage,
                                  std::string_view innerStack) {
    // This switch gates the whole handler, log lines and report included. ProcessEngineLogLine
    // differs: there it decides only about the dialog.
    if (!FConfig::FinalCrashDialog) return;
    const std::string bangs(cBannerWidth, '!');
    const std::string dashes(cBannerWidth, '-');
    core::FLog::KilnLog(bangs);
    core::FLog::KilnLog("Unhandled Exception: " + std::string(message));
    core::FLog::KilnLog("callstack:");
    core::FLog::KilnLog(stack);
    // The inner message decides: an inner stack that comes without a message is left out, here and
    // in the report.
    if (!innerMessage.empty()) {
        core::FLog::KilnLog(dashes);
        core::FLog::KilnLog("   Inner Exception: " + std::string(innerMessage));
        core::FLog::KilnLog("   Inner exception callstack: " + std::string(innerStack));
        core::FLog::KilnLog(dashes);
    }
    core::FLog::KilnLog(bangs);
    WriteCrashReport(message, stack, innerMessage, innerStack);
    core::FAssert::ShowExceptionDialog(message, stack);
}

void FApp::NewFeatureUnlocked(std::string_view featureName) {
    if (!PlayerData) return;
    PlayerData->SetNewThing("Feature." + std::string(featureName), true);
    PlayerData->Save();
}

void FApp::NewAvatarUnlocked(std::string_view avatarName) {
    if (!PlayerData) return;
    PlayerData->SetNewThing("Avatar." + std::string(avatarName), true);
    PlayerData->Save();
}

void FApp::ReloadPlayerData() {
    std::string profileId;
    if (PlayerData) {
        // Written, not only marked: the mark would go with the object replaced below, and its changes with it.
        PlayerData->Save();
        PlayerData->RealSave(nullptr, true);
        // Read before the object is replaced, as the new one starts without it. With no earlier
        // data the id stays empty.
        profileId = PlayerData->ProfileId;
    }
    // In place before it loads: the quality settings its load applies are read from the application's data.
    PlayerData = std::make_unique<FPlayerData>();
    // Set before Load, so that the load is for the same profile as before.
    PlayerData->ProfileId = profileId;
    PlayerData->Load(false);
}

void FApp::DoResetData() {
    if (FConfig::DeveloperMode && FConfig::EnsureDefeat && SoundManager) SoundManager->PlaySoundSet("UIButton");
}

void FApp::DoResetOptions() {
    // The sound does not depend on the player data: the button clicks even when there are no
    // settings to reset.
    if (SoundManager) SoundManager->PlaySoundSet("UIButton");
    if (PlayerData) PlayerData->ResetSettings();
}

std::string FApp::GetCrashReportFileName() {
    return core::FCoreServices::GetPersistentDataPath() + "/" + std::string(cCrashReportName);
}

void FApp::WriteCrashReport(std::string_view message, std::string_view trace, std::string_view innerException,
                            std::string_view innerExceptionTrace) {
    const std::filesystem::path path = GetCrashReportFileName();
    // A failure to make the folder is not reported here, since opening the file then fails and is
    // logged below.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    // Truncates, so the file holds the latest crash only.
    std::ofstream file(path, std::ios::trunc);
    if (!file) {
        // Logged as an error, not an exception: ProcessEngineLogLine writes no report for that
        // level, so a failed write cannot set off another one.
        engine::Log::Error("Could not write the crash report {}", GetCrashReportFileName());
        return;
    }
    file << "Crash in Version: " << FVersionInfo::GetVersionString() << '\n';
    file << "Exception: " << message << '\n';
    file << "Stack:\n" << trace;
    if (!innerException.empty()) {
        file << "\n\nInner Exception: " << innerException << '\n';
        file << "Inner Exception Stack:\n" << innerExceptionTrace;
    }
    file << '\n';
}

}  // namespace game
