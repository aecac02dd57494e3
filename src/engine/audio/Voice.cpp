#include "engine/audio/Voice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioStream.h"

namespace engine {
namespace {

constexpr int cSides = 2;
// Four buffers of about a sixth of a second each ride out a long frame.
constexpr int cStreamBufferCount = 4;
constexpr std::int64_t cStreamBufferFrames = 8192;
// The output cannot play at pitch 0 or below; this is as slow as a sound goes.
constexpr float cLowestPitch = 0.01f;

float OutputPitch(float pitch) {
    return std::max(pitch, cLowestPitch);
}

/// A balance: the side the pan points away from fades out, the other stays whole.
float SideGain(float pan, int side) {
    const float clamped = std::clamp(pan, -1.0f, 1.0f);
    return side == 0 ? std::min(1.0f, 1.0f - clamped) : std::min(1.0f, 1.0f + clamped);
}

}  // namespace

Voice::Voice(int priority) : mPriority(priority) {
    AudioDevice::Register(this);
}

Voice::~Voice() {
    Stop();
    AudioDevice::Unregister(this);
}

void Voice::Start(AudioClip* clip, std::int64_t frame, const Settings& settings, bool held) {
    Stop();
    if (!clip) return;
    mClip = clip;
    mSettings = settings;
    mHeld = held;
    mActive = true;
    mSilentFrame = static_cast<double>(frame);
    AttachSource(frame);
}

void Voice::Stop() {
    ReleaseOutput();
    mOutputRefused = false;
    mActive = false;
    mClip = nullptr;
    mSilentFrame = 0.0;
}

void Voice::Finish() {
    Stop();
}

bool Voice::Held() const {
    return mHeld || AudioListener::Paused();
}

void Voice::SetHeld(bool held) {
    mHeld = held;
    RefreshHold();
}

void Voice::RefreshHold() {
    if (!HasOutput() || !mActive) return;
    const bool held = Held();
    // Both sides change together, in one step of the mixer.
    if (held && mSourceRunning) {
        alSourcePausev(cSides, mSources.data());
        mSourceRunning = false;
    } else if (!held && !mSourceRunning) {
        alSourcePlayv(cSides, mSources.data());
        mSourceRunning = true;
    }
}

void Voice::Apply(const Settings& settings) {
    const bool loopTurnedOn = settings.loop && !mSettings.loop;
    const bool loopTurnedOff = !settings.loop && mSettings.loop;
    mSettings = settings;
    if (!HasOutput()) return;
    ApplySettingsToSources();
    if (!mStream) return;
    // A stream that has read to its end but not yet played it goes round again; one that has read into its next
    // pass reads again from where it is, so that it ends at the end of this one.
    if (loopTurnedOn && mStreamEnded && !mStreamDamaged && mStream->Seek(0)) {
        mDecodeFrame = 0;
        mStreamEnded = false;
    } else if (loopTurnedOff && QueueHoldsNextPass()) {
        Seek(SourceFrame());
    }
}

bool Voice::QueueHoldsNextPass() const {
    for (std::size_t i = 0; i < mQueued.size(); ++i) {
        const QueuedBuffer& queued = mQueued[i];
        const bool wrapsInside = queued.startFrame + queued.frames > mClip->Samples();
        const bool startsAgain = i > 0 && queued.startFrame < mQueued[i - 1].startFrame;
        if (wrapsInside || startsAgain) return true;
    }
    return false;
}

void Voice::ApplySettingsToSources() {
    for (int side = 0; side < cSides; ++side) {
        const ALuint source = mSources[side];
        alSourcef(source, AL_GAIN, std::max(mSettings.gain, 0.0f) * SideGain(mSettings.pan, side));
        alSourcef(source, AL_PITCH, OutputPitch(mSettings.pitch));
        if (!mStream) alSourcei(source, AL_LOOPING, mSettings.loop ? AL_TRUE : AL_FALSE);
    }
}

void Voice::AttachSource(std::int64_t frame) {
    mSources = AudioDevice::AcquireSources(this);
    if (!HasOutput()) return;
    for (ALuint source : mSources) {
        // Each feed goes straight to its side, unplaced.
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    if (mClip->IsStreamed()) {
        StartStream(frame);
    } else {
        const SidePair buffers = AudioDevice::BuffersFor(*mClip);
        if (!buffers[0]) {
            // Already logged; trying again every frame would only log it again.
            mOutputRefused = true;
            ReleaseOutput();
            return;
        }
        for (int side = 0; side < cSides; ++side) {
            alSourcei(mSources[side], AL_BUFFER, static_cast<ALint>(buffers[side]));
            alSourcei(mSources[side], AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
        }
    }
    if (!HasOutput()) return;
    ApplySettingsToSources();
    mSourceRunning = false;
    RefreshHold();
}

void Voice::ReleaseOutput() {
    if (HasOutput()) {
        AudioDevice::ReleaseSources(mSources);
        mSources = {};
    }
    if (!mStreamBuffers.empty() && !AudioDevice::IsSilent())
        for (SidePair& buffers : mStreamBuffers) alDeleteBuffers(cSides, buffers.data());
    mStreamBuffers.clear();
    mQueued.clear();
    mStream.reset();
    mSourceRunning = false;
}

void Voice::GoSilent() {
    if (!HasOutput()) return;
    const std::int64_t frame = mActive ? SourceFrame() : 0;
    ReleaseOutput();
    mSilentFrame = static_cast<double>(frame);
}

bool Voice::IsActive() {
    Poll();
    return mActive;
}

std::int64_t Voice::Frame() {
    Poll();
    if (!mActive) return 0;
    return HasOutput() ? SourceFrame() : static_cast<std::int64_t>(mSilentFrame);
}

void Voice::Seek(std::int64_t frame) {
    if (!mActive) return;
    frame = std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(mClip->Samples() - 1, 0));
    if (!HasOutput()) {
        mSilentFrame = static_cast<double>(frame);
        return;
    }
    if (!mStream) {
        for (ALuint source : mSources) alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
        return;
    }
    // A stream that cannot seek plays on from where it is.
    if (!mStream->Seek(frame)) return;
    alSourceStopv(cSides, mSources.data());
    for (ALuint source : mSources) alSourcei(source, AL_BUFFER, 0);
    mQueued.clear();
    mDecodeFrame = frame;
    mStreamEnded = false;
    QueueInitialBuffers();
    mSourceRunning = false;
    RefreshHold();
}

void Voice::Service(float realSeconds) {
    if (!mActive) return;
    if (HasOutput()) {
        Poll();
        return;
    }
    AdvanceSilentClock(realSeconds);
    // A sound that gave way to a more important one is heard again, where it has got to, once there is room.
    if (mActive && !mOutputRefused && AudioDevice::HasFreeVoice())
        AttachSource(static_cast<std::int64_t>(mSilentFrame));
}

void Voice::Poll() {
    if (!mActive || !HasOutput()) return;
    if (mStream) {
        FeedStream();
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(mSources[0], AL_SOURCE_STATE, &state);
    if (mSourceRunning && state == AL_STOPPED) Finish();
}

void Voice::AdvanceSilentClock(float realSeconds) {
    if (Held()) return;
    mSilentFrame += static_cast<double>(realSeconds) * OutputPitch(mSettings.pitch) * mClip->Frequency();
    const auto length = static_cast<double>(mClip->Samples());
    if (mSilentFrame < length) return;
    if (mSettings.loop && length > 0.0)
        mSilentFrame = std::fmod(mSilentFrame, length);
    else
        Finish();
}

std::int64_t Voice::SourceFrame() const {
    ALint offset = 0;
    alGetSourcei(mSources[0], AL_SAMPLE_OFFSET, &offset);
    if (!mStream) return offset;
    // The offset counts from the first buffer still queued; each buffer knows where in the sound it began.
    const std::int64_t length = std::max<std::int64_t>(mClip->Samples(), 1);
    std::int64_t remaining = offset;
    for (const QueuedBuffer& queued : mQueued) {
        if (remaining < queued.frames) return (queued.startFrame + remaining) % length;
        remaining -= queued.frames;
    }
    return mQueued.empty() ? 0 : (mQueued.back().startFrame + mQueued.back().frames) % length;
}

void Voice::StartStream(std::int64_t frame) {
    mStream = mClip->OpenStream();
    if (!mStream) {
        Finish();
        return;
    }
    // A stream may not seek at all; it needs to only when it starts part of the way in.
    if (frame > 0 && !mStream->Seek(frame)) frame = 0;
    mDecodeFrame = frame;
    mStreamEnded = false;
    mStreamDamaged = false;
    mStreamBuffers.resize(cStreamBufferCount);
    for (SidePair& buffers : mStreamBuffers) alGenBuffers(cSides, buffers.data());
    for (ALuint source : mSources) alSourcei(source, AL_LOOPING, AL_FALSE);
    QueueInitialBuffers();
}

void Voice::QueueInitialBuffers() {
    for (const SidePair& buffers : mStreamBuffers)
        if (mStreamEnded || !FillBuffers(buffers)) break;
}

bool Voice::FillBuffers(const SidePair& buffers) {
    const int channels = mClip->Channels();
    mScratch.resize(static_cast<std::size_t>(cStreamBufferFrames * channels));
    const std::int64_t startFrame = mDecodeFrame;
    std::int64_t done = 0;
    bool wrapped = false;
    while (done < cStreamBufferFrames) {
        const std::int64_t got = mStream->Read(mScratch.data() + done * channels, cStreamBufferFrames - done);
        if (got < 0) {
            Log::Error("Audio clip {} is damaged part of the way in; it stops there", mClip->Name());
            mStreamDamaged = true;
            mStreamEnded = true;
            break;
        }
        done += got;
        mDecodeFrame += got;
        if (got > 0) {
            wrapped = false;
            continue;
        }
        // A looping sound starts again; a second empty read in a row means there is nothing to loop.
        if (!mSettings.loop || wrapped || !mStream->Seek(0)) {
            mStreamEnded = true;
            break;
        }
        wrapped = true;
        mDecodeFrame = 0;
    }
    if (done == 0) return false;
    mFeeds.Split(mScratch.data(), done, channels);
    const auto bytes = static_cast<ALsizei>(mFeeds.left.size() * sizeof(std::int16_t));
    alBufferData(buffers[0], AL_FORMAT_STEREO16, mFeeds.left.data(), bytes, mClip->Frequency());
    alBufferData(buffers[1], AL_FORMAT_STEREO16, mFeeds.right.data(), bytes, mClip->Frequency());
    for (int side = 0; side < cSides; ++side) alSourceQueueBuffers(mSources[side], 1, &buffers[side]);
    mQueued.push_back({buffers, startFrame, done});
    return true;
}

void Voice::FeedStream() {
    ALint processed = 0;
    ALint processedRight = 0;
    alGetSourcei(mSources[0], AL_BUFFERS_PROCESSED, &processed);
    alGetSourcei(mSources[1], AL_BUFFERS_PROCESSED, &processedRight);
    processed = std::min(processed, processedRight);
    for (ALint i = 0; i < processed && !mQueued.empty(); ++i) {
        SidePair buffers{};
        for (int side = 0; side < cSides; ++side) alSourceUnqueueBuffers(mSources[side], 1, &buffers[side]);
        mQueued.pop_front();
        if (!mStreamEnded) FillBuffers(buffers);
    }
    if (!mSourceRunning) return;
    ALint state = AL_STOPPED;
    alGetSourcei(mSources[0], AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return;
    if (mQueued.empty())
        Finish();
    else
        alSourcePlayv(cSides, mSources.data());  // it ran dry before it was fed: go on
}

}  // namespace engine
