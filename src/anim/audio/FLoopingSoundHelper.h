#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "anim/audio/FLoopingSound.h"

namespace game {

/// The looping sounds of one owner, a unit or the world page, by set name: each plays while at least one of the
/// owner's uses holds it, so overlapping uses (a charge during a knockback) share one sound.
class FLoopingSoundHelper {
public:
    /// Starts the sound on its first use; every call adds a use.
    void PlayLoopingSound(std::string_view soundName);
    /// Ends one use; the last one stops the sound. Names not playing are ignored.
    void StopLoopingSound(std::string_view soundName);
    bool IsPlaying(std::string_view soundName) const;
    /// Stops every sound at once, whatever its uses.
    void StopAllLoopingSounds();

private:
    std::map<std::string, std::unique_ptr<FLoopingSound>, std::less<>> mSounds;
};

}  // namespace game
