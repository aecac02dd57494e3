#pragma once

namespace game {

class FUnit;

/// What the watchers (the security camera and the sentry) do to a player they catch: the player freezes,
/// flinches and fumes, the watcher shows its surprise, and a moment later the world sets the player back.
class FPlayerCaught {
public:
    static constexpr float cResetDelaySeconds = 2.0f;
    static constexpr float cEmoteOffsetX = -0.5f;
    static constexpr float cEmoteOffsetY = 0.5f;

    /// Freezes the player and shows the watcher's surprise. The world sets the player back after the delay, also
    /// when the watcher is gone by then: a frozen player must not be left behind.
    static void Catch(FUnit& watcher);
    /// Has the watcher's world put the player back where the room began, without switching rooms.
    static void ResetPlayer(FUnit* watcher);
};

}  // namespace game
