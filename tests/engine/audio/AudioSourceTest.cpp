/*
 * Plays sounds into a captured output and measures what comes out: peaks for gain, zero crossings
 * for frequency, and the frame where silence begins for length. The fixture opens the capture,
 * MakeSource attaches a source to a new object, and each RenderSeconds call both returns the next
 * stretch of the mix and moves the playing sounds on. The order of calls therefore matters: a
 * second render continues where the first one ended. Most expected numbers follow from the clip's
 * length, the seconds rendered so far and the tone's amplitude of 0.5.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/GameObject.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioStream.h"
#include "support/CapturedLog.h"
#include "support/EngineFixture.h"
#include "support/SoundCapture.h"
#include "support/SoundFiles.h"
#include "support/TempFolder.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using testing_support::CapturedSound;
using testing_support::SineClip;
using testing_support::SoundCapture;

constexpr int cLeft = 0;
constexpr int cRight = 1;
constexpr double cToneHertz = 440.0;
constexpr float cToneAmplitude = 0.5f;
constexpr int cRate = SoundCapture::cFrequency;
// The output glides to a new gain over its first few hundred frames; measurements start after that.
constexpr std::size_t cSettleFrames = 1024;
// A sine's RMS is its amplitude over the square root of two.
const float cToneRms = cToneAmplitude / std::sqrt(2.0f);

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    // Opened after the engine's reset, which closes any output.
    void SetUp() override {
        EngineFixture::SetUp();
        capture = std::make_unique<SoundCapture>();
    }

    AudioSource* MakeSource(AudioClip* clip, const char* name = "speaker") {
        auto object = engine::GameObject::Create(name);
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }

    // Owned by pointer so that a test can close this output and open one with other limits.
    std::unique_ptr<SoundCapture> capture;
};

TEST_F(AudioSourceTest, VolumeAndMasterVolumeScaleTheAmplitude) {
    ASSERT_TRUE(capture->IsOpen());
    auto clip = SineClip(cToneHertz, 1.0);
    auto* source = MakeSource(clip);
    // Both factors multiply the tone's amplitude: in the last case 0.5 * 0.5 * 0.5 gives an
    // expected peak of 0.125. The five passes render 0.5 s in all, so the one-second clip cannot
    // run out.
    const std::pair<float, float> cases[] = {{1.0f, 1.0f}, {0.5f, 1.0f}, {0.25f, 1.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}};
    for (const auto& [volume, master] : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << volume << " master " << master);
        source->SetVolume(volume);
        engine::AudioListener::SetVolume(master);
        source->Play();
        const CapturedSound sound = capture->RenderSeconds(0.1);
        const float expected = cToneAmplitude * volume * master;
        EXPECT_NEAR(sound.Peak(cLeft, cSettleFrames), expected, 0.005f);
        EXPECT_NEAR(sound.Peak(cRight, cSettleFrames), expected, 0.005f);
    }
}

// The output keeps its own copy of an effect read from a file, so the clip lets its samples go: once the file is
// gone they cannot be read again, and still the effect plays, for its whole length, as often as asked.
TEST_F(AudioSourceTest, AnEffectFromAFileIsHeldByTheOutputAlone) {
    testing_support::CapturedLog log;
    testing_support::TempFolder folder;
    const auto samples = testing_support::SineSamples(cToneHertz, 0.5, 1, cRate, cToneAmplitude);
    const auto bytes = testing_support::OggVorbisBytes(samples, 1, cRate);
    const auto path = folder.Path() / "Chime.ogg";
    // The stream is a temporary that closes at the end of this statement, so the file is
    // completely written before LoadFile reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto clip = AudioClip::LoadFile(path);
    ASSERT_TRUE(clip);
    auto* source = MakeSource(clip.Get());
    source->Play();
    capture->RenderSeconds(0.1);
    std::filesystem::remove(path);
    // Asking for the samples now needs the removed file, so the result is empty and one log line
    // names the clip. The later Play must not need them.
    EXPECT_TRUE(clip->Pcm().empty());
    EXPECT_EQ(log.CountContaining("Chime"), 1u);
    EXPECT_EQ(clip->Samples(), cRate / 2) << "the length stays known";
    source->Stop();
    source->Play();
    const CapturedSound sound = capture->RenderSeconds(0.6);
    // The tone is measured up to 0.4 s and silence is expected from 0.55 s, leaving room on both
    // sides of the 0.5 s end. The wide tolerance allows for Vorbis being lossy.
    EXPECT_NEAR(sound.Peak(cLeft, cSettleFrames, cRate * 4 / 10), cToneAmplitude, 0.05f);
    EXPECT_LT(sound.Peak(cLeft, cRate * 11 / 20), 0.001f) << "and ends where it ends";
}

// Between worlds the output lets go of every effect that is not heard then: one played again is decoded from its
// file and handed over again, and a sound heard meanwhile keeps its feeds and goes on.
TEST_F(AudioSourceTest, EffectsNotHeardLetTheirFeedsGoAndPlayAgainFromTheirFile) {
    testing_support::TempFolder folder;
    const auto samples = testing_support::SineSamples(cToneHertz, 0.3, 1, cRate, cToneAmplitude);
    const auto bytes = testing_support::OggVorbisBytes(samples, 1, cRate);
    const auto path = folder.Path() / "Chime.ogg";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto chime = AudioClip::LoadFile(path);
    ASSERT_TRUE(chime);
    auto* chimeSource = MakeSource(chime.Get());
    // The chime is panned hard right and the hum hard left, so each channel of one render measures
    // one sound alone.
    chimeSource->SetPanStereo(1.0f);
    chimeSource->Play();
    // 0.4 s outlasts the 0.3 s chime, which leaves its feeds held by the output but no longer
    // heard.
    capture->RenderSeconds(0.4);
    ASSERT_FALSE(chimeSource->IsPlaying());
    auto hum = SineClip(cToneHertz, 2.0);
    auto* humSource = MakeSource(hum);
    humSource->SetPanStereo(-1.0f);
    humSource->Play();
    capture->RenderSeconds(0.05);
    // Two stereo feeds of 16-bit samples a clip.
    constexpr std::size_t cBytesPerFrame = 2 * 2 * sizeof(std::int16_t);
    const auto humBytes = static_cast<std::size_t>(hum->Samples()) * cBytesPerFrame;
    const auto chimeBytes = static_cast<std::size_t>(chime->Samples()) * cBytesPerFrame;
    ASSERT_EQ(engine::AudioDevice::BufferBytes(), humBytes + chimeBytes);

    // The return value is the number of bytes let go, so it has to match the drop in BufferBytes:
    // the chime's share goes and the playing hum's stays.
    EXPECT_EQ(engine::AudioDevice::ReleaseIdleBuffers(), chimeBytes);
    EXPECT_EQ(engine::AudioDevice::BufferBytes(), humBytes);
    // The feeds were released above, so this Play has to fill them anew. The peak is taken up to
    // 0.25 s and silence from 0.35 s, around the chime's end at 0.3 s.
    chimeSource->Play();
    const CapturedSound sound = capture->RenderSeconds(0.4);
    EXPECT_NEAR(sound.Peak(cRight, cSettleFrames, cRate / 4), cToneAmplitude, 0.05f);
    EXPECT_LT(sound.Peak(cRight, cRate * 7 / 20), 0.001f) << "and ends where it ends";
    EXPECT_NEAR(sound.Peak(cLeft, cSettleFrames), cToneAmplitude, 0.005f) << "the hum goes on";

    humSource->Pause();
    // The replayed chime has ended again within the 0.4 s render, so it is once more the one idle
    // clip.
    EXPECT_EQ(engine::AudioDevice::ReleaseIdleBuffers(), chimeBytes) << "a paused sound is still to be heard";
    EXPECT_EQ(engine::AudioDevice::BufferBytes(), humBytes);
    humSource->UnPause();
    EXPECT_NEAR(capture->RenderSeconds(0.2).Peak(cLeft, cSettleFrames), cToneAmplitude, 0.005f)
        << "and goes on after the pause";

    // Stopping, unlike pausing, makes the hum idle, and the last bytes go with it.
    humSource->Stop();
    EXPECT_EQ(engine::AudioDevice::ReleaseIdleBuffers(), humBytes);
    EXPECT_EQ(engine::AudioDevice::BufferBytes(), 0u);
}

TEST_F(AudioSourceTest, MuteSilencesWhileTheClipGoesOn) {
    auto clip = SineClip(cToneHertz, 1.0);
    auto* source = MakeSource(clip);
    source->Play();
    source->SetMute(true);
    const CapturedSound muted = capture->RenderSeconds(0.2);
    EXPECT_LT(muted.Peak(cLeft, cSettleFrames), 0.001f);
    EXPECT_TRUE(source->IsPlaying());
    // The place advances by the full 0.2 s rendered, so unmuting joins the clip further on and
    // does not restart it.
    EXPECT_NEAR(source->Time(), 0.2f, 0.02f);

    source->SetMute(false);
    const CapturedSound heard = capture->RenderSeconds(0.1);
    EXPECT_NEAR(heard.Peak(cLeft, cSettleFrames), cToneAmplitude, 0.005f);
}

TEST_F(AudioSourceTest, PitchChangesFrequencyAndLength) {
    constexpr double cClipSeconds = 0.2;
    auto clip = SineClip(cToneHertz, cClipSeconds);
    auto* source = MakeSource(clip);
    // Two sign changes per cycle.
    const int crossingsAtOne = static_cast<int>(2 * cToneHertz * 0.05);
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(pitch);
        source->SetPitch(pitch);
        source->Play();
        // The render is 0.05 s longer than the clip lasts at this pitch, for example 0.2 / 0.5 +
        // 0.05 = 0.45 s, so that the end falls inside it.
        const CapturedSound sound = capture->RenderSeconds(cClipSeconds / pitch + 0.05);
        // Crossings are counted in the first 0.05 s only; even at pitch 2 the clip lasts 0.1 s, so
        // the window holds nothing but tone.
        const int crossings = sound.ZeroCrossings(cLeft, 0, cRate / 20);
        EXPECT_NEAR(crossings, crossingsAtOne * pitch, 2);
        const double heardSeconds = static_cast<double>(sound.SilentFrom(cLeft)) / cRate;
        EXPECT_NEAR(heardSeconds, cClipSeconds / pitch, 0.005);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioSourceTest, PanSplitsTheChannels) {
    struct Case {
        float pan;
        float left;
        float right;
    };
    // Panning lowers the far side and leaves the near side at full gain: pan -0.5 keeps the left
    // at 1 and halves the right, and the centre plays both at 1.
    const Case cases[] = {
        {-1.0f, 1.0f, 0.0f}, {-0.5f, 1.0f, 0.5f}, {0.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 1.0f}, {1.0f, 0.0f, 1.0f}};
    for (int channels : {1, 2}) {
        auto clip = SineClip(cToneHertz, 1.0, channels);
        auto* source = MakeSource(clip);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << channels << " channels, pan " << c.pan);
            source->SetPanStereo(c.pan);
            source->Play();
            const CapturedSound sound = capture->RenderSeconds(0.05);
            EXPECT_NEAR(sound.Peak(cLeft, cSettleFrames), cToneAmplitude * c.left, 0.005f);
            EXPECT_NEAR(sound.Peak(cRight, cSettleFrames), cToneAmplitude * c.right, 0.005f);
        }
        // Without this the mono source, left at pan 1, would still sound on the right and add to
        // the stereo clip's first cases.
        source->Stop();
    }
}

TEST_F(AudioSourceTest, StereoClipKeepsItsSidesApart) {
    // A tone on the left only: the right stays silent at the centre.
    auto samples = testing_support::SineSamples(cToneHertz, 0.2, 2, cRate);
    // Samples are interleaved left, right, so the odd indexes are the right channel.
    for (std::size_t i = 1; i < samples.size(); i += 2) samples[i] = 0;
    auto clip = AudioClip::Create("left only", std::move(samples), 2, cRate);
    MakeSource(clip)->Play();
    const CapturedSound sound = capture->RenderSeconds(0.1);
    EXPECT_NEAR(sound.Peak(cLeft), cToneAmplitude, 0.005f);
    EXPECT_LT(sound.Peak(cRight), 0.001f);
}

TEST_F(AudioSourceTest, LoopGoesOnPastTheEndAndStopsAtTheEndOnceTurnedOff) {
    constexpr double cClipSeconds = 0.1;
    auto clip = SineClip(cToneHertz, cClipSeconds);
    auto* source = MakeSource(clip);
    source->SetLoop(true);
    source->Play();
    // 0.35 s of a 0.1 s clip is three passes and a half, which puts the place at 0.05 s. The clip
    // holds 44 whole cycles, so the tone runs on smoothly over each seam.
    const CapturedSound looped = capture->RenderSeconds(0.35);
    // SilentFrom equal to the frame count means that the sound reaches the very end of the render.
    EXPECT_EQ(looped.SilentFrom(cLeft), looped.Frames());
    EXPECT_NEAR(looped.Rms(cLeft, looped.Frames() - cRate / 20), cToneRms, 0.01f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.05f, 0.005f);

    // Turning the loop off lets the current pass finish: from 0.05 s there are 0.05 s left, and
    // then the place returns to zero.
    source->SetLoop(false);
    const CapturedSound ending = capture->RenderSeconds(0.1);
    EXPECT_NEAR(static_cast<double>(ending.SilentFrom(cLeft)) / cRate, 0.05, 0.005);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, StopSilencesAndRewinds) {
    auto clip = SineClip(cToneHertz, 1.0);
    auto* source = MakeSource(clip);
    source->Play();
    capture->RenderSeconds(0.1);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    // Measured without skipping the settling frames: a stopped sound has to be silent from the
    // start of the next render.
    EXPECT_LT(capture->RenderSeconds(0.1).Peak(cLeft), 0.001f);

    source->Play();
    capture->RenderSeconds(0.1);
    // 0.1 s and not 0.2 s, because Stop threw away the place reached before it.
    EXPECT_NEAR(source->Time(), 0.1f, 0.01f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    auto clip = SineClip(cToneHertz, 1.0);
    auto* source = MakeSource(clip);
    source->Play();
    capture->RenderSeconds(0.2);
    source->Pause();
    const float heldAt = source->Time();
    // A source paused by itself reports that it is not playing, whereas one held by an application
    // or listener pause still reports that it is.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_LT(capture->RenderSeconds(0.3).Peak(cLeft, cSettleFrames), 0.001f);
    EXPECT_FLOAT_EQ(source->Time(), heldAt);

    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    const CapturedSound resumed = capture->RenderSeconds(0.1);
    EXPECT_NEAR(resumed.Peak(cLeft, cSettleFrames), cToneAmplitude, 0.005f);
    EXPECT_NEAR(source->Time(), heldAt + 0.1f, 0.01f);
}

TEST_F(AudioSourceTest, ApplicationAndListenerPausesHoldEverySound) {
    auto clip = SineClip(cToneHertz, 1.0);
    auto* first = MakeSource(clip, "first");
    auto* second = MakeSource(clip, "second");
    first->Play();
    // This source never has Play called on it, so its IsPlaying rests on the one-shot alone.
    second->PlayOneShot(clip);
    capture->RenderSeconds(0.1);

    // Lambdas without captures convert to plain function pointers, which lets one loop run both
    // kinds of pause through the same checks.
    struct Pause {
        const char* label;
        void (*set)(bool);
    };
    const Pause pauses[] = {{"application", [](bool paused) { engine::Component::BroadcastPause(paused); }},
                            {"listener", [](bool paused) { engine::AudioListener::SetPaused(paused); }}};
    for (const Pause& pause : pauses) {
        SCOPED_TRACE(pause.label);
        const float before = first->Time();
        pause.set(true);
        EXPECT_LT(capture->RenderSeconds(0.2).Peak(cLeft, cSettleFrames), 0.001f);
        // Held by the pause, not stopped: the game still sees them playing.
        EXPECT_TRUE(first->IsPlaying());
        EXPECT_TRUE(second->IsPlaying());
        EXPECT_FLOAT_EQ(first->Time(), before);
        pause.set(false);
        // Both sounds began together and were held at the same place, so they are still in phase
        // and their peaks add up to twice the amplitude.
        EXPECT_NEAR(capture->RenderSeconds(0.1).Peak(cLeft, cSettleFrames), 2 * cToneAmplitude, 0.01f);
    }
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndWithStop) {
    auto tone = SineClip(cToneHertz, 1.0);
    auto blip = SineClip(cToneHertz, 0.1);
    auto* source = MakeSource(tone);
    source->SetVolume(0.5f);
    source->Play();
    // The one-shot's own scale multiplies the source's volume: 0.5 * 0.5 adds 0.25 to the clip's
    // 0.5. The peak is 0.375 while the 0.1 s blip lasts and 0.25 from 0.15 s on.
    source->PlayOneShot(blip, 0.5f);
    // The same tone in phase: the blip adds a quarter of full volume to the source's half.
    const CapturedSound both = capture->RenderSeconds(0.2);
    EXPECT_NEAR(both.Peak(cLeft, 0, cRate / 20), cToneAmplitude * 0.75f, 0.005f);
    EXPECT_NEAR(both.Peak(cLeft, cRate * 3 / 20), cToneAmplitude * 0.5f, 0.005f);

    source->Stop();
    source->PlayOneShot(blip);
    // No clip is playing here, so a one-shot by itself is enough to make the source count as
    // playing, and Stop has to end it too.
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_LT(capture->RenderSeconds(0.05).Peak(cLeft), 0.001f);

    source->PlayOneShot(blip);
    capture->RenderSeconds(0.15);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SetTimeMovesThePlaceOrWhereTheNextPlayStarts) {
    constexpr double cClipSeconds = 0.5;
    auto clip = SineClip(cToneHertz, cClipSeconds);
    auto* source = MakeSource(clip);
    // Set before Play, the place is kept as the start: the 0.5 s clip begins at 0.3 s and has 0.2
    // s left to sound.
    source->SetTime(0.3f);
    EXPECT_FLOAT_EQ(source->Time(), 0.3f);
    source->Play();
    const CapturedSound rest = capture->RenderSeconds(0.3);
    EXPECT_NEAR(static_cast<double>(rest.SilentFrom(cLeft)) / cRate, 0.2, 0.005);

    source->Play();
    // The start set earlier served for one play only; after the clip has ended the next one begins
    // at zero.
    EXPECT_EQ(source->Time(), 0.0f);
    // Moves a playing sound: cRate / 10 samples are 0.1 s, and the 0.1 s rendered next brings it
    // to 0.2 s.
    source->SetTimeSamples(cRate / 10);
    capture->RenderSeconds(0.1);
    EXPECT_NEAR(source->Time(), 0.2f, 0.005f);
}

TEST_F(AudioSourceTest, NewClipOrDisablingStops) {
    auto clip = SineClip(cToneHertz, 1.0);
    auto* source = MakeSource(clip);
    source->Play();
    source->SetClip(SineClip(cToneHertz, 1.0));
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    // Play on a disabled source is ignored, not put off until the source is enabled.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_LT(capture->RenderSeconds(0.05).Peak(cLeft), 0.001f);
}

TEST_F(AudioSourceTest, StreamedClipPlaysWithoutGapsLoopsAndSeeks) {
    constexpr double cClipSeconds = 1.0;
    const auto samples = testing_support::SineSamples(cToneHertz, cClipSeconds, 1, cRate);
    auto clip = AudioClip::LoadBytes(testing_support::OggVorbisBytes(samples, 1, cRate), "theme",
                                     engine::AudioLoadMode::Stream);
    ASSERT_TRUE(clip && clip->IsStreamed());
    auto* source = MakeSource(clip);
    // Windows of 20 ms are short enough for a gap between stream reads to pull down the quietest
    // one's RMS, where a peak over the whole render would miss it.
    constexpr std::size_t cWindow = cRate / 50;

    source->Play();
    const CapturedSound start = capture->RenderSeconds(0.8);
    EXPECT_NEAR(start.QuietestWindow(cLeft, cWindow), cToneRms, 0.03f);
    EXPECT_NEAR(source->Time(), 0.8f, 0.01f);
    const CapturedSound end = capture->RenderSeconds(0.3);
    // 0.8 s of the one-second clip have been rendered, so 0.2 s of tone remain before silence.
    EXPECT_NEAR(static_cast<double>(end.SilentFrom(cLeft)) / cRate, 0.2, 0.01);
    EXPECT_FALSE(source->IsPlaying());

    // Looping from the last stretch on, with the end already read ahead.
    source->Play();
    source->SetTime(0.9f);
    EXPECT_NEAR(source->Time(), 0.9f, 0.01f);
    capture->RenderSeconds(0.05);
    source->SetLoop(true);
    // From 0.95 s, another 1.35 s leads to 2.30 s, which is 0.3 s into the third pass and crosses
    // the seam twice.
    const CapturedSound looped = capture->RenderSeconds(1.35);
    EXPECT_NEAR(looped.QuietestWindow(cLeft, cWindow), cToneRms, 0.03f);
    EXPECT_NEAR(source->Time(), 0.3f, 0.01f);

    // Turned off with the next pass already read ahead: it ends at the end of this one.
    capture->RenderSeconds(0.6);
    source->SetLoop(false);
    // The place stands at 0.3 + 0.6 = 0.9 s, so 0.1 s of tone may follow. Anything longer would be
    // the next pass leaking through.
    const CapturedSound tail = capture->RenderSeconds(0.2);
    EXPECT_NEAR(static_cast<double>(tail.SilentFrom(cLeft)) / cRate, 0.1, 0.01);
    EXPECT_FALSE(source->IsPlaying());
}

/// A sound track fed by its owner, as a video's would be: a tone that cannot be sought.
class FedTone final : public engine::AudioStream {
public:
    explicit FedTone(std::vector<std::int16_t> samples) : mSamples(std::move(samples)) {}
    // Hands out no more than is left and returns the count given: with 1000 frames left, a request
    // for 4096 yields 1000, and the next one yields 0, the end. The tone is mono, so frames and
    // samples are the same number.
    std::int64_t Read(std::int16_t* out, std::int64_t frames) override {
        const auto left = static_cast<std::int64_t>(mSamples.size()) - mAt;
        const std::int64_t given = std::min(frames, left);
        std::copy_n(mSamples.begin() + mAt, given, out);
        mAt += given;
        return given;
    }
    // Refusing every seek means the clip has to play by reading forward alone.
    bool Seek(std::int64_t) override { return false; }

private:
    std::vector<std::int16_t> mSamples;
    std::int64_t mAt = 0;
};

TEST_F(AudioSourceTest, StreamFedByItsOwnerPlaysToItsEnd) {
    constexpr double cSeconds = 0.5;
    // The length is declared up front in frames, since the stream itself never tells it. The
    // function makes a fresh FedTone at the start of its samples on each call.
    auto clip = AudioClip::CreateStreamed("track", 1, cRate, static_cast<std::int64_t>(cSeconds * cRate), [] {
        return std::make_unique<FedTone>(testing_support::SineSamples(cToneHertz, cSeconds, 1, cRate));
    });
    ASSERT_TRUE(clip);
    auto* source = MakeSource(clip);
    source->Play();
    // Stops 0.1 s short of the end, so that every window measured here must hold tone and the next
    // render contains the change to silence.
    const CapturedSound sound = capture->RenderSeconds(cSeconds - 0.1);
    EXPECT_NEAR(sound.QuietestWindow(cLeft, cRate / 50), cToneRms, 0.01f);
    const CapturedSound end = capture->RenderSeconds(0.2);
    EXPECT_NEAR(static_cast<double>(end.SilentFrom(cLeft)) / cRate, 0.1, 0.005);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MoreImportantSoundsTakeTheOutputFromLessImportantOnes) {
    // The old capture goes before the new one is built. Assigning alone would construct the new
    // one first and destroy the old one afterwards.
    capture.reset();
    // Limits the output to a single sound, so the three sources below have to compete for it.
    capture = std::make_unique<SoundCapture>(1);
    auto low = SineClip(cToneHertz, 1.0);
    auto high = SineClip(2 * cToneHertz, 1.0);
    auto* background = MakeSource(low, "background");
    background->SetPriority(200);
    auto* alarm = MakeSource(high, "alarm");
    // A lower number is more important: 10 wins over 200 and 250.
    alarm->SetPriority(10);
    auto* chatter = MakeSource(low, "chatter");
    chatter->SetPriority(250);

    // The order covers both ways to lose: the background already has the output when the alarm
    // takes it, and the chatter arrives to find it taken.
    background->Play();
    alarm->Play();
    chatter->Play();
    // Only the alarm is heard; the others go on silently.
    const CapturedSound sound = capture->RenderSeconds(0.1);
    EXPECT_NEAR(sound.Peak(cLeft), cToneAmplitude, 0.005f);
    // The alarm's 880 Hz gives 176 crossings in 0.1 s, against 88 for the other two, so the count
    // tells which sound is heard.
    EXPECT_NEAR(sound.ZeroCrossings(cLeft), 4 * cToneHertz * 0.1, 2);
    EXPECT_TRUE(background->IsPlaying());
    EXPECT_TRUE(chatter->IsPlaying());

    // Once the alarm ends, the background is heard again, where it has got to.
    alarm->Stop();
    chatter->Stop();
    StepFrames(6);
    const CapturedSound after = capture->RenderSeconds(0.1);
    EXPECT_NEAR(after.Peak(cLeft), cToneAmplitude, 0.005f);
    EXPECT_NEAR(after.ZeroCrossings(cLeft), 2 * cToneHertz * 0.1, 2);
    // The background was heard only during the last 0.1 s, yet its place is 0.2 s: time spent
    // unheard counts as well.
    EXPECT_NEAR(background->Time(), 0.2f, 0.005f);
}

TEST_F(AudioSourceTest, DestroyingThePlayingObjectEndsItsSound) {
    auto clip = SineClip(cToneHertz, 1.0);
    auto* source = MakeSource(clip);
    source->Play();
    // Both a clip and a one-shot are running, so the silence below shows that neither outlives the
    // object once a frame has been stepped.
    source->PlayOneShot(clip);
    source->Owner()->Destroy();
    StepFrames();
    EXPECT_LT(capture->RenderSeconds(0.05).Peak(cLeft), 0.001f);
}

}  // namespace
