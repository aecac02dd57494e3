#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/Task.h"
#include "services/sdk/Event.h"

namespace game {

/// The keeper of the platform profile the game plays under. At start-up the game waits for it; later it asks
/// for fresh sign-in checks after saves, held back by a cooldown, and hands every real change of profile on.
class FHalcyonSdkManager final : public Event::HalcyonEventReceiver {
public:
    using Clock = std::chrono::system_clock;
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

    static constexpr TimeSpan cDefaultAuthCheckCooldown = std::chrono::seconds(5);
    /// The most frames Init waits for the SDK.
    static constexpr int cSdkWaitFrames = 500;
    static inline TimeSpan sAuthCheckCooldown = cDefaultAuthCheckCooldown;

    /// Waits at most 500 frames for the SDK, then one more, and registers this manager for its events.
    static engine::Task Init(FHalcyonSdkManager* manager);

    /// Asks the SDK who is signed in. Without force, not while a check is unanswered or within the cooldown.
    void CheckAuth(bool force);

    void OnHalcyonUIVisible() override;
    void OnHalcyonUIHidden() override;
    void OnUserStateChange(const HalcyonSdk::HalcyonSdkState& state) override;

    const std::optional<HalcyonSdk::HalcyonProfile>& CurrentProfile() const { return mCurrentProfile; }
    bool HaveCurrentProfile() const { return mCurrentProfile.has_value(); }
    TimeSpan TimeSinceLastAuthCheck() const;
    bool AuthCheckPending() const { return mAuthCheckStarted.has_value(); }

    /// A time span as "hh:mm:ss", with a seven-digit fraction when there is one.
    static std::string FormatTimeSpan(TimeSpan span);

private:
    std::optional<HalcyonSdk::HalcyonProfile> mCurrentProfile;
    std::optional<Clock::time_point> mAuthCheckStarted;
    /// The earliest time there is, so that the first check is never held back.
    Clock::time_point mLastAuthCheckFinished = Clock::time_point::min();
};

}  // namespace game
