/*
 * Checks looping audio end to end: music, the ambient bed and counted looping effects are started
 * on a real sound manager, and the tests then look at the captured mix, the players' source
 * volumes and the number of busy players. Rendering lets a test hear the mix, while stepping
 * frames is what moves fades on, so the order of the two decides what a check sees. The music
 * tests use the fixture's own manager. The looping-sound tests first hand it to the application's
 * global, and from then on reach it only there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "anim/audio/FAudioHelper.h"
#include "anim/audio/FLoopingSoundHelper.h"
#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "app/audio/SoundManagerFixture.h"

namespace {

using game::FApp;
using game::FSoundManager;
using namespace testing_support;

constexpr float cFade = 0.25f;
constexpr int cFadeFrames = 15;  // a quarter of a second at 60 frames a second

// The two themes differ in volume factor (0.5 and 0.8) but share one tone amplitude, so a measured
// peak tells which of them is heard.
class MusicTest : public SoundManagerFixture {
protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        Load(R"(<Set Name="ThemeA" Volume="0.5"><Sound Name="A"/></Set>
                <Set Name="ThemeB" Volume="0.8"><Sound Name="B"/></Set>)");
        // The callback reads the member through `this`, so a test can switch music off midway by
        // setting `musicOn`.
        manager->MusicEnabled = [this] { return musicOn; };
    }
    /// The players that are busy.
    std::size_t Busy() const { return FSoundManager::cHelperCount - manager->FreeHelperCount(); }

    bool musicOn = true;
};

TEST_F(MusicTest, FirstMusicStartsAtOnceAndTheSameSetIsLeftAlone) {
    ASSERT_TRUE(capture->IsOpen());
    manager->SetMusicVolume(0.5f);
    // No frame is stepped before the render, so the expected peak of 0.5 * 0.5 * 0.5 = 0.125 is
    // reached only if the first music skips its fade-in.
    manager->PlayMusic("ThemeA", cFade, cFade, false, 0.0f);
    ASSERT_TRUE(manager->IsMusicPlaying());
    const CapturedSound sound = capture->RenderSeconds(0.1);
    // The steady volume is the set's largest volume factor times the music volume.
    EXPECT_NEAR(sound.Peak(cLeft, cSettleFrames), cToneAmplitude * 0.5 * 0.5, 0.005);

    // Asking for the set already playing changes nothing, even with other fade arguments: still
    // one busy player and the same peak.
    manager->PlayMusic("ThemeA", 0.0f, 0.0f, true, 1.0f);
    EXPECT_TRUE(manager->IsMusicPlaying());
    EXPECT_EQ(Busy(), 1u);
    EXPECT_NEAR(capture->RenderSeconds(0.1).Peak(cLeft, cSettleFrames), cToneAmplitude * 0.25, 0.005);

    // The music volume rescales the playing music.
    manager->SetMusicVolume(1.0f);
    EXPECT_NEAR(capture->RenderSeconds(0.1).Peak(cLeft, cSettleFrames), cToneAmplitude * 0.5, 0.005);
}

TEST_F(MusicTest, ChangingTheSetCrossFades) {
    ASSERT_TRUE(capture->IsOpen());
    // The pool hands out the player it took back last, so these are the ones the themes get.
    const auto nextPlayer = [this] {
        // Taking a player and giving it straight back leaves it next in line, so the following
        // PlayMusic call gets this very one.
        game::FAudioHelper* helper = manager->GetAudioHelper();
        manager->ReleaseHelper(helper);
        return helper;
    };
    manager->SetMusicVolume(0.5f);
    game::FAudioHelper* old = nextPlayer();
    manager->PlayMusic("ThemeA", cFade, cFade, false, 0.0f);
    // An unknown set must not take a player, or the one predicted below would be wrong.
    auto* first = manager->PlaySoundSet("Unused");  // nothing else plays
    EXPECT_EQ(first, nullptr);
    game::FAudioHelper* next = nextPlayer();
    manager->PlayMusic("ThemeB", cFade, cFade, false, 0.0f);
    EXPECT_EQ(Busy(), 2u);  // the old theme fades out beside the new one
    EXPECT_NEAR(capture->RenderSeconds(0.05).Peak(cLeft, cSettleFrames), cToneAmplitude * 0.5 * 0.5, 0.01)
        << "the new theme starts silent";

    // B rises while A falls; halfway both are heard at part of their volume.
    float last = -1.0f;
    float lastOld = 1.0f;
    for (int frame = 0; frame < cFadeFrames / 2; ++frame) {
        StepFrames(1);
        EXPECT_GT(next->Source()->Volume(), last) << "at frame " << frame;
        EXPECT_LT(old->Source()->Volume(), lastOld) << "at frame " << frame;
        last = next->Source()->Volume();
        lastOld = old->Source()->Volume();
    }
    // After 7 of the 15 fade frames the bounds are loose: A above 0.025 of its 0.25, B between
    // 0.04 and 0.36 on its way to 0.4.
    EXPECT_GT(lastOld, 0.1f * 0.5f * 0.5f);
    EXPECT_GT(last, 0.1f * 0.8f * 0.5f);
    EXPECT_LT(last, 0.9f * 0.8f * 0.5f);
    EXPECT_EQ(Busy(), 2u);
    // With the 7 frames before, 22 have passed, more than the fade's 15, so the old player must be
    // back in the pool.
    StepFrames(cFadeFrames);
    EXPECT_EQ(Busy(), 1u);
    EXPECT_NEAR(next->Source()->Volume(), 0.8f * 0.5f, 0.01f);
    ASSERT_TRUE(manager->IsMusicPlaying());
    const CapturedSound sound = capture->RenderSeconds(0.1);
    EXPECT_NEAR(sound.Peak(cLeft, cSettleFrames), cToneAmplitude * 0.8 * 0.5, 0.01);

    // The slot empties as soon as the fade-out begins, so a second call finds nothing to fade,
    // though the player stays busy until the fade ends.
    EXPECT_TRUE(manager->FadeOutMusic(cFade));
    EXPECT_FALSE(manager->IsMusicPlaying());
    EXPECT_FALSE(manager->FadeOutMusic(cFade));
    StepFrames(cFadeFrames + 2);
    EXPECT_EQ(Busy(), 0u);
}

// A fade-in is heard at its full volume once its time has passed, even when one slow frame (a start-up hitch)
// swallows the whole fade.
TEST_F(MusicTest, AFadeInEndsOnItsTargetHoweverLongTheFrames) {
    ASSERT_TRUE(capture->IsOpen());
    manager->SetMusicVolume(0.5f);
    manager->PlayMusic("ThemeB", cFade, cFade, true, 0.0f);
    StepSeconds(0.3);
    ASSERT_TRUE(manager->IsMusicPlaying());
    EXPECT_NEAR(capture->RenderSeconds(0.1).Peak(cLeft, cSettleFrames), cToneAmplitude * 0.8 * 0.5, 0.01)
        << "the theme is heard after a slow first frame";

    auto* helper = manager->PlaySoundSet("ThemeA", 1.0f, 1.0f, true, false);
    ASSERT_NE(helper, nullptr);
    // The runs end the 0.25 s fade in different ways: exactly on time, in one long frame, past the
    // end in a second frame (0.1 + 0.2), in two uneven parts, and in 16 short frames.
    const std::vector<std::vector<double>> frameRuns = {
        {cFade}, {1.0 / 3.0}, {0.1, 0.2}, {0.2, 0.05}, std::vector<double>(cFadeFrames + 1, 1.0 / 60.0)};
    for (const auto& frames : frameRuns) {
        helper->FadeIn(cFade, 0.7f, 0.0f);
        for (const double seconds : frames) StepSeconds(seconds);
        // One more frame lets a run whose times add up to just under the fade through rounding
        // still finish.
        StepFrames(1);
        EXPECT_FLOAT_EQ(helper->Source()->Volume(), 0.7f) << frames.size() << " frames from " << frames.front();
    }
}

TEST_F(MusicTest, UnknownSetEmptiesTheSlotAndMusicOffPlaysNothing) {
    manager->PlayMusic("ThemeA", cFade, cFade, false, 0.0f);
    manager->PlayMusic("Nothing", cFade, cFade, false, 0.0f);
    EXPECT_EQ(mLog->CountContaining("could not find sound set: Nothing"), 1u);
    EXPECT_FALSE(manager->IsMusicPlaying());

    musicOn = false;
    manager->PlayMusic("ThemeB", cFade, cFade, false, 0.0f);
    manager->PlayAmbientBed("ThemeB", cFade, cFade, false, 0.0f);
    EXPECT_FALSE(manager->IsMusicPlaying());
    // ThemeA may still be fading out after its slot was emptied; once that time has passed, a busy
    // player could only come from a request made with music off.
    StepFrames(cFadeFrames + 2);
    EXPECT_EQ(Busy(), 0u);
}

TEST_F(MusicTest, AmbientBedFollowsTheEffectVolume) {
    ASSERT_TRUE(capture->IsOpen());
    manager->PlayAmbientBed("ThemeB", cFade, cFade, false, 0.0f);
    // Set after the bed has started, so the peak of 0.5 * 0.8 * 0.25 = 0.1 also shows that a
    // playing bed is rescaled.
    manager->SetEffectVolume(0.25f);
    EXPECT_NEAR(capture->RenderSeconds(0.1).Peak(cLeft, cSettleFrames), cToneAmplitude * 0.8 * 0.25, 0.005);
    EXPECT_TRUE(manager->FadeOutAmbientBed(0.0f));
}

class LoopingSoundHelperTest : public SoundManagerFixture {
protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        Load(R"(<Set Name="Slide"><Sound Name="A"/></Set>)");
        // The helper is built without a manager, so it needs the global one; `manager` is null
        // after the move.
        FApp::SoundManager = std::move(manager);
    }
    void TearDown() override {
        // The manager goes before the base class drops the capture, the same order the base keeps
        // for its own.
        FApp::SoundManager.reset();
        SoundManagerFixture::TearDown();
    }
    static std::size_t Busy() { return FSoundManager::cHelperCount - FApp::SoundManager->FreeHelperCount(); }
};

TEST_F(LoopingSoundHelperTest, EveryUseNeedsItsStopAcrossAVolumeChange) {
    ASSERT_TRUE(capture->IsOpen());
    game::FLoopingSoundHelper sounds;
    sounds.PlayLoopingSound("Slide");
    // A second use of the same name raises the count but shares the one player.
    sounds.PlayLoopingSound("Slide");
    EXPECT_EQ(Busy(), 1u);

    StepFrames();  // past the set's minimum time between plays
    FApp::SoundManager->SetEffectVolume(0.2f);
    EXPECT_EQ(Busy(), 1u);
    EXPECT_NEAR(capture->RenderSeconds(0.1).Peak(cLeft, cSettleFrames), cToneAmplitude * 0.2, 0.005);

    sounds.StopLoopingSound("Slide");
    EXPECT_TRUE(sounds.IsPlaying("Slide"));
    sounds.StopLoopingSound("Slide");
    EXPECT_FALSE(sounds.IsPlaying("Slide"));
    EXPECT_EQ(Busy(), 0u);
    sounds.StopLoopingSound("Slide");  // ignored
    sounds.StopLoopingSound("Other");
}

TEST_F(LoopingSoundHelperTest, StoppedSoundsStaySilentAfterAVolumeChange) {
    game::FLoopingSoundHelper sounds;
    sounds.PlayLoopingSound("Slide");
    sounds.PlayLoopingSound("Missing");  // silent, but counted
    EXPECT_TRUE(sounds.IsPlaying("Missing"));
    EXPECT_EQ(Busy(), 1u);

    StepFrames();
    sounds.StopAllLoopingSounds();
    EXPECT_EQ(Busy(), 0u);
    FApp::SoundManager->SetEffectVolume(0.8f);
    EXPECT_EQ(Busy(), 0u);
    EXPECT_FALSE(sounds.IsPlaying("Slide"));

    // A sound removed by its last stop does not come back either.
    sounds.PlayLoopingSound("Slide");
    sounds.StopLoopingSound("Slide");
    // Without this wait, the set's minimum time between plays could hold back a sound wrongly
    // started again, and the check below would pass regardless.
    StepFrames();
    FApp::SoundManager->SetEffectVolume(0.5f);
    EXPECT_EQ(Busy(), 0u);
}

}  // namespace
