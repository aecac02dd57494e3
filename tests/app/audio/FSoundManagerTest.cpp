/*
 * Checks the pool of sound players and the rules by which a sound set gets one. The tests load
 * sets from XML, ask for plays by set name and follow the returned helper through its volume,
 * pitch and fades until it is back in the pool. The count of free helpers shows whether a player
 * was taken, returned or lost, and the rendered sound shows what was really heard. Time moves only
 * when a test steps it, so plays made without a step between them fall in the same frame, which
 * the checks of the minimum time rely on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/audio/FAudioHelper.h"
#include "anim/audio/FSoundManager.h"
#include "app/FPlayerData.h"
#include "app/audio/SoundManagerFixture.h"
#include "core/FCoreUtil.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ObjectTemplate.h"

namespace {

using game::FAudioHelper;
using game::FSoundManager;
using testing_support::CapturedSound;
using testing_support::cTestFrequency;
using testing_support::SoundCapture;

using FSoundManagerTest = testing_support::SoundManagerFixture;
using namespace testing_support;

TEST_F(FSoundManagerTest, PlaysAtTheEffectVolumeTimesTheSetAndClipFactors) {
    ASSERT_TRUE(capture->IsOpen());
    Load(R"(<Set Name="Hit" Volume="0.5" Pitch="2"><Sound Name="A" Volume="0.8"/></Set>)");
    EXPECT_FLOAT_EQ(manager->EffectVolume(), game::FPlayerData::DefaultEffectVolume);
    EXPECT_EQ(manager->FreeHelperCount(), static_cast<std::size_t>(FSoundManager::cHelperCount));

    auto* helper = manager->PlaySoundSet("Hit");
    ASSERT_NE(helper, nullptr);
    // Effect volume 0.5, set 0.5 and clip 0.8 multiply to 0.2.
    EXPECT_FLOAT_EQ(helper->Source()->Volume(), 0.5f * 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(helper->Source()->Pitch(), 2.0f);
    EXPECT_EQ(manager->FreeHelperCount(), static_cast<std::size_t>(FSoundManager::cHelperCount - 1));

    constexpr double cWindow = 0.1;
    const CapturedSound sound = capture->RenderSeconds(cWindow);
    const float expected = static_cast<float>(cToneAmplitude) * 0.5f * 0.5f * 0.8f;
    EXPECT_NEAR(sound.Peak(cLeft, cSettleFrames), expected, 0.005f);
    EXPECT_NEAR(sound.Peak(cRight, cSettleFrames), expected, 0.005f);
    // At pitch 2 the tone is an octave up: twice the sign changes of the clip's own frequency.
    const double crossings = sound.ZeroCrossings(cLeft, cSettleFrames);
    // The settling frames are left out of the crossing count, so they must be left out of the time
    // too, or the rate would come out too low.
    const double seconds = static_cast<double>(sound.Frames() - cSettleFrames) / cTestFrequency;
    // A sine changes sign twice a cycle and pitch 2 doubles the cycles, which gives the two
    // factors of 2.
    EXPECT_NEAR(crossings / seconds, 2.0 * 2.0 * cToneHertz, 40.0);

    // A one-shot goes back to the pool once its clip has played, whatever its pitch.
    StepSeconds(0.3);
    // Still busy after 0.3 s and free 30 frames later: the two checks bracket the moment of the
    // return.
    EXPECT_EQ(manager->FreeHelperCount(), static_cast<std::size_t>(FSoundManager::cHelperCount - 1));
    StepFrames(30);
    EXPECT_EQ(manager->FreeHelperCount(), static_cast<std::size_t>(FSoundManager::cHelperCount));
    // A player is reused, not destroyed, so the pointer can still be read here. Its return must
    // drop the clip and switch the object off.
    EXPECT_EQ(helper->Source()->Clip(), nullptr);
    EXPECT_FALSE(helper->Go().ActiveSelf());
}

TEST_F(FSoundManagerTest, ACycledSetIsHeardInFileOrder) {
    ASSERT_TRUE(capture->IsOpen());
    const auto high =
        WavBytes(SineSamples(2.0 * cToneHertz, cToneSeconds, 1, cTestFrequency, cToneAmplitude), 1, cTestFrequency);
    WriteAsset("Sounds/High.wav", std::string_view(reinterpret_cast<const char*>(high.data()), high.size()));
    // The loop below steps no frames between plays, so the minimum time has to be 0 or a repeat
    // could be refused.
    Load(R"(<Set Name="Steps" SelectType="Cycle" MinTimeBetweenPlays="0"><Sound Name="A"/><Sound Name="High"/></Set>)");

    // Each play is heard alone: its pitch tells which clip the set chose.
    std::vector<double> heard;
    for (int play = 0; play < 3; ++play) {
        auto* helper = manager->PlaySoundSet("Steps");
        ASSERT_NE(helper, nullptr);
        const CapturedSound sound = capture->RenderSeconds(0.1);
        const double seconds = static_cast<double>(sound.Frames() - cSettleFrames) / cTestFrequency;
        // Sign changes per second, halved, give the frequency in hertz.
        heard.push_back(sound.ZeroCrossings(cLeft, cSettleFrames) / seconds / 2.0);
        // A fade of no length ends this play at once and frees its player, so the next recording
        // holds one clip only.
        helper->FadeOut(0.0f, true);
    }
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0], cToneHertz, 20.0);
    EXPECT_NEAR(heard[1], 2.0 * cToneHertz, 20.0);
    // The third play wraps round to the first of the two clips.
    EXPECT_NEAR(heard[2], cToneHertz, 20.0);
}

TEST_F(FSoundManagerTest, RefusesPlaysItCannotMake) {
    Load(R"(<Set Name="Hit"><Sound Name="A"/></Set><Set Name="Crowd" MinTimeBetweenPlays="0"><Sound Name="A"/></Set>
            <Set Name="Broken"><Sound Name="Missing"/></Set>)");
    EXPECT_EQ(manager->PlaySoundSet("Unknown"), nullptr);
    EXPECT_EQ(manager->PlaySoundSet(""), nullptr);
    // The set itself loads, but its only clip does not exist, so there is nothing to choose.
    EXPECT_EQ(manager->PlaySoundSet("Broken"), nullptr);

    // A set plays once in its minimum time; with none, as often as asked.
    EXPECT_NE(manager->PlaySoundSet("Hit"), nullptr);
    // "Hit" names no minimum time, so the default applies: it refuses a second play in the same
    // frame and allows one after a step.
    EXPECT_EQ(manager->PlaySoundSet("Hit"), nullptr);
    StepFrames();
    EXPECT_NE(manager->PlaySoundSet("Hit"), nullptr);
    EXPECT_NE(manager->PlaySoundSet("Crowd"), nullptr);
    EXPECT_NE(manager->PlaySoundSet("Crowd"), nullptr);

    // With every player busy nothing plays, and the refused play does not count against the set's time.
    std::vector<FAudioHelper*> busy;
    while (auto* helper = manager->PlaySoundSet("Crowd", 1.0f, 1.0f, true, false)) busy.push_back(helper);
    // Two plays of "Hit" and two of "Crowd" still hold their players, so the loop gets four fewer
    // than the pool's size.
    EXPECT_EQ(busy.size(), static_cast<std::size_t>(FSoundManager::cHelperCount - 4));
    StepFrames();
    EXPECT_EQ(manager->PlaySoundSet("Hit"), nullptr);
    // No frame passes between the refused play and the next one. Had the refusal been recorded as
    // a play, the minimum time would block "Hit" even with a player free again.
    busy.back()->Release();
    EXPECT_NE(manager->PlaySoundSet("Hit"), nullptr);
    EXPECT_EQ(mLog->CountContaining("This shouldn't be possible!"), 0u);
}

TEST_F(FSoundManagerTest, APlayerReleasedTwiceRestsInThePoolOnce) {
    Load(R"(<Set Name="Crowd" MinTimeBetweenPlays="0"><Sound Name="A"/></Set>)");
    FAudioHelper* helper = manager->PlaySoundSet("Crowd", 1.0f, 1.0f, true, false);
    ASSERT_NE(helper, nullptr);
    helper->Release();
    // If the second release put the player in the pool again, the free count would be one too high
    // and the two plays below could be handed the same player.
    helper->Release();
    EXPECT_EQ(manager->FreeHelperCount(), static_cast<std::size_t>(FSoundManager::cHelperCount));
    FAudioHelper* first = manager->PlaySoundSet("Crowd", 1.0f, 1.0f, true, false);
    FAudioHelper* second = manager->PlaySoundSet("Crowd", 1.0f, 1.0f, true, false);
    EXPECT_NE(first, second);
    EXPECT_EQ(mLog->CountContaining("This shouldn't be possible!"), 0u);
}

TEST_F(FSoundManagerTest, ReportsDuplicateSetsAndAMissingPlayerTemplate) {
    // Neither set has a name, so both are filed under the empty name and the first one, with clip
    // "A", stays. The false argument loads them without a player template.
    Load(R"(<Set><Sound Name="A"/></Set><!-- note --><Set><Sound Name="B"/></Set>)", false);
    ASSERT_EQ(manager->SoundSets.size(), 1u);
    EXPECT_EQ(manager->GetSoundSet("")->Entries[0].Clip->Name(), "A");
    EXPECT_EQ(mLog->CountContaining("Duplicate sound set name: "), 1u);
    EXPECT_EQ(mLog->CountContaining("Couldn't find sound helper prefab"), 1u);
    // The sets are there but no players could be made, so even a known set gives null.
    EXPECT_EQ(manager->FreeHelperCount(), 0u);
    EXPECT_EQ(manager->PlaySoundSet(""), nullptr);

    // This template has a source but no FAudioHelper, so loading with it must fail and say why.
    WriteAsset("Prefabs/Mute.json", R"({"components": [{"type": "AudioSource"}]})");
    FSoundManager bare;
    EXPECT_FALSE(bare.LoadXml(core::FCoreUtil::LoadXmlString("<R/>"), engine::ObjectTemplate::Load("Prefabs/Mute")));
    EXPECT_EQ(mLog->CountContaining("Sound helper missing FAudioHelper"), 1u);
}

TEST_F(FSoundManagerTest, APlayerDestroyedInPlayIsReportedAndLeavesThePool) {
    Load(R"(<Set Name="Hit" MinTimeBetweenPlays="0"><Sound Name="A"/></Set>)");
    int reported = 0;
    // The handler refers to a local counter, so it has to be cleared before the test ends.
    core::FCoreUtil::LogWarningHandler = [&reported](std::string_view line) {
        if (line.find("AudioHelper is being destroyed before app shutdown!") != std::string_view::npos) ++reported;
    };
    // Destroyed while idle and while busy: reported, and the pool no longer hands them out.
    game::FAudioHelper* idle = manager->GetAudioHelper();
    manager->ReleaseHelper(idle);
    idle->Go().Destroy();
    StepFrames(1);
    manager->PlaySoundSet("Hit")->Go().Destroy();
    StepFrames(1);
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(manager->FreeHelperCount(), static_cast<std::size_t>(FSoundManager::cHelperCount - 2));
    game::FAudioHelper* busy = nullptr;
    // Takes each remaining player, which works in one frame because the minimum time is 0. A
    // destroyed player still counted as free would show up here; `busy` ends as the last one
    // taken.
    for (int i = 0; i < FSoundManager::cHelperCount - 2; ++i) ASSERT_NE(busy = manager->PlaySoundSet("Hit"), nullptr);
    EXPECT_EQ(manager->PlaySoundSet("Hit"), nullptr);

    // At the application's end, or with the manager, they go silently, also those still playing.
    engine::Component::BroadcastQuit();
    busy->Go().Destroy();
    StepFrames(1);
    manager.reset();
    StepFrames(40);
    EXPECT_EQ(reported, 2);
    core::FCoreUtil::LogWarningHandler = nullptr;
}

TEST_F(FSoundManagerTest, SilentEffectVolumeStillHandsOutAPlayer) {
    Load(R"(<Set Name="Hit"><Sound Name="A"/></Set>)");
    int raised = 0;
    float last = -1.0f;
    auto count = [&](float volume) {
        ++raised;
        last = volume;
    };
    manager->EffectVolumeChangedAction.Add(this, "count", count);
    // Same owner and same name as the line before, so this must not add a second handler. Two
    // volume changes then raise the count to 2, not 4.
    manager->EffectVolumeChangedAction.Add(this, "count", count);
    manager->SetEffectVolume(0.0f);
    manager->SetEffectVolume(0.0f);
    EXPECT_EQ(raised, 2);  // raised for an unchanged value too, once per handler
    EXPECT_FLOAT_EQ(last, 0.0f);

    auto* helper = manager->PlaySoundSet("Hit");
    ASSERT_NE(helper, nullptr);
    // Callers get a helper they can use, but at volume 0 its source is not started.
    EXPECT_FALSE(helper->Source()->IsPlaying());
    // The handler refers to locals of this test while the manager lives on until teardown, so it
    // is taken off here.
    manager->EffectVolumeChangedAction.Remove(this, "count");
}

TEST_F(FSoundManagerTest, FadesEaseTheVolumeAndMayRelease) {
    ASSERT_TRUE(capture->IsOpen());
    Load(R"(<Set Name="Loop"><Sound Name="A"/></Set>)");
    auto* helper = manager->PlaySoundSet("Loop", 1.0f, 1.0f, true, false);
    ASSERT_NE(helper, nullptr);
    auto* source = helper->Source();

    // A delayed fade-in is stopped and silent until the delay has passed, then rises to the target.
    helper->FadeIn(0.25f, 0.8f, 0.5f);
    EXPECT_FALSE(source->IsPlaying());
    // At 60 frames a second the delay of 0.5 s is 30 frames and the fade of 0.25 s is 15. Frame 20
    // is inside the delay, frame 34 is four frames into the rise, and frame 54 is past its end at
    // 45.
    StepFrames(20);
    EXPECT_FALSE(source->IsPlaying());
    StepFrames(14);
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_GT(source->Volume(), 0.0f);
    EXPECT_LT(source->Volume(), 0.8f);
    StepFrames(20);
    EXPECT_NEAR(source->Volume(), 0.8f, 0.01f);
    const CapturedSound steady = capture->RenderSeconds(0.1);
    // The fade's target is the source's volume itself: the effect volume is not multiplied in
    // again.
    EXPECT_NEAR(steady.Peak(cLeft, cSettleFrames), cToneAmplitude * 0.8, 0.01);

    // SetVolume ends a fade at once.
    helper->FadeOut(1.0f, true);
    StepFrames(5);
    helper->SetVolume(0.3f);
    // 70 frames outlast the one-second fade. Were it still running, it would have silenced the
    // source and released the player by now.
    StepFrames(70);
    EXPECT_FLOAT_EQ(source->Volume(), 0.3f);
    EXPECT_TRUE(source->IsPlaying());

    helper->FadeOut(0.25f, true);
    StepFrames(5);
    EXPECT_LT(source->Volume(), 0.3f);
    // The release waits for the end of the fade: after 5 of its 15 frames the player is still
    // taken, after 20 it is free.
    EXPECT_EQ(manager->FreeHelperCount(), static_cast<std::size_t>(FSoundManager::cHelperCount - 1));
    StepFrames(15);
    EXPECT_EQ(manager->FreeHelperCount(), static_cast<std::size_t>(FSoundManager::cHelperCount));
    const CapturedSound after = capture->RenderSeconds(0.1);
    EXPECT_LT(after.Peak(cLeft, cSettleFrames), 0.001f);
}

}  // namespace
