#pragma once

#include <ctime>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "services/sdk/HalcyonSdk.h"

namespace game {

/// The game's one component for application-level events, on a hidden object that lasts the whole run. Each
/// frame it writes the player data when the game has marked it; it turns the engine's pause, resume, focus, quit
/// and destroy into the shell's calls; it runs the profile changes, one after the other; and it is where the game
/// runs frame-stepped tasks that have no component of their own.
class FPluginRelay final : public engine::Component {
public:
    static constexpr std::string_view cObjectName = "zPluginRelay";

    static FPluginRelay* Instance() { return sInstance.Get(); }
    /// Makes the hidden object and the relay on it.
    static void Init();

    static bool HasFocus() { return mHasFocus; }
    static inline bool IsAppShuttingDown = false;
    static inline bool IsTakingScreenshot = false;
    static inline bool ScreenshotShowUI = false;

    /// Queues a profile change; it starts at once unless another is still running, and then after it.
    static void OnHalcyonUserStateChange(HalcyonSdk::HalcyonSdkState state);
    /// True while a profile change runs or waits.
    static bool ProfileChangeInProgress();

    /// The platform side may send this by name after editing the user configuration.
    void FAppConfigSaved(std::string_view ignored);
    /// stem + "_" + local time as "yyyy-dd-M.HH-mm-ss.fff".
    static std::string GetSavegameName(std::string_view stem);
    static std::string GetSavegameName(std::string_view stem, const std::tm& local, int milliseconds);
    /// Local time as "yyyy-dd-M.HH-mm-ss.fff": day before month, the month without a leading zero.
    static std::string TimeStamp();
    static std::string TimeStamp(const std::tm& local, int milliseconds);
    static void DisableUI(float seconds);

    // Screenshots and bug reports.

    /// The persistent-data folder + "/Screenshot " + time stamp + ".jpg" or ".png".
    static std::string GetScreenshotName(bool jpg);
    /// Starts a capture of the whole screen into `path` at the end of a coming frame. Without `showPause` the
    /// pause and bug-report dialogs are hidden for the picture.
    static void TakeScreenshot(std::string path, bool jpg, bool showUI, bool showPause);
    /// The capture itself, for tasks that wait for the picture.
    static engine::Task CaptureScreenshot(std::string path, bool jpg, bool showUI, bool showPause);
    /// The bug buttons and F11: the bug-report page when the HUD has one not yet shown, else a report at once.
    static void ReportBug();
    /// Takes a screenshot, packs it with the report files and mails it (or opens the forum).
    static void ReportBug(std::string reporterName, std::string comments);
    /// The report's mail text, as the log also gets it.
    static std::string BugReportBody(const std::string& name, const std::string& comments, const std::string& subject);
    static std::string BugReportSubject();
    void HandleGameUri(std::string_view /*uri*/) {}
    /// Every link addressed to the game comes in here; the platform side may also send it by name. Links are held
    /// until AppInitComplete.
    void HandleCustomURL(std::string_view url);
    /// Start-up is complete: the held links are handled, in the order they came.
    static void AppInitComplete();

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    /// Forgets the relay and its flags; for tests.
    static void Reset();

private:
    static engine::Task RunProfileChanges(FPluginRelay* relay);
    static engine::Task WaitForEndOfFrame();
    static engine::Task RunBugReport(std::string reporterName, std::string comments);
    static void WriteScreenshot(const std::string& path, bool jpg);
    void SaveMarkedPlayerData();

    static inline engine::Weak<FPluginRelay> sInstance;
    static inline bool mHasFocus = false;

    std::deque<HalcyonSdk::HalcyonSdkState> mPendingStateChanges;
    engine::TaskHandle mProfileChanges;
};

}  // namespace game
