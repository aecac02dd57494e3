#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "anim/defs/AnimFacing.h"
#include "anim/defs/FAnimTag.h"
#include "anim/sprites/FAnimStartData.h"
#include "engine/GameObject.h"

namespace game {

class FAnimDef;
class FAnimator;

/// The object-side player of sprite animations for a unit, a unit's extra layer, a weapon or a world effect: it
/// knows the object's animation definition and facing, queues requests, and starts them on the object's
/// animator. By itself it answers the tags of what it plays by playing their sounds.
class FAnimationController : public engine::Object, public IAnimTagResponder {
public:
    /// `unitName` names the folder of sprite sheets and the cache bucket: a unit's look and outfit.
    FAnimationController(std::string unitName, FAnimDef* animDef, engine::GameObject* go);

    const std::string& UnitName() const { return mUnitName; }
    FAnimDef* AnimDef() const { return mAnimDef; }
    /// A definition also fetches or adds the animator on the object; null changes nothing.
    void SetAnimDef(FAnimDef* animDef);
    AnimFacing Facing() const { return mFacing; }
    void SetFacing(AnimFacing facing) { SetFacing(facing, false); }
    /// A changed facing (or `force`) plays the running type again for the new facing, from the same frame.
    void SetFacing(AnimFacing facing, bool force);
    engine::GameObject* GO() const { return mGO.Get(); }
    FAnimator* Animator() const { return mAnimator.Get(); }
    /// Who receives the tags of what this controller plays; itself unless the owner sets another.
    IAnimTagResponder* TagResponder() const { return mTagResponder; }
    void SetTagResponder(IAnimTagResponder* responder) { mTagResponder = responder ? responder : this; }
    /// Kept for the owner; playback does not read it.
    float AnimSpeed = 1.0f;

    /// Plays the type for the current facing; false when there is no object, definition, animator, set, entry
    /// for the facing or animation. Outside the queue, a different request clears the queue.
    bool PlayAnim(int animType, bool loop, std::optional<int> startFrame = std::nullopt, bool fromQueue = false,
                  bool fireTags = true);
    /// Queues the type behind the running animation; false when there is no object, definition or set of it.
    bool QueueAnim(int animType, bool loop, std::optional<int> startFrame = std::nullopt);
    /// Called by the owner on its own step: an idle animator takes the next queued request.
    void Update(float deltaTime);

    bool IsAnimating() const;
    bool HasAnimsInQueue() const { return !mQueue.empty(); }
    void ClearQueue() { mQueue.clear(); }
    /// The name has a type, the definition a set of it, and the set an entry for the current facing.
    bool HasAnimation(std::string_view name) const;
    /// The running animation ends at its last frame instead of looping.
    void EndCurrentLoop();
    /// The running animation ends at the animator's next update.
    void StopCurrentAnimation();

    void FireTag(const FAnimTag& tag, int actionID) override;
    void FireLoopTag(int /*actionID*/) override {}
    void FireEndTag(int /*actionID*/) override {}

private:
    std::string mUnitName;
    AnimFacing mFacing = AnimFacing::DOWN;
    FAnimDef* mAnimDef = nullptr;
    engine::Weak<engine::GameObject> mGO;
    engine::Weak<FAnimator> mAnimator;
    IAnimTagResponder* mTagResponder = this;
    std::deque<FAnimStartData> mQueue;
};

}  // namespace game
