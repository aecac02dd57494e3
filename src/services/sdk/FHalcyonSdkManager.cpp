#include "services/sdk/FHalcyonSdkManager.h"

#include <fmt/format.h>

#include "app/FApp.h"
#include "core/FLog.h"
#include "engine/Log.h"
#include "services/relay/FPluginRelay.h"

namespace game {
namespace {

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

engine::Task FHalcyonSdkManager::Init(FHalcyonSdkManager* manager) {
    int counter = cSdkWaitFrames;
    co_await engine::NextFrame();
    while (!HalcyonSdk::IsInitialized()) {
        --counter;
        if (counter <= 0) break;
        co_await engine::NextFrame();
    }
    engine::Log::Warning("Initialized HalcyonSDK, counter was {}", counter);
    co_await engine::NextFrame();
    Event::RegisterEventReceiver(manager);
}

FHalcyonSdkManager::TimeSpan FHalcyonSdkManager::TimeSinceLastAuthCheck() const {
    // The earliest time point would overflow a subtraction: it stands for "never".
    if (mLastAuthCheckFinished == Clock::time_point::min()) return TimeSpan::max();
    return std::chrono::duration_cast<TimeSpan>(FApp::UtcNow() - mLastAuthCheckFinished);
}

void FHalcyonSdkManager::CheckAuth(bool force) {
    const bool pending = AuthCheckPending();
    const TimeSpan since = TimeSinceLastAuthCheck();
    const bool inCooldown = since < sAuthCheckCooldown;
    if (force) {
        core::FLog::KilnLog(
            fmt::format("CheckAuth requested, force passed (bypassing checks: Waiting for prior "
                        "response={}, Cooldown={}), so calling",
                        TrueOrFalse(pending), TrueOrFalse(inCooldown)));
    } else if (pending) {
        core::FLog::KilnLog("CheckAuth requested, still waiting for a prior response");
        return;
    } else if (inCooldown) {
        core::FLog::KilnLog(fmt::format("CheckAuth requested, cooldown not reached ({} to go)",
                                        FormatTimeSpan(sAuthCheckCooldown - since)));
        return;
    } else {
        core::FLog::KilnLog("CheckAuth requested, checks pass, so calling");
    }
    mAuthCheckStarted = FApp::UtcNow();
    HalcyonSdk::CheckUserAuth();
}

void FHalcyonSdkManager::OnHalcyonUIVisible() {
    core::FLog::KilnLog("OnHalcyonUIVisible called");
}

void FHalcyonSdkManager::OnHalcyonUIHidden() {
    core::FLog::KilnLog("OnHalcyonUIHidden called");
}

void FHalcyonSdkManager::OnUserStateChange(const HalcyonSdk::HalcyonSdkState& state) {
    if (FHalcyonSdkExtensions::IsTheSameProfileAs(mCurrentProfile, state.currentProfile)) {
        core::FLog::KilnLog("OnUserStateChange called, but profile has not changed");
    } else {
        const auto& next = state.currentProfile;
        core::FLog::KilnLog(fmt::format("Switching profile to {} ({})", next ? next->loggingId : "",
                                        next ? next->playerProfileId : ""));
        mCurrentProfile = next;
        FPluginRelay::OnHalcyonUserStateChange(state);
    }
    // Every user-state event answers the pending check, whoever asked for it.
    mAuthCheckStarted.reset();
    mLastAuthCheckFinished = FApp::UtcNow();
}

std::string FHalcyonSdkManager::FormatTimeSpan(TimeSpan span) {
    using namespace std::chrono;
    const bool negative = span < TimeSpan::zero();
    if (negative) span = -span;
    const auto h = duration_cast<hours>(span);
    const auto m = duration_cast<minutes>(span - h);
    const auto s = duration_cast<seconds>(span - h - m);
    const auto fraction = (span - h - m - s).count();
    std::string text = fmt::format("{}{:02}:{:02}:{:02}", negative ? "-" : "", h.count(), m.count(), s.count());
    if (fraction != 0) text += fmt::format(".{:07}", fraction);
    return text;
}

}  // namespace game
