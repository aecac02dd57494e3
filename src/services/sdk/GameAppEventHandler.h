#pragma once

#include "engine/GameObject.h"
#include "services/sdk/Event.h"

namespace game {

/// The SDK's sample receiver: once started it takes the SDK's events in place of the game's own receiver and
/// writes each into the sample screen's text "event"; after a sign-out it asks who is signed in again.
class GameAppEventHandler final : public engine::Component, public Event::HalcyonEventReceiver {
public:
    static constexpr std::string_view cEventText = "event";

    void Start() override;
    void OnDestroy() override;

    void OnHalcyonUIVisible() override;
    void OnHalcyonUIHidden() override;
    void OnUserStateChange(const HalcyonSdk::HalcyonSdkState& state) override;
};

}  // namespace game
