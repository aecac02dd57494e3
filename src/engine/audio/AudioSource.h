#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class Voice;

/// What makes a scene object heard: it plays a clip (once or looping) at its own volume, pitch and stereo pan,
/// and fires one-shot clips over it. It is held while the application is paused, and stops when disabled.
class AudioSource final : public Component {
public:
    static constexpr int cHighestPriority = 0;
    static constexpr int cLowestPriority = 256;
    static constexpr int cDefaultPriority = 128;

    AudioSource();
    ~AudioSource() override;

    /// Lets templates and scenes name "AudioSource", with the fields clip (a path of an audio clip), volume,
    /// pitch, panStereo, loop, mute and priority.
    static void RegisterFactory();

    AudioClip* Clip() const { return mClip.Get(); }
    /// A new clip stops what the source was playing.
    void SetClip(AudioClip* clip);

    /// 0 to 1.
    float Volume() const { return mVolume; }
    void SetVolume(float volume);
    /// Speed and height together: 2 plays an octave up in half the time.
    float Pitch() const { return mPitch; }
    void SetPitch(float pitch);
    /// -1 fully left, 0 centre, 1 fully right.
    float PanStereo() const { return mPan; }
    void SetPanStereo(float pan);
    bool Loop() const { return mLoop; }
    void SetLoop(bool loop);
    /// Silences the source while it goes on playing.
    bool Mute() const { return mMute; }
    void SetMute(bool mute);
    /// Which sounds give way when more play than can be heard: 0 matters most, cLowestPriority least.
    int Priority() const { return mPriority; }
    void SetPriority(int priority);

    /// Plays the clip from the start, or from where SetTime put it while stopped.
    void Play();
    /// Stops the clip and every one-shot, and goes back to the start.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once over whatever plays, at `volumeScale` times the source's volume; Stop ends it too.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    /// Whether the clip or a one-shot is playing; false while paused, true while the application pauses it.
    bool IsPlaying() const;
    /// Where the clip is, in seconds and in sample frames.
    float Time() const;
    void SetTime(float seconds);
    std::int64_t TimeSamples() const;
    void SetTimeSamples(std::int64_t frame);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    struct OneShot {
        std::unique_ptr<Voice> voice;
        float volumeScale = 1.0f;
    };

    bool Held() const { return mPaused || mApplicationPaused; }
    float Gain(float volumeScale) const;
    void ApplySettings();
    void ApplyHold();

    Ref<AudioClip> mClip;
    float mVolume = 1.0f;
    float mPitch = 1.0f;
    float mPan = 0.0f;
    bool mLoop = false;
    bool mMute = false;
    int mPriority = cDefaultPriority;
    bool mPaused = false;
    bool mApplicationPaused = false;
    std::int64_t mStartFrame = 0;

    std::unique_ptr<Voice> mVoice;
    std::vector<OneShot> mOneShots;
};

}  // namespace engine
