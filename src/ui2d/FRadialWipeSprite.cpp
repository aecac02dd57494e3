/*
 * Draws a sprite as a pie wedge cut from its rectangle, starting at a base angle and covering a
 * fraction of a full turn. The setters normalise their input and mark the mesh dirty;
 * PopulateRenderLayer rebuilds the outline with ComputeWedge and writes it to the layer as
 * triangles around the centre. Angles run clockwise from straight up, and a counterclockwise wipe
 * is worked out the same way and then mirrored in x.
 */
#include "ui2d/FRadialWipeSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "math/FMath.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"

namespace ui2d {

namespace {

constexpr float cTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float cHalfPi = 0.5f * std::numbers::pi_v<float>;
constexpr float cDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float cFullCircleDegrees = 360.0f;
/// Added before taking remainders, so that negative angles wrap like positive ones; in double precision, as a float
/// that large would lose the angle's fraction (-90 degrees would wrap to 272).
constexpr double cManyTurnsDegrees = 36000000.0;
// Ten thousand whole turns, so adding it leaves the direction unchanged.
constexpr double cManyTurnsRadians = 62831.85307179586;
// Cancels out in PointOnEdge, where just the ratio of the two far coordinates matters.
constexpr float cFarDistance = 1000000.0f;
// Six outline points: the start, four that can land on corners, and the end.
constexpr int cSteps = 5;

float WrapRadians(float angle) {
    return static_cast<float>(std::fmod(static_cast<double>(angle) + cManyTurnsRadians, 2.0 * std::numbers::pi));
}
// atan2 runs counterclockwise from the right, so it is subtracted from a quarter turn. A square's
// corners come out at 45, 135, 225 and 315 degrees.
float CornerAngle(float x, float y) {
    return WrapRadians(cHalfPi - std::atan2(y, x));
}

}  // namespace

FRadialWipeSprite::FRadialWipeSprite(std::string_view elementName, bool isClockwise, float baseAngle, float percentage)
    : FSprite(std::string(elementName)),
      mBaseAngle(WrapDegrees(baseAngle)),
      mPercentage(std::clamp(percentage, 0.0f, 1.0f)),
      mIsClockwise(isClockwise) {
    Init(FAtlasManager::Shared().GetElementWithName(elementName, false), cWedgeVertices);
    SetAlphaIsDirty(true);
    UpdateLocalVertices();
}

float FRadialWipeSprite::WrapDegrees(float degrees) {
    return static_cast<float>(std::fmod(static_cast<double>(degrees) + cManyTurnsDegrees, cFullCircleDegrees));
}

void FRadialWipeSprite::SetBaseAngle(float degrees) {
    const float wrapped = WrapDegrees(degrees);
    // Compared after wrapping: -90 and 270 are the same angle and cause no rebuild.
    if (wrapped == mBaseAngle) return;
    mBaseAngle = wrapped;
    mMeshIsDirty = true;
}

void FRadialWipeSprite::SetPercentage(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (clamped == mPercentage) return;
    mPercentage = clamped;
    mMeshIsDirty = true;
}

void FRadialWipeSprite::SetIsClockwise(bool value) {
    if (value == mIsClockwise) return;
    mIsClockwise = value;
    mMeshIsDirty = true;
}

// Finds where a ray from the centre crosses the rectangle, relative to that centre. It needs an
// angle within one turn and the corner angles ComputeWedge has just set. On a 100 by 100 square,
// 90 degrees lies between the right-hand corners and gives {50, 0}, or {-50, 0} when mirrored.
engine::Vector2 FRadialWipeSprite::PointOnEdge(float angle) const {
    const float hw = mLocalRect.width * 0.5f;
    const float hh = mLocalRect.height * 0.5f;
    const engine::Vector2 far{std::sin(angle) * cFarDistance, std::cos(angle) * cFarDistance};
    engine::Vector2 p;
    if (angle < mTopRight || angle >= mTopLeft)
        p = {far.x * hh / far.y, hh};
    else if (angle < mBottomRight)
        p = {hw, far.y * hw / far.x};
    else if (angle < mBottomLeft)
        p = {far.x * -hh / far.y, -hh};
    else
        p = {-hw, far.y * -hw / far.x};
    if (!mIsClockwise) p.x = -p.x;
    return p;
}

void FRadialWipeSprite::ComputeWedge() {
    const float hw = mLocalRect.width * 0.5f;
    const float hh = mLocalRect.height * 0.5f;
    mTopRight = CornerAngle(hw, hh);
    mBottomRight = CornerAngle(hw, -hh);
    mBottomLeft = CornerAngle(-hw, -hh);
    mTopLeft = CornerAngle(-hw, hh);
    // Mirroring the base angle cancels the later flip in x, so 90 degrees points right in both
    // directions of travel. A base of 0 counterclockwise starts at a full turn, which falls to the
    // last corner case below.
    const float start = (mIsClockwise ? mBaseAngle : cFullCircleDegrees - mBaseAngle) * cDegreesToRadians;
    const float end = start + mPercentage * cTwoPi;

    // The four corners in the order the sweep meets them, with a turn added once it passes the
    // top, so they ascend and compare directly with an end beyond 360 degrees.
    std::array<float, 4> corners;
    if (start < mTopRight)
        corners = {mTopRight, mBottomRight, mBottomLeft, mTopLeft};
    else if (start < mBottomRight)
        corners = {mBottomRight, mBottomLeft, mTopLeft, mTopRight + cTwoPi};
    else if (start < mBottomLeft)
        corners = {mBottomLeft, mTopLeft, mTopRight + cTwoPi, mBottomRight + cTwoPi};
    else if (start < mTopLeft)
        corners = {mTopLeft, mTopRight + cTwoPi, mBottomRight + cTwoPi, mBottomLeft + cTwoPi};
    else
        corners = {mTopRight + cTwoPi, mBottomRight + cTwoPi, mBottomLeft + cTwoPi, mTopLeft + cTwoPi};

    for (int v = 0; v <= cSteps; ++v) {
        float angle = end;
        if (v < cSteps) {
            angle = start + static_cast<float>(v) * (end - start) / cSteps;
            if (v >= 1) {
                const float corner = corners[static_cast<std::size_t>(v - 1)];
                if (end > corner) {
                    angle = corner;
                } else {
                    // For a corner not reached, the evenly spaced angle is raised to the last
                    // corner passed, so the outline never steps back. On a square from 0 to 180
                    // degrees the points are 0, 45, 135, 135, 144 and 180; the repeated one merely
                    // yields a triangle without area.
                    for (int k = 3; k >= 0; --k) {
                        if (end > corners[static_cast<std::size_t>(k)]) {
                            angle = std::max(angle, corners[static_cast<std::size_t>(k)]);
                            break;
                        }
                    }
                }
            }
        }
        mMeshVertices[static_cast<std::size_t>(v)] = PointOnEdge(WrapRadians(angle));
    }
    mMeshVertices[cOutlinePoints - 1] = {0.0f, 0.0f};

    const engine::Rect& uv = mElement->uvRect;
    const engine::Vector2 center = mLocalRect.Center();
    // The texture position needs the point relative to the centre, so it is taken before the
    // centre is added back.
    for (std::size_t i = 0; i < mMeshVertices.size(); ++i) {
        const engine::Vector2 p = mMeshVertices[i];
        mUVVertices[i] =
            uv.Center() + engine::Vector2(p.x / mLocalRect.width * uv.width, p.y / mLocalRect.height * uv.height);
        mMeshVertices[i] = p + center;
    }
}

void FRadialWipeSprite::PopulateRenderLayer() {
    mMeshIsDirty = false;
    // A picture of no size has no wedge to cut from it.
    const bool empty = !mElement || std::abs(mLocalRect.width) < math::FMath::Epsilon ||
                       std::abs(mLocalRect.height) < math::FMath::Epsilon;
    // Leaves before ComputeWedge, which reads the element and divides by both sides of the
    // rectangle.
    if (empty) {
        FNode::OnDestroy();
        return;
    }
    ComputeWedge();
    FRenderLayer* previous = GetLastRenderLayer();
    FRenderLayerSpriteAtlas* layer = TakeRenderLayer();
    if (!layer) return;
    // Counted before anything is appended, so the tracked span and the indices begin at this
    // sprite's own vertices.
    const int first = layer->VertexCount();
    NewRLTracking(layer, first, layer->IndexCount(), cWedgeTriangles, cWedgeVertices);
    const engine::Color color = VertexColor();
    const engine::Vector4 tint = VertexTint();
    constexpr int cCenter = cOutlinePoints - 1;
    // Neighbouring triangles repeat their shared points rather than index them, and the four
    // vertex lists grow in step.
    for (int t = 0; t < cWedgeTriangles; ++t) {
        for (int point : {cCenter, t, t + 1}) {
            const auto at = static_cast<std::size_t>(point);
            layer->mUVs.push_back(mUVVertices[at]);
            layer->mVertices.push_back(mLocalConcatenatedMatrix.GetVector3FromLocalVector2(mMeshVertices[at], 0.0f));
            layer->mColors.push_back(color);
            layer->mColors2.push_back(tint);
        }
    }
    layer->AddSimpleTriList(first, cWedgeVertices);
    layer->SetLayerMeshDirty();
    FinishRenderLayer(layer, previous);
}

}  // namespace ui2d
