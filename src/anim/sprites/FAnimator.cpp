/*
 * Moves a sprite animation along, one engine update at a time. ForcePlay sets up the whole state
 * of a play; Update then ends it, waits between passes, grows the frame timer or lets CatchUp
 * spend that timer through NextFrame. Each frame reached goes through CheckTags, whose responder
 * may call back into this animator and start or stop a play. For that reason mPlayGeneration is
 * advanced by ForcePlay and Stop and compared after each step.
 */
#include "anim/sprites/FAnimator.h"

#include <algorithm>
#include <limits>

#include "anim/defs/FAnimEntry.h"
#include "anim/sprites/IAnimatorWorld.h"
#include "core/FLog.h"
#include "engine/Time.h"

namespace game {

namespace {

constexpr int cNoFrame = -1;
constexpr int cNoAction = -1;

/// Seconds per frame; a rate or speed that is not positive holds the frame, as if the next frame never came.
float FrameSeconds(int fps, float speed) {
    // The negated test also catches a speed that is not a number. At 10 frames per second and
    // speed 2 the result is 0.05 seconds; an infinite result is never exceeded by the timer, so
    // Update does not reach CatchUp.
    if (fps <= 0 || !(speed > 0.0f)) return std::numeric_limits<float>::infinity();
    return 1.0f / static_cast<float>(fps) / speed;
}

}  // namespace

void FAnimator::Awake() {
    if (!mSpriteRenderer) mSpriteRenderer = Go().GetComponent<engine::SpriteRenderer>();
}

void FAnimator::OnEnable() {
    if (!mCurrentAnimation) return;
    // ForcePlay puts the speed back to 1, so the factor is carried across it by hand. The restart
    // also takes a new action id, clears the pause and fires the current frame's tags again.
    const float speed = mSpeedFactor;
    ForcePlay(mCurrentAnimation, TagResponder(), mLoop, mCurrentFrame);
    mSpeedFactor = speed;
    SyncAnimSpeed();
}

void FAnimator::Play(std::shared_ptr<FAnimation> animation, IAnimTagResponder* responder, bool loop,
                     std::optional<int> startFrame) {
    if (!animation) {
        core::FLog::Warning(std::string(cMissingAnimation) + (Owner() ? Owner()->Name() : std::string()));
        return;
    }
    // Asking again for the looping animation that is already on frame 3 goes on at frame 4 instead
    // of jumping back to 0, so repeated calls do not freeze it on its first picture.
    const bool continues = animation == mCurrentAnimation && loop;
    const int start = startFrame ? *startFrame : (continues ? mCurrentFrame + 1 : 0);
    ForcePlay(std::move(animation), responder, loop, start);
}

void FAnimator::ForcePlay(std::shared_ptr<FAnimation> animation, IAnimTagResponder* responder, bool loop,
                          int startFrame) {
    if (!animation) return;
    // Advanced even for an animation without frames, so that a CatchUp further up the call stack
    // sees that its animation was replaced.
    ++mPlayGeneration;
    mCurrentAnimation = std::move(animation);
    mLoop = loop;
    const int count = mCurrentAnimation->FrameCount();
    mCurrentFrame = count == 0 ? cNoFrame : std::clamp(startFrame, 0, count - 1);
    if (mCurrentFrame == cNoFrame) {
        mCurrentAnimation.reset();
        return;
    }
    if (!mSpriteRenderer && Owner()) mSpriteRenderer = Go().GetComponent<engine::SpriteRenderer>();
    ShowCurrentSprite();
    IAnimatorWorld* world = FAnimatorWorld::Current();
    // The id and the responder must be in place before CheckTags below, which passes both on with
    // the start frame's tags.
    CurrentAnimActionID = world ? world->GetNextActionID() : cNoAction;
    mTagResponder.Set(responder);
    mSpeedFactor = 1.0f;
    mLoopCount = 0;
    mLoopWaitTime = 0.0f;
    mFrameTimer = 0.0f;
    mTimeBetweenFrames = FrameSeconds(mCurrentAnimation->FPS, mSpeedFactor);
    // Cleared first, so that a tag of the start frame may pause the animation it starts.
    mPaused = false;
    // Kept as the last step: a tag may call Play or Stop from here, and any state written
    // afterwards would overwrite what that call set up.
    CheckTags();
}

void FAnimator::SetAnimSpeed(float speed) {
    if (!mCurrentAnimation) return;
    mSpeedFactor = speed;
    SyncAnimSpeed();
}

void FAnimator::SyncAnimSpeed() {
    if (mCurrentAnimation) mTimeBetweenFrames = FrameSeconds(mCurrentAnimation->FPS, mSpeedFactor);
}

void FAnimator::Stop() {
    if (!mCurrentAnimation) return;
    ++mPlayGeneration;
    // With looping off and the frame set past the end, the finished test in Update succeeds. Until
    // an update gets that far, which a pause or a held world delays, Playing() still answers true.
    mLoop = false;
    mCurrentFrame = mCurrentAnimation->FrameCount();
}

float FAnimator::GetCurrentAnimLength() const {
    // An infinite frame time would make the length infinite, so it is reported as 0. Six frames at
    // 0.1 seconds give 0.6; the wait between passes is not included.
    if (!mCurrentAnimation || !(mTimeBetweenFrames < std::numeric_limits<float>::infinity())) return 0.0f;
    return mTimeBetweenFrames * static_cast<float>(mCurrentAnimation->FrameCount());
}

bool FAnimator::WorldHoldsAnimation() const {
    const IAnimatorWorld* world = FAnimatorWorld::Current();
    if (!world) return true;
    switch (world->State()) {
        case FWorldGameState::PAUSED:
        case FWorldGameState::ANIM_PAUSED: return true;
        case FWorldGameState::LOGIC_PAUSED: return LogicDriven;
        case FWorldGameState::RUNNING: return false;
    }
    return false;
}

void FAnimator::Update() {
    if (WorldHoldsAnimation()) return;
    const float dt = engine::Time::DeltaTime();
    if (!mCurrentAnimation || mPaused) return;
    // Tested before the timer, so a non-looping animation ends at the next free update after
    // reaching its last frame, without waiting out that frame's time. One with a single frame ends
    // at its first such update.
    if (!mLoop && AtLastFrame()) {
        // The last sprite stays on screen.
        mCurrentAnimation.reset();
        return;
    }
    if (mLoopWaitTime > 0.0f) {
        mLoopWaitTime -= dt;
        return;
    }
    // In one update the timer either grows or is spent, never both.
    if (!(mFrameTimer > mTimeBetweenFrames)) {
        mFrameTimer += dt;
        return;
    }
    CatchUp();
}

void FAnimator::CatchUp() {
    const int shownFrame = mCurrentFrame;
    const unsigned generation = mPlayGeneration;
    do {
        // With 0.1 seconds per frame and 0.35 on the timer, three frames are stepped and about
        // 0.05 is left over. All three fire their tags, but only the last has its sprite shown.
        // The frame time is read anew each round, since a tag may change the speed.
        mFrameTimer -= mTimeBetweenFrames;
        NextFrame();
        // A tag may have played something else, stopped this animation, or removed the object.
        const bool replaced = generation != mPlayGeneration || !mCurrentAnimation;
        // Nothing more is drawn on this way out: a new play has already shown its own sprite in
        // ForcePlay, and a stopped or removed one needs none.
        if (replaced || !Owner() || Owner()->IsDestroyPending() || !IsActiveAndEnabled()) return;
        if (!mLoop && AtLastFrame()) break;
    } while (mFrameTimer > mTimeBetweenFrames);
    if (mCurrentFrame != shownFrame) ShowCurrentSprite();
}

void FAnimator::NextFrame() {
    // A finished pass of a non-looping animation has fired its last tags already.
    if (!mLoop && AtLastFrame()) return;
    const int count = mCurrentAnimation->FrameCount();
    ++mCurrentFrame;
    if (mCurrentFrame >= count && !mLoop) {
        mCurrentFrame = count - 1;
    } else if (mCurrentFrame >= count) {
        // A looping animation of 6 frames goes from 5 to 6 and wraps to 0, which adds one to the
        // loop count. The wait comes from the definition, so it is 0 once the definitions have
        // been replaced.
        mCurrentFrame = 0;
        const FAnimEntry* entry = mCurrentAnimation->Entry();
        mLoopWaitTime = entry ? entry->LoopInterval : 0.0f;
        ++mLoopCount;
    }
    CheckTags();
}

void FAnimator::CheckTags() {
    IAnimTagResponder* responder = TagResponder();
    if (!responder || !mCurrentAnimation || !FireTags) return;
    // Held here, since a tag may replace the animation while its frame is evaluated.
    const std::shared_ptr<FAnimation> animation = mCurrentAnimation;
    // After the definitions are replaced the frames play on, but no tags fire until the animation
    // is built again. The last argument below is true only during the first pass.
    const FAnimEntry* entry = animation->Entry();
    if (!entry) return;
    entry->EvaluateTags(mCurrentFrame, animation->FrameCount(), CurrentAnimActionID, *responder, mLoopCount == 0);
}

void FAnimator::ShowCurrentSprite() {
    engine::SpriteRenderer* renderer = mSpriteRenderer.Get();
    // The range test matters because Stop and SetCurrentFrame can leave the frame number outside
    // the frames, where indexing them would be undefined.
    if (!renderer || !mCurrentAnimation || mCurrentFrame < 0 || mCurrentFrame >= mCurrentAnimation->FrameCount())
        return;
    renderer->SetSprite(mCurrentAnimation->Frames[mCurrentFrame].Get());
}

}  // namespace game
