/*
 * Builds a fan of triangles that covers the part of a rectangle between two angles. Each
 * UpdateMesh turns both angles into points on the outline, adds the corners passed on the way from
 * one to the other, and joins them all to the centre. Awake builds the first mesh and Update
 * refills the same one, so a change to the size or angles shows at the next update.
 */
#include "anim/fx/FCircularCutout.h"

#include <cmath>

#include "anim/fx/FFxFields.h"
#include "anim/fx/FSurfaceMesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "math/FMath.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

constexpr float cPi = 3.14159265358979323846f;
constexpr int cEdgeCount = 4;

}  // namespace

void FCircularCutout::RegisterFactory() {
    engine::ComponentFactories::Add("FCircularCutout", [](const engine::ComponentFields& fields) {
        auto cutout = engine::Make<FCircularCutout>();
        cutout->Width = fields.Float("Width", cutout->Width);
        cutout->Height = fields.Float("Height", cutout->Height);
        cutout->StartAngleDegrees = fields.Float("StartAngleDegrees", cutout->StartAngleDegrees);
        cutout->EndAngleDegrees = fields.Float("EndAngleDegrees", cutout->EndAngleDegrees);
        // The material the renderer takes; code may give one instead.
        cutout->mMaterial = FFxFields::MaterialOf(fields, "Material");
        return engine::Ref<engine::Component>(cutout);
    });
}

void FCircularCutout::Awake() {
    UpdateMesh();
}

void FCircularCutout::Update() {
    UpdateMesh();
}

// The outline is split at the corner angles, and each branch fixes one coordinate and scales the
// other by the tangent or its inverse. With Width and Height 1 the cutoff is 45 degrees, so 90
// degrees falls on edge 1 and gives (0.5, 0, 0). Each branch divides by the sine or cosine that is
// not zero on its edge.
engine::Vector3 FCircularCutout::CalcPointForAngle(float angle, int& edge) const {
    const float s = std::sin(angle);
    const float k = std::cos(angle);
    const float w = Width * 0.5f;
    const float h = Height * 0.5f;
    if (angle < mCutoffAngle || angle > 2.0f * cPi - mCutoffAngle) {
        edge = 0;
        return {s * h / k, 0.0f, h};
    }
    if (angle < cPi - mCutoffAngle) {
        edge = 1;
        return {w, 0.0f, k * w / s};
    }
    if (angle < cPi + mCutoffAngle) {
        edge = 2;
        return {s * -h / k, 0.0f, -h};
    }
    edge = 3;
    return {-w, 0.0f, k * -w / s};
}

engine::Vector3 FCircularCutout::EdgeEndCorner(int edge) const {
    const float w = Width * 0.5f;
    const float h = Height * 0.5f;
    switch (edge) {
        case 0: return {w, 0.0f, h};
        case 1: return {w, 0.0f, -h};
        case 2: return {-w, 0.0f, -h};
        default: return {-w, 0.0f, h};
    }
}

void FCircularCutout::UpdateMesh() {
    auto* renderer = ui2d::FUtil::GetOrCreateComponent<engine::MeshRenderer>(Go());
    // The mesh is made and handed over once. A material already on the renderer wins over the one
    // from the fields.
    if (!mMesh) {
        mMesh = engine::Mesh::Create();
        renderer->SetMesh(mMesh.Get());
        if (mMaterial && !renderer->GetMaterial()) renderer->SetMaterial(mMaterial.Get());
    }
    // This must come before the CalcPointForAngle calls, which read it to choose the edge.
    mCutoffAngle = std::atan2(Width, Height);
    mStartAngleRadians = math::FMath::NormalizedDegreesToRadians(StartAngleDegrees);
    mEndAngleRadians = math::FMath::NormalizedDegreesToRadians(EndAngleDegrees);

    int startEdge = 0;
    int endEdge = 0;
    FSurfaceMesh built;
    std::vector<engine::Vector3>& vertices = built.vertices;
    vertices = {engine::Vector3(0.0f), CalcPointForAngle(mStartAngleRadians, startEdge)};
    const engine::Vector3 endPoint = CalcPointForAngle(mEndAngleRadians, endEdge);
    // The second test catches a sweep from 10 to 350 degrees on a square: both ends lie on edge 0,
    // yet all four corners are between them.
    const bool wraps = mEndAngleRadians < mStartAngleRadians ||
                       (mStartAngleRadians < mCutoffAngle && mEndAngleRadians > 2.0f * cPi - mCutoffAngle);
    if (startEdge != endEdge || wraps) {
        // Round the corners from the start's edge to the end's; on one edge a wrapping sweep goes all round.
        int edge = startEdge;
        // The body runs before the test so that equal edges still collect four corners. From 30 to
        // 120 degrees on a square, only the corner of edge 0 is added.
        do {
            vertices.push_back(EdgeEndCorner(edge));
            edge = (edge + 1) % cEdgeCount;
        } while (edge != endEdge);
    }
    vertices.push_back(endPoint);

    built.Flat();
    // Positions from -Width/2 to Width/2 map to 0 to 1, so the picture stays put while the sector
    // changes.
    for (const engine::Vector3& vertex : vertices)
        built.uvs.emplace_back(vertex.x / Width + 0.5f, vertex.z / Height + 0.5f);
    for (std::uint32_t j = 2; j < vertices.size(); ++j) built.triangles.insert(built.triangles.end(), {0u, j - 1, j});
    built.WriteTo(*mMesh);
}

}  // namespace game
