/*
 * Keeps one SDK implementation in static state, chosen when a provider wakes, and lets SdkHolder
 * hand out a cached pointer to it. OnHlcEvent only logs and queues an event; Update dispatches
 * responses first and then the queued events.
 */
#include "services/sdk/SdkProvider.h"

#include "services/sdk/Event.h"
#include "services/sdk/HalcyonEventSenderImpl.h"
#include "services/sdk/HalcyonSdkAndroidImpl.h"
#include "services/sdk/HalcyonSdkDummyImpl.h"
#include "services/sdk/HlcLog.h"
#include "services/sdk/ResponseManager.h"

namespace game {

void SdkProvider::Awake() {
    mainThread = std::this_thread::get_id();
    HlcLog::Log("SdkProvider on " + Go().Name());
    std::unique_ptr<SdkApi> chosen;
    switch (RunningOn) {
        case Platform::Device: chosen = std::make_unique<HalcyonSdkAndroidImpl>(); break;
        case Platform::DevelopmentDummy: chosen = std::make_unique<HalcyonSdkDummyImpl>(); break;
        case Platform::Unsupported: engine::Log::Error("unsupported platform"); return;
    }
    // An implementation chosen by an earlier provider stays in use, and the one just built is
    // discarded without setting up its crash reporter.
    if (sdkImpl) return;
    sdkImpl = std::move(chosen);
    sdkImpl->SetupCrashReporter();
}

void SdkProvider::Update() {
    ResponseManager::DispatchResponseOnUiThread();
    HalcyonEventSenderImpl::DispatchEventsToGameApp();
}

void SdkProvider::OnHlcEvent(std::string_view json) {
    HlcLog::Log("SdkBridge OnHlcEvent msg=" + Event::TextForLog(json));
    HalcyonEventSenderImpl::AddHalcyonEvent(json);
}

void SdkProvider::Reset() {
    sdkImpl.reset();
    mainThread = {};
    // The holder caches a raw pointer to the object destroyed above, so it must be cleared too.
    SdkHolder::Reset();
}

SdkApi* SdkHolder::Sdk() {
    if (!mCached) mCached = SdkProvider::GetSdk();
    return mCached;
}

}  // namespace game
