#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "anim/defs/FAnimTag.h"
#include "anim/sprites/FAnimation.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

/// Steps a sprite animation on its object once per engine frame: swaps the sprite renderer's picture at the
/// animation's rate, waits between passes, and fires each frame's tags at the responder as the frame is reached.
class FAnimator final : public engine::Component {
public:
    static constexpr const char* cMissingAnimation = "could not find animation: ";

    /// Plays `animation`: without a start frame, the next frame when the same animation loops on, else the first.
    void Play(std::shared_ptr<FAnimation> animation, IAnimTagResponder* responder, bool loop,
              std::optional<int> startFrame = std::nullopt);
    /// Starts `animation` at `startFrame` (held inside its frames) and fires that frame's tags at once. One without
    /// frames is not played: the animator goes idle.
    void ForcePlay(std::shared_ptr<FAnimation> animation, IAnimTagResponder* responder, bool loop, int startFrame);

    /// Sets the speed factor of the current animation; every start resets it to 1.
    void SetAnimSpeed(float speed);
    void SyncAnimSpeed();
    void Pause() { mPaused = true; }
    void UnPause() { mPaused = false; }
    /// Ends the current animation at the next update.
    void Stop();

    bool IsPlaying(std::string_view name) const { return mCurrentAnimation && mCurrentAnimation->Name == name; }
    bool Playing() const { return mCurrentAnimation != nullptr; }
    /// Seconds of one pass at the current speed; 0 without an animation or while its rate holds the frame.
    float GetCurrentAnimLength() const;

    engine::SpriteRenderer* SpriteRenderer() const { return mSpriteRenderer.Get(); }
    void SetSpriteRenderer(engine::SpriteRenderer* renderer) { mSpriteRenderer = renderer; }
    const std::shared_ptr<FAnimation>& CurrentAnimation() const { return mCurrentAnimation; }
    int CurrentFrame() const { return mCurrentFrame; }
    /// Moves within the current animation without firing tags; the frame count ends it at the next update.
    void SetCurrentFrame(int frame) { mCurrentFrame = frame; }
    bool Loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }
    IAnimTagResponder* TagResponder() const { return mTagResponder.Get(); }
    int CurrentAnimTypeID = -1;
    int CurrentAnimActionID = -1;
    bool FireTags = true;
    bool LogicDriven = false;
    float SpeedFactor() const { return mSpeedFactor; }
    int LoopCount() const { return mLoopCount; }
    bool Paused() const { return mPaused; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FAnimator() = default;

    bool WorldHoldsAnimation() const;
    /// Spends the frame timer on as many frames as it covers, up to the last of a non-looping animation; ends early
    /// when a tag replaced or stopped the animation or removed the object.
    void CatchUp();
    void ShowCurrentSprite();
    void NextFrame();
    void CheckTags();
    bool AtLastFrame() const { return mCurrentFrame >= mCurrentAnimation->FrameCount() - 1; }

    engine::Weak<engine::SpriteRenderer> mSpriteRenderer;
    std::shared_ptr<FAnimation> mCurrentAnimation;
    int mCurrentFrame = 0;
    bool mLoop = false;
    anim::FTagResponderLink mTagResponder;
    float mLoopWaitTime = 0.0f;
    float mTimeBetweenFrames = 0.0f;
    float mFrameTimer = 0.0f;
    float mSpeedFactor = 1.0f;
    int mLoopCount = 0;
    bool mPaused = false;
    /// Advanced by every start and stop, so that a step can tell that a tag replaced the animation under it.
    unsigned mPlayGeneration = 0;
};

}  // namespace game
