#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Object.h"

namespace game {

class FAudioHelper;
class FSoundManager;

/// One of the sound manager's two slots that play a single looping set: the music or the ambient bed. Changing
/// the set cross-fades from the old sound to the new one.
class LoopingSoundCategory {
public:
    explicit LoopingSoundCategory(FSoundManager& manager) : mManager(manager) {}

    /// Plays `soundsetName` looping at its set's steady volume times `volume`. The set already playing is left
    /// alone; otherwise the old sound fades out over `fadeOutTime` and the new one fades in over `fadeInTime`
    /// after `fadeInStartDelay`, unless nothing was playing and `fadeIfNotCrossFading` is false.
    void Play(std::string_view soundsetName, float volume, float fadeOutTime, float fadeInTime,
              bool fadeIfNotCrossFading, float fadeInStartDelay);
    /// Fades the current sound out and releases it; the slot is empty at once. False when nothing was playing.
    bool FadeOut(float fadeOutTime);
    bool IsPlaying() const;
    /// Rescales the current sound (ending a fade-in); a sound already fading out is no longer the slot's.
    void SetVolume(float volume);

private:
    FSoundManager& mManager;
    engine::Weak<FAudioHelper> mCurrentAudioHelper;
    std::optional<std::string> mCurrentSoundSetName;
    float mSoundSetVolume = 1.0f;
};

}  // namespace game
