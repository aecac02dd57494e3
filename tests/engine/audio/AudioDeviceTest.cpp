/*
 * Drives the audio output through its states: silent when the named card cannot be opened, the
 * default output, a loopback that hands the mix back, and closed. Sources come from MakeSource and
 * are judged mainly by their own clocks. Without a real output those clocks move with StepFrames;
 * on the loopback the place follows the frames pulled by Render. A test that needs a particular
 * output opens it before the first Play, because Play opens the default one if none is open.
 */
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "support/CapturedLog.h"
#include "support/EngineFixture.h"
#include "support/SoundFiles.h"

namespace {

using engine::AudioDevice;
using engine::AudioSource;
using testing_support::SineClip;

constexpr float cFrameSeconds = 1.0f / 60.0f;

class AudioDeviceTest : public testing_support::EngineFixture {
protected:
    AudioSource* MakeSource(engine::AudioClip* clip) {
        auto* source = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
};

TEST_F(AudioDeviceTest, NoOutputMeansSilentPlayWithRunningClocks) {
    testing_support::CapturedLog log;
    // A failed open returns false yet leaves the device open in silent mode, so callers can go on
    // playing.
    EXPECT_FALSE(AudioDevice::Open("no such sound card"));
    EXPECT_TRUE(AudioDevice::IsOpen());
    EXPECT_TRUE(AudioDevice::IsSilent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].message.find("silent"), std::string::npos) << log.Lines()[0].message;

    auto clip = SineClip(440.0, 0.5);
    auto* source = MakeSource(clip);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    StepFrames(15);
    EXPECT_NEAR(source->Time(), 15 * cFrameSeconds, 0.001f);

    source->Pause();
    StepFrames(10);
    EXPECT_NEAR(source->Time(), 15 * cFrameSeconds, 0.001f);
    source->UnPause();
    source->SetPitch(2.0f);
    StepFrames(6);
    // Pitch scales the silent clock too: 15 frames at pitch 1 plus 6 at pitch 2 make 27 frames,
    // 0.45 s of the 0.5 s clip. Six more would reach 0.65 s, so the clip ends and its place
    // returns to zero.
    EXPECT_NEAR(source->Time(), 27 * cFrameSeconds, 0.001f);

    StepFrames(6);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AudioDeviceTest, SilentLoopWrapsAndSilentOneShotsEnd) {
    AudioDevice::Open("no such sound card");
    auto clip = SineClip(440.0, 0.25);
    auto* source = MakeSource(clip);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(SineClip(440.0, 0.1));
    StepFrames(18);
    EXPECT_TRUE(source->IsPlaying());
    // 18 frames are 0.3 s, so the 0.25 s loop has wrapped once and stands at 0.05 s.
    EXPECT_NEAR(source->Time(), 18 * cFrameSeconds - 0.25f, 0.001f);

    source->SetLoop(false);
    // A quarter second more takes the place from 0.05 s past the end. IsPlaying also needs the 0.1
    // s one-shot to be over before it turns false.
    StepFrames(15);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioDeviceTest, SilentSoundsAreHeldByTheApplicationPause) {
    AudioDevice::Open("no such sound card");
    auto clip = SineClip(440.0, 1.0);
    auto* source = MakeSource(clip);
    source->Play();
    StepFrames(6);
    engine::Component::BroadcastPause(true);
    StepFrames(30);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 6 * cFrameSeconds, 0.001f);
    engine::Component::BroadcastPause(false);
    StepFrames(6);
    EXPECT_NEAR(source->Time(), 12 * cFrameSeconds, 0.001f);
}

TEST_F(AudioDeviceTest, FirstPlayOpensTheDefaultOutput) {
    EXPECT_FALSE(AudioDevice::IsOpen());
    auto clip = SineClip(440.0, 1.0);
    auto* source = MakeSource(clip);
    source->Play();
    EXPECT_TRUE(AudioDevice::IsOpen());
    // CTest chooses the output that discards what it is given; it is still an output.
    EXPECT_FALSE(AudioDevice::IsSilent());
    EXPECT_TRUE(source->IsPlaying());

    // Filled with ones so that the zero below shows Render writes to the buffer even when it
    // returns false.
    std::vector<float> mix(64, 1.0f);
    EXPECT_FALSE(AudioDevice::Render(mix));
    EXPECT_EQ(mix[0], 0.0f);
}

TEST_F(AudioDeviceTest, ClosingTheOutputLetsPlayingSoundsGoOnSilently) {
    AudioDevice::OpenLoopback(48000);
    auto clip = SineClip(440.0, 1.0);
    auto* source = MakeSource(clip);
    source->Play();
    // 4800 stereo frames at 48000 Hz are 0.1 s; the six frames stepped after Close add another 0.1
    // s.
    std::vector<float> mix(2 * 4800);
    AudioDevice::Render(mix);
    AudioDevice::Close();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.1f, 0.001f);
    StepFrames(6);
    EXPECT_NEAR(source->Time(), 0.2f, 0.001f);
}

TEST_F(AudioDeviceTest, TheOutputCountsTheBytesOfTheFeedsItHoldsUntilTheClipGoes) {
    AudioDevice::OpenLoopback(48000);
    // Each clip the output holds is two stereo feeds of 16-bit samples, whatever its own channels.
    constexpr std::size_t cBytesPerFrame = 2 * 2 * sizeof(std::int16_t);
    auto mono = SineClip(440.0, 0.25);
    auto stereo = SineClip(440.0, 0.5, 2);
    const auto monoBytes = static_cast<std::size_t>(mono->Samples()) * cBytesPerFrame;
    const auto stereoBytes = static_cast<std::size_t>(stereo->Samples()) * cBytesPerFrame;
    AudioSource* first = MakeSource(mono);
    AudioSource* second = MakeSource(mono);
    MakeSource(stereo)->Play();
    first->Play();
    second->Play();
    EXPECT_EQ(AudioDevice::BufferBytes(), monoBytes + stereoBytes) << "a clip played twice is held once";

    first->Go().Destroy();
    second->Go().Destroy();
    // The bytes leave the count only once this handle and both sources have let go of the clip.
    mono = nullptr;
    StepFrames(2);
    EXPECT_EQ(AudioDevice::BufferBytes(), stereoBytes);
    AudioDevice::Close();
    EXPECT_EQ(AudioDevice::BufferBytes(), 0u);
}

}  // namespace
