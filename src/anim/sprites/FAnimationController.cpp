/*
 * Turns animation types into playback on the object's FAnimator. PlayAnim resolves type and facing
 * to an entry, gets the shared frames from FAnimationManager and hands them to the animator.
 * QueueAnim only stores requests; the owner must call Update for them to start, one each time the
 * animator is found idle. Object and animator are held weakly, so once they are gone requests fail
 * instead of touching freed memory.
 */
#include "anim/sprites/FAnimationController.h"

#include "anim/audio/FSoundManager.h"
#include "anim/defs/FAnimDef.h"
#include "anim/defs/FAnimDefManager.h"
#include "anim/defs/FAnimTagKinds.h"
#include "anim/sprites/FAnimationManager.h"
#include "anim/sprites/FAnimator.h"
#include "app/FApp.h"
#include "engine/Math.h"
#include "ui2d/FUtil.h"

namespace game {

FAnimationController::FAnimationController(std::string unitName, FAnimDef* animDef, engine::GameObject* go)
    : mUnitName(std::move(unitName)), mGO(go) {
    SetAnimDef(animDef);
}

// Leaves a running animation alone; the new definition counts from the next play or queue request.
void FAnimationController::SetAnimDef(FAnimDef* animDef) {
    if (!animDef) return;
    mAnimDef = animDef;
    if (engine::GameObject* go = mGO.Get()) mAnimator = ui2d::FUtil::GetOrCreateComponent<FAnimator>(*go);
}

void FAnimationController::SetFacing(AnimFacing facing, bool force) {
    const bool changed = facing != mFacing;
    // Stored before the replay because PlayAnim picks the entry by mFacing. With an idle animator
    // nothing is replayed, and the next play uses the new facing.
    mFacing = facing;
    if (!changed && !force) return;
    FAnimator* animator = mAnimator.Get();
    if (!animator || !animator->Playing() || animator->CurrentAnimTypeID < 0) return;
    // Passing on the running type and loop flag makes this count as a repeat in PlayAnim, so
    // turning a unit does not lose its queued animations.
    PlayAnim(animator->CurrentAnimTypeID, animator->Loop(), animator->CurrentFrame(), false, animator->FireTags);
}

bool FAnimationController::PlayAnim(int animType, bool loop, std::optional<int> startFrame, bool fromQueue,
                                    bool fireTags) {
    FAnimator* animator = mAnimator.Get();
    if (!mGO || !mAnimDef || !animator) return false;
    const bool repeatsRunning =
        animator->Playing() && animator->CurrentAnimTypeID == animType && animator->Loop() == loop;
    const FAnimSet* set = mAnimDef->GetAnimSet(animType);
    FAnimEntry* entry = set ? set->GetAnimEntryByFacing(mFacing) : nullptr;
    // Every check that can fail comes before the first change, so a refused request leaves the
    // running animation and the queue as they were.
    if (!entry) return false;
    std::shared_ptr<FAnimation> animation = FAnimationManager::GetOrCreateAnimation(mUnitName, *entry);
    if (!animation) return false;
    // With type 3 looping and type 5 queued, playing 3 looped again keeps the 5, while playing 3
    // unlooped or playing 4 drops it.
    if (!fromQueue && !mQueue.empty() && !repeatsRunning) mQueue.clear();
    animator->LogicDriven = mAnimDef->LogicDriven;
    animator->FireTags = fireTags;
    if (engine::SpriteRenderer* renderer = animator->SpriteRenderer()) {
        renderer->SetFlipX(entry->FlipX);
        renderer->SetFlipY(entry->FlipY);
    }
    // Replaces the whole local rotation, so a tilt left by the previous entry does not carry over.
    animator->Go().SetLocalRotation(engine::Euler(0.0f, 0.0f, static_cast<float>(entry->Rotation)));
    animator->CurrentAnimTypeID = animType;
    animator->Play(std::move(animation), mTagResponder, loop, startFrame);
    return true;
}

// Checks for a set but not for an entry of the current facing, since the facing may change before
// the request starts. The entry is looked up on starting.
bool FAnimationController::QueueAnim(int animType, bool loop, std::optional<int> startFrame) {
    if (!mGO || !mAnimDef || !mAnimDef->GetAnimSet(animType)) return false;
    mQueue.push_back({animType, loop, startFrame});
    return true;
}

void FAnimationController::Update(float /*deltaTime*/) {
    FAnimator* animator = mAnimator.Get();
    // A looping animation holds the queue back until EndCurrentLoop or StopCurrentAnimation lets
    // it finish.
    if (!animator || animator->Playing() || mQueue.empty()) return;
    const FAnimStartData next = mQueue.front();
    // Removed before it is played, so a request that PlayAnim refuses is dropped and cannot block
    // those behind it.
    mQueue.pop_front();
    PlayAnim(next.AnimType, next.Loop, next.StartFrame, true, true);
}

bool FAnimationController::IsAnimating() const {
    const FAnimator* animator = mAnimator.Get();
    return animator && animator->Playing();
}

bool FAnimationController::HasAnimation(std::string_view name) const {
    const int typeID = FAnimDefManager::GetAnimTypeID(name);
    if (typeID < 0 || !mAnimDef) return false;
    const FAnimSet* set = mAnimDef->GetAnimSet(typeID);
    return set && set->GetAnimEntryByFacing(mFacing);
}

void FAnimationController::EndCurrentLoop() {
    if (FAnimator* animator = mAnimator.Get(); animator && animator->Playing()) animator->SetLoop(false);
}

void FAnimationController::StopCurrentAnimation() {
    if (FAnimator* animator = mAnimator.Get(); animator && animator->Playing()) animator->Stop();
}

void FAnimationController::FireTag(const FAnimTag& tag, int /*actionID*/) {
    // The type check must come first, as the static_cast below is valid only for sound tags.
    if (tag.TagType != AnimTagTypes::Sound || !FApp::SoundManager) return;
    const auto& sound = static_cast<const FAnimTagSound&>(tag);
    if (!sound.SoundToPlay().empty()) FApp::SoundManager->PlaySoundSet(sound.SoundToPlay());
}

}  // namespace game
