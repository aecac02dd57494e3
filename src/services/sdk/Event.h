#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/sdk/HalcyonSdk.h"

namespace game {

/// The events the games SDK sends the game, and the one receiver they go to.
class Event {
public:
    static constexpr std::string_view ON_USER_STATE_CHANGE = "onUserStateChange";
    static constexpr std::string_view ON_HALCYON_UI_VISIBLE = "onHalcyonUiVisible";
    static constexpr std::string_view ON_HALCYON_UI_HIDDEN = "onHalcyonUiHidden";

    /// One event as the SDK's Java side writes it: its id and its payload, itself a JSON text.
    struct HalcyonEvent {
        std::string eventId;
        std::string eventMsg;
    };

    /// Whoever the SDK's events are for; called on the main thread only.
    class HalcyonEventReceiver {
    public:
        virtual ~HalcyonEventReceiver() = default;
        virtual void OnHalcyonUIVisible() = 0;
        virtual void OnHalcyonUIHidden() = 0;
        virtual void OnUserStateChange(const HalcyonSdk::HalcyonSdkState& state) = 0;
    };

    /// Replaces the receiver; null unregisters.
    static void RegisterEventReceiver(HalcyonEventReceiver* receiver);

    /// Reads an event; none when the text is not a JSON object.
    static std::optional<HalcyonEvent> FromJson(std::string_view json);
    static std::string ToJson(const HalcyonEvent& event);
    /// The event's text as it may be logged: the profiles' access tokens are left out.
    static std::string TextForLog(std::string_view json);
};

}  // namespace game
