#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SideFeeds.h"

namespace engine {

class AudioStream;

/// One sound being played by a source: its clip, where it is, and the output sources that make it heard. Without
/// an output (silent play, or every output taken by more important sounds) it keeps its own clock instead, and it
/// takes an output again when one comes free.
class Voice {
public:
    struct Settings {
        float gain = 1.0f;
        float pitch = 1.0f;
        float pan = 0.0f;
        bool loop = false;
    };

    /// `priority` 0 is the most important; AudioSource::cLowestPriority the least.
    explicit Voice(int priority);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// Starts `clip` from `frame`, held when `held`.
    void Start(AudioClip* clip, std::int64_t frame, const Settings& settings, bool held);
    void Stop();
    /// Holds or releases the sound; the listener's pause holds it as well.
    void SetHeld(bool held);
    /// Applies a change of the listener's pause.
    void RefreshHold();
    void Apply(const Settings& settings);
    void SetPriority(int priority) { mPriority = priority; }
    int Priority() const { return mPriority; }

    /// Started and not yet ended, whether held or not.
    bool IsActive();
    std::int64_t Frame();
    void Seek(std::int64_t frame);
    AudioClip* Clip() const { return mClip.Get(); }
    bool HasOutput() const { return mSources[0] != 0; }

    /// Keeps a streamed sound fed, runs the clock of a silent one and notices the end; `realSeconds` is the time
    /// since the last call, used only without an output.
    void Service(float realSeconds);

    /// Gives up the output source (to the device, or to a more important voice) and goes on silently from where
    /// it is.
    void GoSilent();

private:
    struct QueuedBuffer {
        SidePair buffers{};
        std::int64_t startFrame = 0;
        std::int64_t frames = 0;
    };

    bool Held() const;
    void Poll();
    void ApplySettingsToSources();
    void AttachSource(std::int64_t frame);
    void StartStream(std::int64_t frame);
    void QueueInitialBuffers();
    void ReleaseOutput();
    bool FillBuffers(const SidePair& buffers);
    void FeedStream();
    bool QueueHoldsNextPass() const;
    void Finish();
    std::int64_t SourceFrame() const;
    void AdvanceSilentClock(float realSeconds);

    int mPriority;
    Ref<AudioClip> mClip;
    Settings mSettings;
    bool mActive = false;
    bool mHeld = false;
    bool mSourceRunning = false;
    bool mOutputRefused = false;
    SidePair mSources{};
    double mSilentFrame = 0.0;

    std::unique_ptr<AudioStream> mStream;
    std::vector<SidePair> mStreamBuffers;
    std::deque<QueuedBuffer> mQueued;
    std::vector<std::int16_t> mScratch;
    SideFeeds mFeeds;
    std::int64_t mDecodeFrame = 0;
    bool mStreamEnded = false;
    bool mStreamDamaged = false;
};

}  // namespace engine
