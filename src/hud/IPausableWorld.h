#pragma once

namespace game {

/// What the HUD and its framed pages ask of the world being played: dim its view under darkening pages, and stop
/// and resume it while a framed page is over it. The world's class implements it beside `FAppWorld`.
class IPausableWorld {
public:
    /// Dims the world's view while set.
    virtual void DimWorld(bool dim) = 0;
    /// Both set stops logic and animations (paused); logic alone stops only the logic.
    virtual void Pause(bool logic, bool anims) = 0;
    virtual void UnPause() = 0;

protected:
    ~IPausableWorld() = default;
};

/// The running world's pausable side, or null without a world or when the world does not offer it.
IPausableWorld* CurrentPausableWorld();

}  // namespace game
