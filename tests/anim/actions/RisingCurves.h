#pragma once

#include "anim/actions/FAnimToCurveHelper.h"

namespace actions_test {

/// Curves of one second that rise by one a second: alpha and x from 0, scale from 1, and y falling from 0.
class RisingCurves final : public anim::FAnimToCurveHelper {
public:
    float Length() const override { return 1.0f; }
    float Alpha(float time) const override { return time; }
    float ScaleX(float time) const override { return 1.0f + time; }
    float PositionX(float time) const override { return time; }
    float PositionY(float time) const override { return -time; }
};

}  // namespace actions_test
