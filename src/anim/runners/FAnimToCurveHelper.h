#pragma once

#include "anim/actions/FAnimToCurveHelper.h"
#include "engine/GameObject.h"
#include "engine/curves/AnimationCurve.h"

namespace game {

/// An authored animation kept as separate curves on an object template, for the interface's node animations:
/// colour, position and scale over `Length` seconds.
class FAnimToCurveHelper final : public engine::Component {
public:
    engine::AnimationCurve ColorR, ColorG, ColorB, ColorA;
    engine::AnimationCurve PositionX, PositionY, PositionZ;
    engine::AnimationCurve ScaleX, ScaleY, ScaleZ;
    float Length = 0.0f;

    /// The curve that an animated property path names ("material._Color.r", "m_LocalPosition.x" ...); null for
    /// any other path.
    engine::AnimationCurve* CurveForPath(std::string_view propertyPath);
    /// These curves as a node animation reads them; it keeps this helper alive.
    engine::Ref<anim::FAnimToCurveHelper> AsNodeCurves();

    static void RegisterFactory();

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FAnimToCurveHelper() = default;
};

}  // namespace game
