/*
 * Simulates a mesh as points joined by springs, in world space, and writes the result back to the
 * renderer's mesh in local space. The first step takes the mesh; each step then holds the pinned
 * vertices, moves the free ones, pulls the springs towards their rest lengths and writes the
 * vertices. Empty positions mean that no mesh is taken, which is how a reset makes the next step
 * start again.
 */
#include "engine/physics3d/Cloth.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/MeshCopy.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/JsonValues.h"

namespace engine {
namespace {

constexpr std::size_t cTriangleCorners = 3;

// Lists each edge once, smaller index first, so that neighbouring triangles share one spring
// instead of correcting it twice per pass. Triangles 0,1,2 and 2,1,3 give five edges, with 1-2
// stored once.
std::set<std::pair<std::uint32_t, std::uint32_t>> Edges(const std::vector<std::uint32_t>& triangles) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> edges;
    for (std::size_t first = 0; first + cTriangleCorners <= triangles.size(); first += cTriangleCorners)
        for (std::size_t corner = 0; corner < cTriangleCorners; ++corner) {
            const std::uint32_t a = triangles[first + corner];
            const std::uint32_t b = triangles[first + (corner + 1) % cTriangleCorners];
            if (a != b) edges.emplace(std::min(a, b), std::max(a, b));
        }
    return edges;
}

// Each vertex's normal: the area-weighted sum of its triangles' normals.
std::vector<Vector3> SmoothNormals(const std::vector<Vector3>& positions, const std::vector<std::uint32_t>& triangles) {
    std::vector<Vector3> normals(positions.size(), Vector3(0.0f));
    for (std::size_t first = 0; first + cTriangleCorners <= triangles.size(); first += cTriangleCorners) {
        const std::uint32_t a = triangles[first], b = triangles[first + 1], c = triangles[first + 2];
        // The cross product is twice the triangle's area long, so adding it without normalizing
        // gives the area weighting.
        const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) {
        const float length = glm::length(n);
        // A vertex without triangles, or whose faces cancel out, has no direction to normalize and
        // gets straight up.
        n = length > 0.0f ? n / length : Vector3(0.0f, 1.0f, 0.0f);
    }
    return normals;
}

}  // namespace

void Cloth::RegisterFactory() {
    // {"externalAcceleration", "randomAcceleration": [x, y, z], "useGravity", "damping", "stretchingStiffness",
    //  "pinned": [vertex, ...], "seed"}
    ComponentFactories::Add("Cloth", [](const ComponentFields& fields) -> Ref<Component> {
        auto cloth = Make<Cloth>();
        cloth->ExternalAcceleration = fields.Vector("externalAcceleration", cloth->ExternalAcceleration);
        cloth->RandomAcceleration = fields.Vector("randomAcceleration", cloth->RandomAcceleration);
        cloth->UseGravity = fields.Bool("useGravity", cloth->UseGravity);
        cloth->Damping = std::clamp(fields.Float("damping", cloth->Damping), 0.0f, 1.0f);
        cloth->StretchingStiffness =
            std::clamp(fields.Float("stretchingStiffness", cloth->StretchingStiffness), 0.0f, 1.0f);
        if (fields.Has("pinned")) {
            std::vector<std::uint32_t> pinned;
            for (const auto& entry : fields.Json().at("pinned")) {
                const int vertex = json_values::ReadInt(entry, "pinned");
                // The cast below would turn -1 into 4294967295, which TakeMesh would silently skip
                // as out of range.
                if (vertex < 0) throw std::runtime_error("Cloth: a pinned vertex below 0");
                pinned.push_back(static_cast<std::uint32_t>(vertex));
            }
            cloth->SetPinned(std::move(pinned));
        }
        cloth->SetSeed(static_cast<unsigned>(fields.Int("seed", static_cast<int>(cDefaultSeed))));
        return cloth;
    });
}

// Keeps the mesh copy and its rest vertices, so the next step lays the cloth out from its rest
// shape at the object's current place.
void Cloth::Reset() {
    mPositions.clear();
    mPrevious.clear();
    mSprings.clear();
}

void Cloth::FixedUpdate() {
    Step(Time::FixedDeltaTime());
}

bool Cloth::TakeMesh() {
    auto* renderer = Go().GetComponent<MeshRenderer>();
    Mesh* mesh = renderer ? renderer->GetMesh() : nullptr;
    if (!mesh || mesh->VertexCount() == 0) return false;
    // The renderer's mesh may be an asset that others draw: the cloth moves a copy of its own.
    if (mesh != mSimulated.Get()) {
        if (!mSimulated) mSimulated = Mesh::Create();
        CopyMesh(*mesh, *mSimulated);
        renderer->SetMesh(mSimulated.Get());
        // Read only when a new mesh is copied. After a plain reset the renderer still shows the
        // cloth's own deformed copy, which must not become the rest shape.
        mRestLocal = mSimulated->Vertices();
    }
    mRenderer = renderer;
    const Matrix4& toWorld = Go().LocalToWorld();
    mPositions.resize(mRestLocal.size());
    for (std::size_t i = 0; i < mRestLocal.size(); ++i) mPositions[i] = Vector3(toWorld * Vector4(mRestLocal[i], 1.0f));
    // Equal current and previous positions mean that the cloth starts at rest.
    mPrevious = mPositions;
    mPinned.assign(mRestLocal.size(), false);
    for (const std::uint32_t vertex : mPinnedIndices)
        if (vertex < mPinned.size()) mPinned[vertex] = true;
    mSprings.clear();
    if (mSimulated->Topology() == MeshTopology::Triangles)
        for (const auto& [a, b] : Edges(mSimulated->Triangles()))
            mSprings.push_back({a, b, glm::length(mPositions[b] - mPositions[a])});
    return true;
}

float Cloth::RandomUnit() {
    constexpr double cRange = 4294967296.0;  // 2^32: what the generator gives
    // Maps 0 to -1 and 2147483648 to 0.
    return static_cast<float>(static_cast<double>(mRandom()) / cRange * 2.0 - 1.0);
}

void Cloth::Integrate(float seconds) {
    const Vector3 gravity = UseGravity ? Physics3D::Gravity() : Vector3(0.0f);
    // The share of its last movement that a vertex keeps: damping 0.5 over a step of 0.02 seconds
    // leaves 0.99.
    const float keep = std::clamp(1.0f - std::clamp(Damping, 0.0f, 1.0f) * seconds, 0.0f, 1.0f);
    for (std::size_t i = 0; i < mPositions.size(); ++i) {
        if (mPinned[i]) continue;
        const Vector3 random(RandomUnit(), RandomUnit(), RandomUnit());
        const Vector3 acceleration = gravity + ExternalAcceleration + random * RandomAcceleration;
        // Velocity is not stored: it is the difference between the current and previous positions.
        const Vector3 next = mPositions[i] + (mPositions[i] - mPrevious[i]) * keep + acceleration * seconds * seconds;
        mPrevious[i] = mPositions[i];
        mPositions[i] = next;
    }
}

void Cloth::HoldPins() {
    const Matrix4& toWorld = Go().LocalToWorld();
    for (std::size_t i = 0; i < mPositions.size(); ++i)
        if (mPinned[i]) mPositions[i] = mPrevious[i] = Vector3(toWorld * Vector4(mRestLocal[i], 1.0f));
}

// Each spring sees the corrections made before it, so repeated passes spread a pull through the
// cloth. Previous positions stay as they are, which turns every correction into velocity for the
// next step.
void Cloth::SolveSprings() {
    const float stiffness = std::clamp(StretchingStiffness, 0.0f, 1.0f);
    for (int pass = 0; pass < cSpringPasses; ++pass) {
        for (const Spring& spring : mSprings) {
            const float freeA = mPinned[spring.a] ? 0.0f : 1.0f;
            const float freeB = mPinned[spring.b] ? 0.0f : 1.0f;
            if (freeA + freeB == 0.0f) continue;
            const Vector3 along = mPositions[spring.b] - mPositions[spring.a];
            const float length = glm::length(along);
            // Ends that coincide give no direction to push in, and the division below would be by
            // zero.
            if (length <= 0.0f) continue;
            // With stiffness 1, a spring of rest length 1 stretched to 1.5 moves two free ends by
            // 0.25 each, or a single free end by the whole 0.5. A compressed spring gives a
            // negative factor and pushes its ends apart.
            const Vector3 correction = along * ((length - spring.length) / length * stiffness / (freeA + freeB));
            mPositions[spring.a] += correction * freeA;
            mPositions[spring.b] -= correction * freeB;
        }
    }
}

void Cloth::WriteMesh() {
    // The renderer was given another mesh since: the cloth takes that one at the next step.
    const MeshRenderer* renderer = mRenderer.Get();
    if (!renderer || renderer->GetMesh() != mSimulated.Get()) {
        Reset();
        return;
    }
    const Matrix4 toLocal = Go().WorldToLocal();
    std::vector<Vector3> local(mPositions.size());
    for (std::size_t i = 0; i < local.size(); ++i) local[i] = Vector3(toLocal * Vector4(mPositions[i], 1.0f));
    // Normals are refreshed only for a mesh that has them, and before the vertices are moved out
    // of the local array.
    if (!mSimulated->Normals().empty()) mSimulated->SetNormals(SmoothNormals(local, mSimulated->Triangles()));
    mSimulated->SetVertices(std::move(local));
}

void Cloth::Step(float seconds) {
    // Comes before the time check, so a step of zero length still takes the mesh but moves
    // nothing.
    if (mPositions.empty() && !TakeMesh()) return;
    if (seconds <= 0.0f) return;
    HoldPins();
    Integrate(seconds);
    SolveSprings();
    WriteMesh();
}

}  // namespace engine
