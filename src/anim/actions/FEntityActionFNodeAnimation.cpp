/*
 * Samples the helper's curves at the elapsed time and writes the results to the target node. The
 * constructor turns curve length and speed into the action's duration, which OnUpdate() uses as
 * its end. A target that is gone or is no FNode raises an assertion and ends the action.
 */
#include "anim/actions/FEntityActionFNodeAnimation.h"

#include "core/FAssert.h"
#include "ui2d/FNode.h"

namespace anim {

FEntityActionFNodeAnimation::FEntityActionFNodeAnimation(FAnimToCurveHelper* helper, float playbackSpeed,
                                                         engine::Vector2 anchorPosition,
                                                         engine::Vector2 positionScale) {
    if (!helper) {
        // Left with its defaults: an open length, so it ends at its first update.
        core::FAssert::Fail("Helper can't be null");
        return;
    }
    mHelper = helper;
    mPlaybackSpeed = playbackSpeed;
    mAnchorPosition = anchorPosition;
    mPositionScale = positionScale;
    // Curves of 2 s played at speed 2 give a duration of 1 s; OnUpdate() multiplies by the speed
    // again, so 0.5 s elapsed samples the curves at 1.0.
    SetDuration(Fix64::Make(helper->Length() / playbackSpeed));
}

bool FEntityActionFNodeAnimation::OnUpdate(Fix64 /*deltaTime*/) {
    if (!mHelper || Elapsed() >= Duration()) return false;
    IEntity* target = Target();
    auto* node = target ? dynamic_cast<ui2d::FNode*>(target->EntityObject()) : nullptr;
    if (!node) {
        core::FAssert::Fail("FEntityActionFNodeAnimation needs to be on FNode");
        return false;
    }
    const float time = static_cast<float>(Elapsed()) * mPlaybackSpeed;
    node->SetAlpha(mHelper->Alpha(time));
    node->SetScale(mHelper->ScaleX(time));
    // Scale applies before the anchor: a curve value of 10 with scale 2 and anchor 5 gives 25.
    node->SetPosition({mHelper->PositionX(time) * mPositionScale.x + mAnchorPosition.x,
                       mHelper->PositionY(time) * mPositionScale.y + mAnchorPosition.y});
    return true;
}

}  // namespace anim
