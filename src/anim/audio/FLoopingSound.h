#pragma once

#include <string>

#include "engine/Object.h"

namespace game {

class FAudioHelper;

/// A named looping sound of one owner (a unit's slide, the world page's typing), counted by its users. It plays
/// at the effect volume and starts again from the top when that changes while it is in use. Its owner's table
/// destroys it once it is no longer used, which ends its listening, so a stopped sound cannot start again.
class FLoopingSound {
public:
    /// Starts the set and listens to the effect volume for as long as the sound exists.
    explicit FLoopingSound(std::string soundName);
    ~FLoopingSound();
    FLoopingSound(const FLoopingSound&) = delete;
    FLoopingSound& operator=(const FLoopingSound&) = delete;

    /// Starts the set looping (silent, but still counted, when the set or the pool refuses) with no users.
    void Init();
    void IncrementNumPlaying() { ++mNumPlaying; }
    void DecrementNumPlaying() { --mNumPlaying; }
    /// Hands the player back at once, without a fade.
    void ReleaseHelper();
    /// Restarts a sound in use at the new effect volume.
    void VolumeChanged(float volume);

    FAudioHelper* AudioHelper() const { return mAudioHelper.Get(); }
    int NumPlaying() const { return mNumPlaying; }

private:
    void Play();

    std::string mSoundName;
    engine::Weak<FAudioHelper> mAudioHelper;
    int mNumPlaying = 0;
};

}  // namespace game
