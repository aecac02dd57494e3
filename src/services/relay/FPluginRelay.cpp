#include "services/relay/FPluginRelay.h"

#include <fmt/chrono.h>

#include <chrono>
#include <ctime>

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/FPlayerDataCalls.h"
#include "core/FLog.h"
#include "debug/tools/FFileWatcher.h"
#include "menus/pages/FPageOkDialog.h"
#include "services/links/FCustomLinks.h"

namespace game {

void FPluginRelay::Init() {
    IsTakingScreenshot = false;
    ScreenshotShowUI = false;
    // The dialogs' and the pause menu's bug buttons sit below this layer and reach the report through this hook.
    FPageOkDialog::ReportBug = [] { ReportBug(); };
    auto object = engine::GameObject::Create(std::string(cObjectName));
    object->DontDestroyOnLoad();
    sInstance = object->AddComponent<FPluginRelay>();
    // A player-data file whose signature does not match still loads, and the relay has nothing to do about it,
    // so it does not listen to the save file's bad-signature event.
}

void FPluginRelay::Update() {
    SaveMarkedPlayerData();
    if (mHasFocus) FApp::SyncCursorLimits();
}

void FPluginRelay::SaveMarkedPlayerData() {
    // Never while profiles are being swapped: the data in memory may be neither profile's.
    if (FApp::HandlingUserStateChange || ProfileChangeInProgress()) return;
    if (!FApp::Instance || !FApp::PlayerData) return;
    const FPlayerDataCalls& calls = FPlayerDataCalls::Installed();
    if (!calls.IsMarkedForSave || !calls.RealSave) return;
    if (calls.IsMarkedForSave(*FApp::PlayerData)) calls.RealSave(*FApp::PlayerData, false);
}

void FPluginRelay::OnApplicationPause(bool paused) {
    if (paused)
        FApp::WillResignActive();
    else
        FApp::DidBecomeActive();
}

void FPluginRelay::OnApplicationFocus(bool focused) {
    mHasFocus = focused;
    if (focused) FApp::SyncCursorLimits();
}

void FPluginRelay::OnApplicationQuit() {
    IsAppShuttingDown = true;
    if (FApp::SoundManager) FApp::SoundManager->ApplicationQuit();
}

void FPluginRelay::OnDestroy() {
    FFileWatcher::Shutdown();
    FApp::DestroyWorld(false);
}

void FPluginRelay::OnHalcyonUserStateChange(HalcyonSdk::HalcyonSdkState state) {
    FPluginRelay* relay = Instance();
    if (!relay) {
        core::FLog::KilnError("A profile change arrived before the plugin relay exists; it is dropped");
        return;
    }
    relay->mPendingStateChanges.push_back(std::move(state));
    if (!relay->mProfileChanges.IsRunning()) relay->mProfileChanges = relay->StartTask(RunProfileChanges(relay));
}

bool FPluginRelay::ProfileChangeInProgress() {
    FPluginRelay* relay = Instance();
    return relay && relay->mProfileChanges.IsRunning();
}

engine::Task FPluginRelay::RunProfileChanges(FPluginRelay* relay) {
    // A change that arrives while another runs waits for it: two interleaved changes would mix two profiles' data.
    while (!relay->mPendingStateChanges.empty()) {
        HalcyonSdk::HalcyonSdkState state = std::move(relay->mPendingStateChanges.front());
        relay->mPendingStateChanges.pop_front();
        auto change = FApp::HandleUserStateChange(std::move(state));
        co_await change;
    }
}

void FPluginRelay::HandleCustomURL(std::string_view url) {
    // The link handler keeps the held links itself, so that links that come before the relay wait too.
    FCustomLinks::HandleCustomURL(std::string(url));
}

void FPluginRelay::AppInitComplete() {
    FCustomLinks::AppInitComplete();
}

void FPluginRelay::FAppConfigSaved(std::string_view /*ignored*/) {
    core::FLog::KilnLog("plugin relay FAppConfigSaved");
    FApp::ConfigSaved();
}

std::string FPluginRelay::GetSavegameName(std::string_view stem) {
    return std::string(stem) + "_" + TimeStamp();
}

std::string FPluginRelay::GetSavegameName(std::string_view stem, const std::tm& local, int milliseconds) {
    return std::string(stem) + "_" + TimeStamp(local, milliseconds);
}

void FPluginRelay::DisableUI(float /*seconds*/) {
    if (FPluginRelay* relay = Instance()) relay->StartTask(WaitForEndOfFrame());
}

engine::Task FPluginRelay::WaitForEndOfFrame() {
    co_await engine::WaitEndOfFrame{};
}

void FPluginRelay::Reset() {
    sInstance = nullptr;
    FPageOkDialog::ReportBug = nullptr;
    mHasFocus = false;
    IsAppShuttingDown = false;
    IsTakingScreenshot = false;
    ScreenshotShowUI = false;
}

}  // namespace game
