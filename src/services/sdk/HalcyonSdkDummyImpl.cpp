/*
 * Stands in for the SDK: most calls only log, while CheckUserAuth sends a user-state event through
 * the real queue. The state is written to JSON and parsed again on the way, so a desktop run
 * exercises the same reading code.
 */
#include "services/sdk/HalcyonSdkDummyImpl.h"

#include "services/sdk/Event.h"
#include "services/sdk/HalcyonEventSenderImpl.h"
#include "services/sdk/HlcLog.h"

namespace game {

void HalcyonSdkDummyImpl::CheckUserAuth() {
    HlcLog::Log("HalcyonSdkDummyImpl StartHalcyonSdk");
    HalcyonSdk::HalcyonSdkState state;
    state.currentProfile = EditorCurrentProfile;
    // Must come before the next line overwrites the last profile. With A set, the first check
    // sends current A and previous none; once the profile is cleared, the second sends none and A,
    // and the third none and none, which stops the sample receiver from asking again.
    state.previousProfile = mLastSentProfile;
    mLastSentProfile = EditorCurrentProfile;
    const Event::HalcyonEvent event{std::string(Event::ON_USER_STATE_CHANGE), HalcyonSdk::ToJson(state)};
    HalcyonEventSenderImpl::AddHalcyonEvent(Event::ToJson(event));
}

void HalcyonSdkDummyImpl::ShowHalcyonMenu(int /*location*/) {
    HlcLog::Log("HalcyonSdkDummyImpl ShowHalcyonMenu.");
}

void HalcyonSdkDummyImpl::HideHalcyonMenu() {
    HlcLog::Log("HalcyonSdkDummyImpl HideHalcyonMenu.");
}

void HalcyonSdkDummyImpl::SetLocale(const HalcyonSdk::Locale& /*locale*/) {
    HlcLog::Log("HalcyonSdkDummyImpl SetLocale.");
}

void HalcyonSdkDummyImpl::SetupCrashReporter() {
    HlcLog::Log("HalcyonSdkDummyImpl SetupCrashReporter.");
}

SdkApi::CrashReporterConfig HalcyonSdkDummyImpl::GetCrashReporterConfig() {
    // The A/B list stays empty.
    CrashReporterConfig config;
    config.projectId = DevelopmentProjectKey;
    config.guid = std::string(cDevelopmentGuid);
    return config;
}

void HalcyonSdkDummyImpl::LogHandledException(const std::exception& /*error*/) {
    HlcLog::Log("HalcyonSdkDummyImpl LogHandledException");
}

void HalcyonSdkDummyImpl::LeaveBreadcrumb(std::string_view /*message*/) {
    HlcLog::Log("HalcyonSdkDummyImpl LeaveBreadcrumb.");
}

void HalcyonSdkDummyImpl::Reset() {
    EditorCurrentProfile.reset();
    mLastSentProfile.reset();
}

}  // namespace game
