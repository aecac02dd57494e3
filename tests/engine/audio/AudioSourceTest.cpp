#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "support/EngineFixture.h"
#include "support/SoundCapture.h"

namespace {

using engine::AudioSource;
using testing_support::CapturedSound;
using testing_support::SineClip;
using testing_support::SoundCapture;

constexpr double cToneHertz = 440.0;
constexpr int cLeft = 0;
constexpr int cRight = 1;

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    AudioSource* MakeSource(engine::AudioClip* clip) {
        auto object = engine::GameObject::Create("speaker");
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }
};

TEST_F(AudioSourceTest, Smoke) {
    SoundCapture capture;
    ASSERT_TRUE(capture.IsOpen());
    auto clip = SineClip(cToneHertz, 0.5);
    auto* source = MakeSource(clip);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    CapturedSound sound = capture.RenderSeconds(0.25);
    EXPECT_NEAR(sound.Peak(cLeft), 0.5f, 0.05f);
    EXPECT_NEAR(sound.Peak(cRight), 0.5f, 0.05f);
    EXPECT_NEAR(source->Time(), 0.25f, 0.02f);
    source->SetPanStereo(1.0f);
    sound = capture.RenderSeconds(0.1);
    sound = capture.RenderSeconds(0.3);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
