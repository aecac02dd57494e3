/*
 * Loads authored curves from scene fields and offers them to node animations. One table ties each
 * animated property path to a field name and a curve member, and both the loader and CurveForPath
 * walk it. AsNodeCurves wraps the helper in a reader that evaluates the curves on demand, so a
 * later change to a curve shows in readers already handed out.
 */
#include "anim/runners/FAnimToCurveHelper.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/JsonValues.h"

namespace game {

namespace {

using CurveMember = engine::AnimationCurve FAnimToCurveHelper::*;

// The pointer to member lets one row serve every helper: it names which curve, and the instance is
// supplied at the lookup.
struct RemapName {
    std::string_view path;
    std::string_view field;
    CurveMember curve;
};

// A new curve needs one row here to be both loadable and found by path. For example,
// "m_LocalScale.x" finds the curve that is loaded from the field "ScaleX".
constexpr std::array sRemapNames = {
    RemapName{"material._Color.r", "ColorR", &FAnimToCurveHelper::ColorR},
    RemapName{"material._Color.g", "ColorG", &FAnimToCurveHelper::ColorG},
    RemapName{"material._Color.b", "ColorB", &FAnimToCurveHelper::ColorB},
    RemapName{"material._Color.a", "ColorA", &FAnimToCurveHelper::ColorA},
    RemapName{"m_LocalPosition.x", "PositionX", &FAnimToCurveHelper::PositionX},
    RemapName{"m_LocalPosition.y", "PositionY", &FAnimToCurveHelper::PositionY},
    RemapName{"m_LocalPosition.z", "PositionZ", &FAnimToCurveHelper::PositionZ},
    RemapName{"m_LocalScale.x", "ScaleX", &FAnimToCurveHelper::ScaleX},
    RemapName{"m_LocalScale.y", "ScaleY", &FAnimToCurveHelper::ScaleY},
    RemapName{"m_LocalScale.z", "ScaleZ", &FAnimToCurveHelper::ScaleZ},
};

/// What a node animation reads of the helper's curves.
class NodeCurves final : public anim::FAnimToCurveHelper {
public:
    // Time is passed to the curves unchanged; keeping it within Length is left to the caller.
    float Length() const override { return mHelper->Length; }
    float Alpha(float time) const override { return mHelper->ColorA.Evaluate(time); }
    float ScaleX(float time) const override { return mHelper->ScaleX.Evaluate(time); }
    float PositionX(float time) const override { return mHelper->PositionX.Evaluate(time); }
    float PositionY(float time) const override { return mHelper->PositionY.Evaluate(time); }

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    // The game:: prefix is needed: inside this class the bare name means the base class from anim.
    explicit NodeCurves(game::FAnimToCurveHelper* helper) : mHelper(helper) {}

    // A strong reference, so the curves outlive the template for as long as a reader is held. The
    // helper keeps no reference back, so the two form no cycle.
    engine::Ref<game::FAnimToCurveHelper> mHelper;
};

}  // namespace

// The pointer leads into this helper and is valid only while the helper lives. Paths must match
// exactly.
engine::AnimationCurve* FAnimToCurveHelper::CurveForPath(std::string_view propertyPath) {
    for (const RemapName& remap : sRemapNames)
        if (remap.path == propertyPath) return &(this->*remap.curve);
    return nullptr;
}

engine::Ref<anim::FAnimToCurveHelper> FAnimToCurveHelper::AsNodeCurves() {
    return engine::Make<NodeCurves>(this);
}

void FAnimToCurveHelper::RegisterFactory() {
    // Each curve as a list of keys [time, value, in slope, out slope] under its own name, with "Length".
    engine::ComponentFactories::Add("FAnimToCurveHelper", [](const engine::ComponentFields& fields) {
        auto helper = engine::Make<FAnimToCurveHelper>();
        helper->Length = fields.Float("Length", 0.0f);
        // A field that is absent leaves its curve as constructed.
        for (const RemapName& remap : sRemapNames)
            if (fields.Has(remap.field))
                (helper.Get()->*remap.curve) =
                    engine::json_values::ReadCurve(fields.Json().at(std::string(remap.field)), remap.field);
        return engine::Ref<engine::Component>(helper);
    });
}

}  // namespace game
