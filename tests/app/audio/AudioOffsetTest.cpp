/*
 * Checks that looping sources given an AudioOffset are silent when created and all playing once
 * the longest pause has passed.
 */
#include <gtest/gtest.h>

#include "anim/audio/AudioOffset.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineFixture.h"
#include "support/SoundFiles.h"

namespace {

using AudioOffsetTest = testing_support::EngineFixture;

TEST_F(AudioOffsetTest, StartsTheSourceWithinTheLongestPause) {
    auto clip = testing_support::SineClip(440.0, 1.0);
    constexpr int cCopies = 8;
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < cCopies; ++i) {
        auto object = engine::GameObject::Create("ambience");
        auto* source = object->AddComponent<engine::AudioSource>();
        source->SetClip(clip);
        // Looping keeps an early starter playing until the check: a source that began its
        // one-second clip after 0.2 s would otherwise be done at 1.2 s, before the check at about
        // 1.58 s.
        source->SetLoop(true);
        object->AddComponent<game::AudioOffset>();
        sources.push_back(source);
    }
    for (auto* source : sources) EXPECT_FALSE(source->IsPlaying());
    constexpr int cFramesPastLongestPause = 95;  // a little over 1.5 s at 60 frames a second
    StepFrames(cFramesPastLongestPause);
    for (auto* source : sources) EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
