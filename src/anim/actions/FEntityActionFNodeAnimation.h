#pragma once

#include "anim/actions/FAnimToCurveHelper.h"
#include "anim/actions/FEntityAction.h"
#include "engine/Math.h"

namespace anim {

/// Plays an authored animation on an interface node through its curves: the node's alpha, uniform scale and
/// position follow them, the position scaled and placed around an anchor. The frame that reaches the end applies
/// nothing, so the node keeps the values of the frame before.
class FEntityActionFNodeAnimation final : public FEntityAction {
public:
    static constexpr float cNormalSpeed = 1.0f;

    FEntityActionFNodeAnimation(FAnimToCurveHelper* helper, float playbackSpeed = cNormalSpeed,
                                engine::Vector2 anchorPosition = {0.0f, 0.0f},
                                engine::Vector2 positionScale = {1.0f, 1.0f});

protected:
    bool OnUpdate(Fix64 deltaTime) override;

private:
    engine::Ref<FAnimToCurveHelper> mHelper;
    float mPlaybackSpeed = cNormalSpeed;
    engine::Vector2 mPositionScale{1.0f, 1.0f};
    engine::Vector2 mAnchorPosition{0.0f, 0.0f};
};

}  // namespace anim
