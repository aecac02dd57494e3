/*
 * Draws a line of points as a flat ribbon that turns its face to the camera, and keeps effect
 * objects at its ends and along it. Changing a point marks the points dirty; the next Update then
 * measures the total length and places the effects before it builds the mesh, as texture and
 * effects use that length. The mesh is also rebuilt when the renderer is about to draw and from
 * BillboardInstances, because the ribbon's sides depend on where the camera is. Beams share the
 * static scratch arrays, so one rebuild must end before another begins.
 */
#include "anim/fx/FBeamRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "anim/fx/FFxFields.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Shared by every rebuild, so that a rebuild allocates only the arrays it hands to the mesh.
std::vector<Vector3> sTempVertices;
std::vector<Color> sTempColors;
std::vector<Vector2> sTempUVs;
std::vector<Vector2> sTempUV2s;
std::vector<std::uint32_t> sTempIndices;

// The list holds plain pointers, so a beam must leave it before it is freed; both OnDisable and
// OnDestroy take it out.
std::vector<FBeamRenderer*>& BeamInstances() {
    static std::vector<FBeamRenderer*> beams;
    return beams;
}

const Vector3 cDefaultEnd{10.0f, 10.0f, 10.0f};
constexpr float cTwoPi = 2.0f * std::numbers::pi_v<float>;
// The cosine of about 1.8 degrees. Directions closer than that count as parallel, both when
// blending sides and when testing an effect's facing against straight up or down.
constexpr float cParallel = 0.9995f;

/// Spherical interpolation of two unit directions; nearly parallel ones are blended straight.
Vector3 SlerpDirection(Vector3 from, Vector3 to, float t) {
    // Rounding can bring the product of two unit vectors slightly past 1, where acos gives no
    // number.
    const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    if (cosine > cParallel) return engine::SafeNormalize(from + (to - from) * t);
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    // Exactly opposite directions have no single plane to turn in, and the division below would
    // fail.
    if (sine <= 0.0f) return from;
    // Halfway through a quarter turn both weights are sin 45 / sin 90, about 0.707, so the result
    // keeps length 1, where a straight blend would shrink to 0.707.
    return from * (std::sin((1.0f - t) * angle) / sine) + to * (std::sin(t * angle) / sine);
}

Color Lerp(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

Vector3 DirectionToLocal(const engine::GameObject& object, Vector3 direction) {
    // The fourth component 0 leaves out the object's position; its rotation and scale still apply,
    // so a scaled object can change the length.
    return Vector3(object.WorldToLocal() * engine::Vector4(direction, 0.0f));
}

Vector3 DirectionToWorld(const engine::GameObject& object, Vector3 direction) {
    return Vector3(object.LocalToWorld() * engine::Vector4(direction, 0.0f));
}

}  // namespace

void FBeamRenderer::RegisterFactory() {
    engine::ComponentFactories::Add(
        "FBeamRenderer", [](const engine::ComponentFields& fields) -> engine::Ref<engine::Component> {
            auto beam = engine::Make<FBeamRenderer>();
            beam->SegmentLength = fields.Float("SegmentLength", beam->SegmentLength);
            beam->UseWorldSpace = fields.Bool("UseWorldSpace", beam->UseWorldSpace);
            beam->Material = FFxFields::MaterialOf(fields, "Material");
            beam->OverallColor = fields.Colour("OverallColor", beam->OverallColor);
            beam->Intensity = fields.Float("Intensity", beam->Intensity);
            beam->WidthScale = fields.Float("WidthScale", beam->WidthScale);
            beam->FadeEndSegments = fields.Bool("FadeEndSegments", beam->FadeEndSegments);
            beam->SinWidthPeriod = fields.Float("SinWidthPeriod", beam->SinWidthPeriod);
            beam->SinWidthMinScale = fields.Float("SinWidthMinScale", beam->SinWidthMinScale);
            beam->SinWidthMaxScale = fields.Float("SinWidthMaxScale", beam->SinWidthMaxScale);
            beam->SinWidthOffsetRads = fields.Float("SinWidthOffsetRads", beam->SinWidthOffsetRads);
            beam->StartEffectPrefab = FFxFields::TemplateOf(fields, "StartEffectPrefab");
            beam->EndEffectPrefab = FFxFields::TemplateOf(fields, "EndEffectPrefab");
            beam->MiddleEffectPrefab = FFxFields::TemplateOf(fields, "MiddleEffectPrefab");
            beam->MiddleEffectSpacing = fields.Float("MiddleEffectSpacing", beam->MiddleEffectSpacing);
            beam->MiddleEffectStartMargin = fields.Float("MiddleEffectStartMargin", beam->MiddleEffectStartMargin);
            beam->MiddleEffectEndMargin = fields.Float("MiddleEffectEndMargin", beam->MiddleEffectEndMargin);
            // Any number but 1 falls back to mode 0, so the enum never holds a value outside the
            // two.
            beam->TextureMode = static_cast<TextureModes>(fields.Int("TextureMode", 0) == 1 ? 1 : 0);
            beam->TextureUScale = fields.Float("TextureUScale", beam->TextureUScale);
            beam->TextureUOffset = fields.Float("TextureUOffset", beam->TextureUOffset);
            beam->TextureSheetTilesU = fields.Int("TextureSheetTilesU", beam->TextureSheetTilesU);
            beam->TextureSheetTilesV = fields.Int("TextureSheetTilesV", beam->TextureSheetTilesV);
            beam->TextureSheetCycleTime = fields.Float("TextureSheetCycleTime", beam->TextureSheetCycleTime);
            beam->CurrentTime = fields.Float("CurrentTime", beam->CurrentTime);
            return beam;
        });
}

void FBeamRenderer::Awake() {
    Init();
}

// Runs from Awake, and again from UpdateMesh when the renderer link is empty. A renderer that is
// already on the object keeps its own material; Material goes just to one added here. Points set
// beforehand are kept, and otherwise two defaults give the beam a segment to draw.
void FBeamRenderer::Init() {
    auto* renderer = Go().GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        renderer = Go().AddComponent<engine::MeshRenderer>();
        renderer->SetMaterial(Material.Get());
    }
    mRenderer = renderer;
    renderer->WillRender().Add(this, &FBeamRenderer::OnRendererWillRender);
    mMesh = engine::Mesh::Create();
    renderer->SetMesh(mMesh.Get());
    if (mPoints.empty()) {
        mPoints.push_back(FBeamPoint{});
        mPoints.push_back(FBeamPoint{cDefaultEnd});
    }
}

void FBeamRenderer::OnEnable() {
    auto& beams = BeamInstances();
    // The search keeps a beam from being listed twice, which would rebuild it twice for each
    // camera.
    if (std::find(beams.begin(), beams.end(), this) == beams.end()) beams.push_back(this);
    mPointsDirty = true;
}

void FBeamRenderer::OnDisable() {
    std::erase(BeamInstances(), this);
}

void FBeamRenderer::OnDestroy() {
    std::erase(BeamInstances(), this);
}

void FBeamRenderer::Update() {
    // Comes first because the mesh may stretch its texture over mTotalLength, which is stale until
    // the points have been measured.
    if (mPointsDirty) OnPointsChanged();
    if (engine::Camera* camera = engine::Camera::Current()) UpdateMesh(camera);
}

void FBeamRenderer::OnRendererWillRender(engine::Camera* camera) {
    UpdateMesh(camera);
}

void FBeamRenderer::BillboardInstances(engine::Camera* camera) {
    // A copy: a rebuild may make or destroy beams through their effects.
    const std::vector<FBeamRenderer*> beams = BeamInstances();
    for (FBeamRenderer* beam : beams)
        if (camera->DrawsLayer(beam->Go().Layer())) beam->UpdateMesh(camera);
}

void FBeamRenderer::SetPointPosition(int index, Vector3 position) {
    // An index out of range, a negative one included, throws here. An unchanged position returns
    // early, so setting the same place every frame does not cause the effects to be placed again.
    FBeamPoint& point = mPoints.at(static_cast<std::size_t>(index));
    if (point.Position == position) return;
    point.Position = position;
    mPointsDirty = true;
}

void FBeamRenderer::OnPointsChanged() {
    mPointsDirty = false;
    mTotalLength = 0.0f;
    if (mPoints.size() < 2) return;
    // Points at (0,0,0), (3,4,0) and (3,4,5) give 5 + 5 = 10. The sum must be complete before the
    // middle effects are placed, as their end margin is taken from it.
    for (std::size_t i = 1; i < mPoints.size(); ++i)
        mTotalLength += glm::distance(mPoints[i].Position, mPoints[i - 1].Position);
    const int last = PointCount() - 1;
    // Each end effect looks along the beam into its neighbour point, so the two face inwards.
    PlaceEndEffect(mStartEffect, StartEffectPrefab.Get(), 0, 1);
    PlaceEndEffect(mEndEffect, EndEffectPrefab.Get(), last, last - 1);
    UpdateMiddleEffects();
}

void FBeamRenderer::PlaceEndEffect(engine::Ref<engine::GameObject>& effect, engine::ObjectTemplate* prefab, int at,
                                   int lookAt) {
    if (!prefab) return;
    // The clone is made at the first call and moved by later ones.
    if (!effect) effect = CloneEffect(*prefab);
    if (!effect) return;
    const Vector3 position = mPoints[static_cast<std::size_t>(at)].Position;
    effect->SetPosition(position);
    const Vector3 forward = engine::SafeNormalize(mPoints[static_cast<std::size_t>(lookAt)].Position - position);
    // Straight up or down is parallel to the up vector and defines no look rotation, and neither
    // does a zero direction from coinciding points. In both cases the effect keeps the rotation it
    // had.
    if (forward != Vector3(0.0f) && std::abs(forward.y) < cParallel)
        effect->SetRotation(glm::quatLookAtLH(forward, Vector3(0.0f, 1.0f, 0.0f)));
}

engine::GameObject* FBeamRenderer::CloneEffect(engine::ObjectTemplate& prefab) {
    engine::Ref<engine::GameObject> clone = prefab.Instantiate(&Go());
    if (clone) clone->SetPosition(Vector3(0.0f));
    return clone.Get();
}

void FBeamRenderer::UpdateMiddleEffects() {
    std::size_t placed = 0;
    // A spacing that is not positive would never reach the end: it places nothing. A spacing too small to move
    // the distance on at all (far along a long beam) ends the row there, where it would otherwise never end.
    if (MiddleEffectPrefab && MiddleEffectSpacing > 0.0f) {
        const float end = mTotalLength - MiddleEffectEndMargin;
        // With a length of 10, margins of 1 and 2 and a spacing of 3, the end is 8 and effects
        // stand at 1, 4 and 7. Starting the previous distance at minus infinity lets the first one
        // through.
        for (float d = MiddleEffectStartMargin, last = -std::numeric_limits<float>::infinity(); d < end && d > last;
             last = d, d += MiddleEffectSpacing) {
            // Clones of the last placement are reused in order, and new ones are made just when
            // the row grows. A failed clone ends the row with those placed so far.
            if (placed == mMiddleEffects.size()) {
                engine::GameObject* clone = CloneEffect(*MiddleEffectPrefab);
                if (!clone) break;
                mMiddleEffects.emplace_back(clone);
            }
            mMiddleEffects[placed++]->SetPosition(GetPositionForDistance(d));
        }
    }
    // A shorter row destroys its surplus clones; when nothing was placed, that is all of them.
    for (std::size_t i = placed; i < mMiddleEffects.size(); ++i) mMiddleEffects[i]->Destroy();
    mMiddleEffects.resize(placed);
}

// Distances outside the beam run on along the first or last segment instead of stopping. With
// points at 0, 4 and 10 on one axis, 6 leaves 2 for the second segment and gives 6, 12 gives 12
// and -1 gives -1. A segment of no length answers with its starting point.
Vector3 FBeamRenderer::GetPositionForDistance(float distance) const {
    if (mPoints.size() < 2) return mPoints.empty() ? Vector3(0.0f) : mPoints.front().Position;
    auto along = [](Vector3 from, Vector3 to, float d) {
        const float length = glm::distance(from, to);
        return length > 0.0f ? from + (to - from) * (d / length) : from;
    };
    if (distance < 0.0f) return along(mPoints[0].Position, mPoints[1].Position, distance);
    const std::size_t lastSegment = mPoints.size() - 2;
    for (std::size_t i = 0; i < lastSegment; ++i) {
        const float length = glm::distance(mPoints[i].Position, mPoints[i + 1].Position);
        if (distance < length) return along(mPoints[i].Position, mPoints[i + 1].Position, distance);
        distance -= length;
    }
    return along(mPoints[lastSegment].Position, mPoints[lastSegment + 1].Position, distance);
}

void FBeamRenderer::AdvanceSheet() {
    CurrentTime += engine::Time::DeltaTime();
    const int tilesU = std::max(TextureSheetTilesU, 1);
    const int tilesV = std::max(TextureSheetTilesV, 1);
    const int cells = tilesU * tilesV;
    int cell = 0;
    if (TextureSheetCycleTime > 0.0f) {
        // The cycle time covers the whole sheet: 4 by 2 tiles in 2 seconds give 0.25 seconds a
        // cell, so time 1.3 is cell 5, column 1 of row 1. The remainder is taken in double before
        // the cast, so a large count of passes does not overflow the int, and negative time stays
        // at cell 0.
        const double passes = std::floor(static_cast<double>(CurrentTime) / (TextureSheetCycleTime / cells));
        cell = static_cast<int>(std::fmod(std::max(passes, 0.0), static_cast<double>(cells)));
    }
    mCurrentTextureSheetFrameU = cell % tilesU;
    mCurrentTextureSheetFrameV = cell / tilesU;
}

void FBeamRenderer::UpdateMesh(engine::Camera* camera) {
    if (!mRenderer) Init();
    if (!mMesh || !camera) return;
    // Besides emptying the mesh, this guards the quad count below, which is unsigned and would
    // wrap round with no vertices.
    if (mPoints.size() < 2) {
        mMesh->Clear();
        return;
    }
    AdvanceSheet();
    sTempVertices.clear();
    sTempColors.clear();
    sTempUVs.clear();
    sTempUV2s.clear();
    sTempIndices.clear();
    const Vector3 cameraPosition = camera->Go().Position();
    float distanceSoFar = 0.0f;
    // Each segment returns its length, so the next one knows how far along the beam it starts.
    for (int i = 0; i + 1 < PointCount(); ++i) distanceSoFar += AddSegment(i, i + 1, cameraPosition, distanceSoFar);
    // The mesh is in the object's space, so world points and the side offsets already added to
    // them are brought back together.
    if (UseWorldSpace)
        for (Vector3& vertex : sTempVertices) vertex = Go().InverseTransformPoint(vertex);
    // Each sample along the beam adds two vertices, and neighbouring samples share a quad: 6
    // vertices make 2 quads.
    const auto quads = static_cast<std::uint32_t>(sTempVertices.size() / 2 - 1);
    for (std::uint32_t k = 0; k < quads; ++k) {
        const std::uint32_t a = 2 * k;
        // Even vertices lie on one edge and odd ones on the other. The first quad gives triangles
        // 0, 2, 3 and 0, 3, 1.
        sTempIndices.insert(sTempIndices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    mMesh->Clear();
    mMesh->SetVertices(sTempVertices);
    mMesh->SetColors(sTempColors);
    mMesh->SetUV(0, sTempUVs);
    mMesh->SetUV(1, sTempUV2s);
    mMesh->SetTriangles(sTempIndices);
    mMesh->RecalculateBounds();
}

// At an inner point the segments before and after are added, so the ribbon's joint is mitred:
// equal steps along x and then y give (0.707, 0.707, 0). The longer segment weighs more. An end
// point has one segment to go by. The result is in world space whichever space the points use.
Vector3 FBeamRenderer::BeamDirection(int index) const {
    const auto i = static_cast<std::size_t>(index);
    Vector3 direction(0.0f);
    if (i > 0) direction += mPoints[i].Position - mPoints[i - 1].Position;
    if (i + 1 < mPoints.size()) direction += mPoints[i + 1].Position - mPoints[i].Position;
    direction = engine::SafeNormalize(direction);
    return UseWorldSpace ? direction : DirectionToWorld(Go(), direction);
}

// The cross product is at right angles to both the line of sight and the beam, which turns the
// ribbon's flat face to the camera. It is worked out in world space and handed back in the space
// of the points.
Vector3 FBeamRenderer::SideDirection(int index, Vector3 cameraPosition) const {
    const Vector3 stored = mPoints[static_cast<std::size_t>(index)].Position;
    const Vector3 world = UseWorldSpace ? stored : Go().TransformPoint(stored);
    const Vector3 side =
        engine::SafeNormalize(glm::cross(engine::SafeNormalize(world - cameraPosition), BeamDirection(index)));
    return UseWorldSpace ? side : DirectionToLocal(Go(), side);
}

float FBeamRenderer::AddSegment(int startIndex, int endIndex, Vector3 cameraPosition, float distanceSoFar) {
    const FBeamPoint& start = mPoints[static_cast<std::size_t>(startIndex)];
    const FBeamPoint& end = mPoints[static_cast<std::size_t>(endIndex)];
    const Vector3 startSide = SideDirection(startIndex, cameraPosition);
    const Vector3 endSide = SideDirection(endIndex, cameraPosition);
    const float h = glm::distance(start.Position, end.Position);
    // A length of 10 with SegmentLength 3 gives samples at 3, 6 and 9 before the end point at 10.
    // A SegmentLength of zero or less adds no samples between the points.
    const int pieces = SegmentLength > 0.0f ? static_cast<int>(std::floor(h / SegmentLength)) : 0;

    // Every segment adds its own end point, which is also the start of the next, so just the first
    // segment adds a start.
    if (startIndex == 0) {
        Color color = start.Color;
        if (FadeEndSegments) color.a = 0.0f;
        AddPointToMesh(start.Position, startSide * 0.5f * WidthScaleAt(0.0f) * start.Width, color, UAt(0.0f));
    }
    for (int k = 1; k <= pieces; ++k) {
        const float d = static_cast<float>(k) * SegmentLength;
        const float t = h > 0.0f ? std::clamp(d / h, 0.0f, 1.0f) : 1.0f;
        const Vector3 centre = start.Position + (end.Position - start.Position) * t;
        const float width = start.Width + (end.Width - start.Width) * t;
        // Turning the side, instead of blending it straight, keeps the ribbon from narrowing where
        // it twists between the two points.
        const Vector3 side = SlerpDirection(startSide, endSide, t);
        // Measured from the start of the whole beam, so that the pulse and the texture run on
        // across joints.
        const float along = d + distanceSoFar;
        AddPointToMesh(centre, side * width * WidthScaleAt(along) * 0.5f, Lerp(start.Color, end.Color, t), UAt(along));
    }
    Color color = end.Color;
    if (FadeEndSegments && endIndex == PointCount() - 1) color.a = 0.0f;
    const float along = h + distanceSoFar;
    AddPointToMesh(end.Position, endSide * 0.5f * WidthScaleAt(along) * end.Width, color, UAt(along));
    return h;
}

float FBeamRenderer::WidthScaleAt(float distance) const {
    // A period that is not positive holds the pulse at its phase instead of dividing by zero.
    const float angle =
        SinWidthPeriod > 0.0f ? cTwoPi / SinWidthPeriod * distance - SinWidthOffsetRads : -SinWidthOffsetRads;
    // Brings the sine from -1..1 to 0..1. With a period of 4 and no offset, distance 0 gives a
    // scale halfway between the two, 1 the maximum and 3 the minimum.
    const float pulse = (std::sin(angle) + 1.0f) / 2.0f;
    return WidthScale * (SinWidthMinScale + (SinWidthMaxScale - SinWidthMinScale) * pulse);
}

// Tile repeats by distance: a scale of 0.5 at distance 4 adds 2. The other mode stretches one
// sheet column over the whole beam: column 1 of 4, halfway along, gives 1.5 / 4 = 0.375 before the
// offset.
float FBeamRenderer::UAt(float distance) const {
    if (TextureMode == TextureModes::Tile) return TextureUOffset + TextureUScale * distance;
    const float fraction = mTotalLength > 0.0f ? distance / mTotalLength : 0.0f;
    return TextureUOffset + (static_cast<float>(mCurrentTextureSheetFrameU) + fraction) /
                                static_cast<float>(std::max(TextureSheetTilesU, 1));
}

// Adds the two edge vertices of one sample; the offset is half the ribbon's width there, pointing
// to one side.
void FBeamRenderer::AddPointToMesh(Vector3 position, Vector3 offset, Color color, float u) {
    Color c(color.r * OverallColor.r, color.g * OverallColor.g, color.b * OverallColor.b, color.a * OverallColor.a);
    // Intensity scales the colour but not the alpha, so a brighter beam is no more opaque.
    c.r *= Intensity;
    c.g *= Intensity;
    c.b *= Intensity;
    const float tilesV = static_cast<float>(std::max(TextureSheetTilesV, 1));
    // Rows count from the top of the texture, where V is 1: row 1 of 2 runs from 0.5 down to 0.
    const float upperV = 1.0f - static_cast<float>(mCurrentTextureSheetFrameV) / tilesV;
    const float lowerV = upperV - 1.0f / tilesV;
    const float w = glm::length(offset);
    sTempVertices.push_back(position + offset);
    sTempVertices.push_back(position - offset);
    sTempColors.push_back(c);
    sTempColors.push_back(c);
    sTempUVs.emplace_back(u, upperV);
    sTempUVs.emplace_back(u, lowerV);
    // The second channel holds a signed half of w and then w itself; dividing the first by the
    // second gives -0.5 on one edge and 0.5 on the other, whatever the width, as long as it is not
    // zero.
    sTempUV2s.emplace_back(-0.5f * w, w);
    sTempUV2s.emplace_back(0.5f * w, w);
}

}  // namespace game
