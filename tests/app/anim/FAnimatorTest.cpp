/*
 * Drives sprite animations through a controller and its animator and checks frames, tags,
 * queueing, pausing and reloading. The fixture builds one object with a renderer, a controller
 * over the Hero definition and a tag log as responder. Playing goes through the controller, engine
 * steps advance the animator, and the results are read from the log, the current frame and the
 * shown sprite. Tags can call back into the controller while the animator is still catching up,
 * which is the case that needs most care when changing the update.
 */
#include "anim/sprites/FAnimator.h"

#include <gtest/gtest.h>

#include "anim/sprites/FAnimationController.h"
#include "anim/sprites/FAnimationManager.h"
#include "app/anim/SpriteAnimFixture.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "ui2d/FLogLines.h"

using game::FAnimationController;
using game::FAnimationManager;
using game::FAnimator;

namespace {

// These numbers also start the animation names: "1_DOWN" is the walk facing down and "2_DOWN" the
// attack.
constexpr int cAttack = static_cast<int>(game::AnimTypes::Attack);
constexpr int cIdle = static_cast<int>(game::AnimTypes::Idle);
constexpr int cWalk = static_cast<int>(game::AnimTypes::Walk);

/// A one-shot attack of four frames with a tag on each, a looping walk facing down and left, and an idle.
constexpr const char* cHeroDefs = R"(
  <Def Name="Hero">
    <S Type="Idle"><Anim SpriteSheet="idle"><T Type="Sound" Frame="0" Name="idle0"/></Anim></S>
    <S Type="Walk" FPS="12">
      <Anim SpriteSheet="walk"><T Type="Sound" Frame="2" Name="stepDown"/></Anim>
      <Anim SpriteSheet="walk" Facing="LEFT"><T Type="Sound" Frame="2" Name="stepLeft"/></Anim>
    </S>
    <S Type="Attack" FPS="30">
      <Anim SpriteSheet="attack">
        <T Type="Sound" Frame="0" Name="t0"/><T Type="Sound" Frame="1" Name="t1"/>
        <T Type="Sound" Frame="2" Name="t2"/><T Type="Sound" Frame="3" Name="t3"/>
      </Anim>
    </S>
  </Def>)";

class FAnimatorTest : public testing_support::SpriteAnimFixture {
protected:
    void SetUp() override {
        SpriteAnimFixture::SetUp();
        WriteSheet("Hero", "idle", 2);
        WriteSheet("Hero", "walk", 24);
        WriteSheet("Hero", "attack", 4);
        mDef = LoadDefs(cHeroDefs);
        ASSERT_NE(mDef, nullptr);
        mGO = engine::GameObject::Create("HeroObject");
        mRenderer = mGO->AddComponent<engine::SpriteRenderer>();
        // The controller takes the object as a plain pointer, and the renderer is already on it by
        // then.
        mController = engine::Make<FAnimationController>("Hero", mDef, mGO.Get());
        mController->SetTagResponder(&mTags);
    }
    void TearDown() override {
        // The controller and the object are let go before the base teardown clears the definitions
        // and the world lookup.
        mController = nullptr;
        mGO = nullptr;
        SpriteAnimFixture::TearDown();
    }
    FAnimator& Animator() { return *mController->Animator(); }
    int ShownSprite() const { return SpriteIndex(mRenderer->GetSprite()); }

    game::FAnimDef* mDef = nullptr;
    engine::Ref<engine::GameObject> mGO;
    engine::SpriteRenderer* mRenderer = nullptr;
    engine::Ref<FAnimationController> mController;
    testing_support::FTagLog mTags;
};

TEST_F(FAnimatorTest, ALongFrameFiresEachTagOfAOneShotOnceAndHoldsItsLastSprite) {
    ASSERT_TRUE(mController->PlayAnim(cAttack, false));
    EXPECT_EQ(mTags.Names(), (std::vector<std::string>{"t0"})) << "the start frame fires at once";
    // The first long frame only grows the timer; the second spends it on more frames than are left.
    StepSeconds(1.0);
    // One second at 30 frames a second is worth 30 frames, but just three are left after the
    // start. The catch-up has to stop at frame 3 and still fire t1, t2 and t3 on the way.
    StepSeconds(1.0);
    EXPECT_EQ(mTags.Names(), (std::vector<std::string>{"t0", "t1", "t2", "t3"}));
    EXPECT_EQ(ShownSprite(), 3);
    StepSeconds(1.0);
    StepSeconds(1.0);
    EXPECT_FALSE(mController->IsAnimating()) << "it ends one update after reaching its last frame";
    EXPECT_EQ(ShownSprite(), 3) << "the last sprite stays";
    EXPECT_EQ(mTags.fired.size(), 4u);
}

// Without the split, 120 updates would give 24 frames at twelve a second, so an update lasts 1/60
// second. A frame needs five updates to gather 1/12 second and one to spend it. Six updates a
// frame make 20 advances; a seventh, if rounding calls for it, makes 17.
TEST_F(FAnimatorTest, TheTimerGrowsOrIsSpentInAnUpdateSoTwelveFramesASecondPlayNearTen) {
    ASSERT_TRUE(mController->PlayAnim(cWalk, true));
    int advances = 0;
    int last = Animator().CurrentFrame();
    for (int i = 0; i < 120; ++i) {
        StepFrames(1);
        const int now = Animator().CurrentFrame();
        // Adding 24, the number of walk frames, keeps the difference right over the wrap: from 23
        // to 0 it gives (0 - 23 + 24) % 24 = 1.
        EXPECT_LE((now - last + 24) % 24, 1) << "one frame per update at most, at update " << i;
        advances += now != last;
        last = now;
    }
    EXPECT_GE(advances, 17);
    EXPECT_LE(advances, 20) << "growing and spending in one update would give 24";
}

TEST_F(FAnimatorTest, ATagThatReplacesTheAnimationOrRemovesTheObjectEndsTheCatchUp) {
    // The action runs inside t1's callback, in the middle of a long catch-up. t2 and t3 must not
    // fire after it, as they belong to an animation that no longer runs. In the replaced case the
    // idle's start tag fires from within the callback.
    struct Case {
        const char* name;
        std::function<void()> onT1;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"replaced", [this] { mController->PlayAnim(cIdle, false); }, {"t0", "t1", "idle0"}},
        {"stopped", [this] { mController->StopCurrentAnimation(); }, {"t0", "t1"}},
        // Last, since the object goes.
        {"removed", [this] { mGO->Destroy(); }, {"t0", "t1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mTags.fired.clear();
        mTags.onTag = [&](const std::string& name) {
            if (name == "t1") c.onT1();
        };
        mController->PlayAnim(cAttack, false);
        StepSeconds(1.0);
        StepSeconds(1.0);
        StepSeconds(1.0);
        EXPECT_EQ(mTags.Names(), c.expected);
        // The callback holds a reference to this loop's case, so it is dropped before the next
        // round.
        mTags.onTag = nullptr;
    }
}

TEST_F(FAnimatorTest, ANegativeOrZeroRateHoldsTheFrame) {
    for (const char* fps : {"-4", "0"}) {
        SCOPED_TRACE(fps);
        // Both rounds use the same unit and animation name, so without a reset the second would
        // get the animation built for the first.
        FAnimationManager::Reset();
        game::FAnimDef* def = LoadDefs(std::string(R"(<Def Name="Hero"><S Type="Walk" FPS=")") + fps +
                                       R"("><Anim SpriteSheet="walk"/></S></Def>)");
        auto controller = engine::Make<FAnimationController>("Hero", def, mGO.Get());
        ASSERT_TRUE(controller->PlayAnim(game::FAnimDefManager::GetAnimTypeID("Walk"), true));
        StepFrames(30);
        EXPECT_EQ(controller->Animator()->CurrentFrame(), 0);
        EXPECT_TRUE(controller->IsAnimating());
        // The length is reported as 0 for both rates; dividing 24 frames by -4 would give -6, and
        // by 0 no finite number.
        EXPECT_EQ(controller->Animator()->GetCurrentAnimLength(), 0.0f);
    }
}

TEST_F(FAnimatorTest, ALoopingTypePlayedAgainGoesOnWhileAFacingChangeReplaysTheFrame) {
    // Starts at frame 1, just before the tagged frame 2, so nothing fires yet.
    ASSERT_TRUE(mController->PlayAnim(cWalk, true, 1));
    EXPECT_TRUE(mTags.fired.empty());
    ASSERT_TRUE(mController->PlayAnim(cWalk, true));
    EXPECT_EQ(Animator().CurrentFrame(), 2) << "no start frame: the next one";
    ASSERT_EQ(mTags.Names(), (std::vector<std::string>{"stepDown"}));
    const int firstAction = mTags.fired[0].actionID;

    // Turning switches to the left entry at the same frame and fires that frame's tag again, this
    // time from the new entry.
    mController->SetFacing(game::AnimFacing::LEFT);
    EXPECT_EQ(Animator().CurrentFrame(), 2);
    ASSERT_EQ(mTags.Names(), (std::vector<std::string>{"stepDown", "stepLeft"}));
    EXPECT_NE(mTags.fired[1].actionID, firstAction) << "a new play, a new action id";
    mController->SetFacing(game::AnimFacing::LEFT);
    EXPECT_EQ(mTags.fired.size(), 2u) << "the same facing replays nothing";
    EXPECT_FALSE(mController->PlayAnim(cAttack, false)) << "the attack has no entry facing left";

    FLogLines lines;
    Animator().Play(nullptr, &mTags, false);
    EXPECT_EQ(lines.CountContaining("could not find animation: HeroObject"), 1u);
    EXPECT_TRUE(Animator().IsPlaying("1_LEFT")) << "a missing animation changes nothing";
}

TEST_F(FAnimatorTest, AQueuedRequestWaitsForTheLoopToEndAndAnOutsideRequestClearsTheQueue) {
    ASSERT_TRUE(mController->PlayAnim(cWalk, true));
    ASSERT_TRUE(mController->QueueAnim(cAttack, false));
    EXPECT_FALSE(mController->QueueAnim(77, false)) << "no set of that type";
    // Sixty updates with the queue waiting show that a looping animation does not give way by
    // itself. The controller's Update is called by hand after each step.
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        mController->Update(engine::Time::DeltaTime());
    }
    EXPECT_TRUE(Animator().IsPlaying("1_DOWN"));
    mController->EndCurrentLoop();
    // A full loop of 24 frames at no more than seven updates each takes 168 updates, so 180 are
    // enough for the rest of it.
    for (int i = 0; i < 180 && !Animator().IsPlaying("2_DOWN"); ++i) {
        StepFrames(1);
        mController->Update(engine::Time::DeltaTime());
    }
    EXPECT_TRUE(Animator().IsPlaying("2_DOWN"));
    EXPECT_FALSE(mController->HasAnimsInQueue());

    mController->QueueAnim(cIdle, false);
    // The attack is already the running request, so this counts as a repeat; the walk below is a
    // different request and drops the queued idle.
    mController->PlayAnim(cAttack, false);
    EXPECT_TRUE(mController->HasAnimsInQueue()) << "repeating the running request keeps the queue";
    mController->PlayAnim(cWalk, true);
    EXPECT_FALSE(mController->HasAnimsInQueue());
}

TEST_F(FAnimatorTest, PausedWorldsHoldAnimationsAndLogicPausesHoldOnlyLogicDrivenOnes) {
    struct Case {
        game::FWorldGameState state;
        bool logicDriven;
        bool exists;
        bool moves;
    };
    using S = game::FWorldGameState;
    const Case cases[] = {
        {S::RUNNING, true, true, true},       {S::PAUSED, false, true, false},
        {S::ANIM_PAUSED, false, true, false}, {S::LOGIC_PAUSED, false, true, true},
        {S::LOGIC_PAUSED, true, true, false}, {S::RUNNING, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << c.logicDriven << c.exists);
        mDef->LogicDriven = c.logicDriven;
        // The world is set running before the play, and the explicit start frame 0 takes back what
        // the previous case moved. The case's state comes after that, so it is met by an animation
        // already under way.
        world.state = S::RUNNING;
        worldExists = true;
        mController->PlayAnim(cWalk, true, 0);
        world.state = c.state;
        worldExists = c.exists;
        StepFrames(30);
        // Thirty updates are worth about four or five of the 24 walk frames, so a moving animation
        // cannot have wrapped back to 0.
        EXPECT_EQ(Animator().CurrentFrame() != 0, c.moves);
    }
}

TEST_F(FAnimatorTest, ReenablingRestartsTheFrameAndKeepsTheSpeed) {
    mController->PlayAnim(cWalk, true, 2);
    Animator().SetAnimSpeed(2.0f);
    const float length = Animator().GetCurrentAnimLength();
    mTags.fired.clear();
    Animator().SetEnabled(false);
    // Enabling plays the current frame anew: the tag of frame 2 fires again, but the doubled speed
    // stays. The length is 24 / 12 / 2 = 1 second before and after.
    Animator().SetEnabled(true);
    EXPECT_EQ(Animator().CurrentFrame(), 2);
    EXPECT_EQ(mTags.Names(), (std::vector<std::string>{"stepDown"}));
    EXPECT_FLOAT_EQ(Animator().GetCurrentAnimLength(), length);
    EXPECT_FLOAT_EQ(length, 24.0f / 12.0f / 2.0f);
}

TEST_F(FAnimatorTest, ReloadedDefinitionsSilenceRunningAnimationsAndAreBuiltAgainAtTheNextPlay) {
    ASSERT_TRUE(mController->PlayAnim(cWalk, true, 0));
    const auto before = Animator().CurrentAnimation();
    // Loading replaces the definitions while the walk still runs on the old entry. The animator
    // must notice that the entry is gone instead of reading tags from it.
    mDef = LoadDefs(cHeroDefs);
    StepFrames(60);
    EXPECT_TRUE(mTags.fired.empty()) << "the entry the tags were in is gone";
    // The sum counts a finished loop as progress even if the frame happens to be 0 again.
    EXPECT_GT(Animator().LoopCount() + Animator().CurrentFrame(), 0) << "the frames still play";

    // The controller still refers to the old definition and has to be given the new one before it
    // plays. Unit and name are unchanged, yet the next play builds a new animation.
    mController->SetAnimDef(mDef);
    ASSERT_TRUE(mController->PlayAnim(cWalk, true, 2));
    EXPECT_NE(Animator().CurrentAnimation(), before);
    EXPECT_EQ(mTags.Names(), (std::vector<std::string>{"stepDown"}));
}

}  // namespace
