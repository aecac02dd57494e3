#include "services/sdk/GameAppEventHandler.h"

#include "services/sdk/HalcyonEventSenderImpl.h"
#include "services/sdk/HalcyonSdk.h"
#include "services/sdk/SdkSampleNodes.h"

namespace game {

void GameAppEventHandler::Start() {
    Event::RegisterEventReceiver(this);
}

void GameAppEventHandler::OnDestroy() {
    // The queue must never call a receiver that has gone.
    if (HalcyonEventSenderImpl::Receiver() == this) Event::RegisterEventReceiver(nullptr);
}

void GameAppEventHandler::OnHalcyonUIVisible() {
    ShowSampleText(cEventText, "event=OnHalcyonUIVisible");
}

void GameAppEventHandler::OnHalcyonUIHidden() {
    ShowSampleText(cEventText, "event=OnHalcyonUIHidden");
}

void GameAppEventHandler::OnUserStateChange(const HalcyonSdk::HalcyonSdkState& state) {
    // Shown on the screen: the access tokens stay out of it.
    HalcyonSdk::HalcyonSdkState shown = state;
    for (auto* profile : {&shown.currentProfile, &shown.previousProfile})
        if (*profile) (*profile)->halcyonAccessToken.clear();
    ShowSampleText(cEventText, "event=OnUserStateChange " + HalcyonSdk::ToJson(shown));
    if (!state.currentProfile && state.previousProfile) HalcyonSdk::CheckUserAuth();
}

}  // namespace game
