#pragma once

namespace game {

/// What the HUD and its framed pages ask of the world being played: dim its view under darkening pages, and stop
/// and resume it while a framed page is over it. The world's class implements it beside `FAppWorld`.
///
/// A page that covers the world holds it fully paused for as long as it is up. The pause that the world had
/// otherwise (a dialogue's, a scripted sequence's, set by `Pause` and `UnPause`, the last call winning) is kept
/// underneath and comes back when the last holder lets go, so that resuming never sets a held world running.
class IPausableWorld {
public:
    /// Dims the world's view while set.
    virtual void DimWorld(bool dim) = 0;
    /// Both set stops logic and animations (paused); logic alone stops only the logic.
    virtual void Pause(bool logic, bool anims) = 0;
    virtual void UnPause() = 0;
    /// Holds the world paused on behalf of `holder` (a page); holding twice holds once.
    virtual void HoldPause(const void* holder) = 0;
    /// Lets go of `holder`'s hold; a holder that holds nothing changes nothing.
    virtual void ReleasePause(const void* holder) = 0;

protected:
    ~IPausableWorld() = default;
};

/// The running world's pausable side, or null without a world or when the world does not offer it.
IPausableWorld* CurrentPausableWorld();

}  // namespace game
