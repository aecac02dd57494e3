/*
 * Keeps a list of points and builds a strip mesh from it, two vertices to a point. The points are
 * either set by a caller or laid by Update as the object moves. Changes to the points only raise
 * mMeshDirty, and UpdateMesh then rebuilds the whole mesh once in the next Update. While the line
 * emits, the last entry is the moving head and the one before it the last laid point; ageing,
 * emitting and trimming all rely on that order. Nothing is drawn until Start has made the mesh.
 */
#include "anim/fx/FLineRendererNoBillboard.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "anim/fx/FFxFields.h"
#include "core/FLog.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "math/FMath.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr const char* cManualWhileEmitting = "Don't manually set segments if emitting by distance";
constexpr int cPathPoints = 5;
constexpr int cPathSteps = cPathPoints - 1;
constexpr double cPathEndHeight = 0.01;
constexpr double cPathPeakHeight = 0.4;
// The shoulders stand at 0.4 * 0.75 = 0.3. A parabola has three quarters of its peak height a
// quarter of the way along, so five points suggest a smooth arc.
constexpr double cPathShoulder = 0.75;
/// A hairpin's mitre would grow without end: its width is held to ten times the line's.
constexpr float cMinMitreCosine = 0.1f;

Color Multiply(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

}  // namespace

void FLineRendererNoBillboard::RegisterFactory() {
    engine::ComponentFactories::Add(
        "FLineRendererNoBillboard", [](const engine::ComponentFields& fields) -> engine::Ref<engine::Component> {
            auto line = engine::Make<FLineRendererNoBillboard>();
            line->Material = FFxFields::MaterialOf(fields, "Material");
            // Without the field both gradients stay unset, which UpdateMesh takes as white.
            if (fields.Has("Color")) line->SetSimpleColor(fields.Colour("Color", Color::White()));
            line->Width = fields.Float("Width", line->Width);
            line->Lifetime = fields.Float("Lifetime", line->Lifetime);
            line->EmitDistance = fields.Float("EmitDistance", line->EmitDistance);
            line->MaxLength = fields.Float("MaxLength", line->MaxLength);
            line->TextureScrollSpeed = fields.Float("TextureScrollSpeed", line->TextureScrollSpeed);
            line->TextureScrollReverse = fields.Bool("TextureScrollReverse", line->TextureScrollReverse);
            line->TextureScale = fields.Float("TextureScale", line->TextureScale);
            line->UpVector = fields.Vector("UpVector", line->UpVector);
            line->SimulationSpace =
                fields.Int("SimulationSpace", 0) == 1 ? SimulationSpaceTypes::Local : SimulationSpaceTypes::World;
            return line;
        });
}

// The emitting steps run only when this holds, which also keeps their divisions by EmitDistance
// away from zero.
bool FLineRendererNoBillboard::IsEmitting() const {
    return EmitDistance > math::FMath::Epsilon;
}

bool FLineRendererNoBillboard::IsAgeing() const {
    return Lifetime > math::FMath::Epsilon;
}

bool FLineRendererNoBillboard::IsTrimming() const {
    return MaxLength > math::FMath::Epsilon;
}

// Ageing alone is enough to refuse, since it removes points by itself and would upset a caller's
// indices.
bool FLineRendererNoBillboard::RefuseManualSegments() const {
    if (!IsEmitting() && !IsAgeing()) return false;
    core::FLog::KilnError(cManualWhileEmitting);
    return true;
}

// A negative count empties the list. Growing it adds points at the origin without age, and
// shrinking it keeps the first ones.
void FLineRendererNoBillboard::SetSegmentCount(int count) {
    if (RefuseManualSegments()) return;
    mSegments.resize(static_cast<std::size_t>(std::max(count, 0)));
    mMeshDirty = true;
}

// An index outside the present count is ignored, so SetSegmentCount has to come first.
void FLineRendererNoBillboard::SetSegment(int index, Vector3 position) {
    if (RefuseManualSegments()) return;
    if (index < 0 || index >= static_cast<int>(mSegments.size())) return;
    mSegments[static_cast<std::size_t>(index)].Position = position;
    mMeshDirty = true;
}

void FLineRendererNoBillboard::SetPath(const math::FixVector3& startPosition, const math::FixVector3& endPosition) {
    // Checked here as well as in the calls below, so that a refused path leaves the texture
    // settings alone too.
    if (RefuseManualSegments()) return;
    SetSegmentCount(cPathPoints);
    const math::FixVector3 d = endPosition - startPosition;
    const math::Fix64 heights[cPathPoints] = {
        math::Fix64::Make(cPathEndHeight), math::Fix64::Make(cPathPeakHeight) * math::Fix64::Make(cPathShoulder),
        math::Fix64::Make(cPathPeakHeight), math::Fix64::Make(cPathPeakHeight) * math::Fix64::Make(cPathShoulder),
        math::Fix64::Make(cPathEndHeight)};
    for (int i = 0; i < cPathPoints; ++i) {
        math::FixVector3 point = startPosition + d * math::Fix64(i) / cPathSteps;
        // The height replaces whatever the two positions had, so the arc is measured from zero and
        // not from its ends. A path from x = 0 to x = 8 gets points at 0, 2, 4, 6 and 8 with
        // heights 0.01, 0.3, 0.4, 0.3 and 0.01.
        point.y = heights[i];
        SetSegment(i, Vector3(static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z)));
    }
    // The texture coordinate grows by TextureScale over an untrimmed line, so using the distance
    // gives one repeat per unit: a long path repeats the texture instead of stretching it.
    TextureScale = static_cast<float>(d.magnitude());
    TextureScrollSpeed = 1.0f;
    TextureScrollReverse = true;
}

void FLineRendererNoBillboard::SetSimpleColor(Color color) {
    engine::Gradient gradient;
    gradient.SetKeys({{color, 0.0f}, {color, 1.0f}}, {{color.a, 0.0f}, {color.a, 1.0f}});
    ColorOverTime = gradient;
    ColorOverLength = gradient;
}

// The age tested is that of the last laid point, because the head behind it carries none. Fewer
// than two points make no ribbon and count as done.
bool FLineRendererNoBillboard::IsDone() const {
    if (mSegments.size() < 2) return true;
    return Lifetime < GetCurrentTime() - mSegments[mSegments.size() - 2].StartTime;
}

void FLineRendererNoBillboard::Start() {
    auto* renderer = Go().GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = Go().AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(Material.Get());
    mMesh = engine::Mesh::Create();
    renderer->SetMesh(mMesh.Get());
    mStartTime = 0.0f;
    // Points set by a caller before Start are kept; only an emitting line begins afresh.
    if (IsEmitting()) LayInitialSegments();
    mMeshDirty = true;
}

void FLineRendererNoBillboard::OnDestroy() {
    // The renderer may have been given another mesh since Start, and that one must stay.
    if (auto* renderer = Go().GetComponent<engine::MeshRenderer>(); renderer && renderer->GetMesh() == mMesh.Get())
        renderer->SetMesh(nullptr);
    mMesh = nullptr;
}

// Points are stored in the space chosen here, so changing SimulationSpace while a trail exists
// would mix two spaces in one list.
Vector3 FLineRendererNoBillboard::CurrentPosition() const {
    return SimulationSpace == SimulationSpaceTypes::Local ? Go().LocalPosition() : Go().Position();
}

// Lays one point at time 0 and the head on top of it, the two entries that the other steps need as
// a minimum.
void FLineRendererNoBillboard::LayInitialSegments() {
    mSegments.clear();
    mSegments.push_back({CurrentPosition(), 0.0f});
    mSegments.push_back({CurrentPosition(), -1.0f});
    mOldestSegmentOffset = 0;
    mMeshDirty = true;
}

void FLineRendererNoBillboard::Update() {
    if (!mMesh) return;
    if (IsEmitting()) {
        UpdateSegments();
        mMeshDirty = true;
    }
    // Age and scrolling change colours, widths and texture coordinates even when no point moves.
    // Only a positive speed counts; TextureScrollReverse gives the direction.
    if (IsAgeing() || TextureScrollSpeed > math::FMath::Epsilon) mMeshDirty = true;
    UpdateMesh();
}

void FLineRendererNoBillboard::UpdateSegments() {
    // Covers a line whose EmitDistance was set after Start.
    if (mSegments.empty()) LayInitialSegments();
    if (mSegments.size() < 2) return;
    if (IsAgeing()) AgeSegments();
    // The head has to move before EmitSegments, which measures from the last laid point to it.
    // Trimming comes last so that it also counts the points just laid.
    mSegments.back().Position = CurrentPosition();
    EmitSegments();
    if (IsTrimming()) TrimSegments();
}

// Runs from the back so that an erased entry shifts only those already checked. With two entries
// the loop does not run at all.
void FLineRendererNoBillboard::AgeSegments() {
    // Never the last laid point nor the head.
    for (int i = static_cast<int>(mSegments.size()) - 3; i >= 0; --i) {
        if (!(Lifetime < GetCurrentTime() - mSegments[static_cast<std::size_t>(i)].StartTime)) continue;
        mSegments.erase(mSegments.begin() + i);
        ++mOldestSegmentOffset;
        mMeshDirty = true;
    }
}

void FLineRendererNoBillboard::EmitSegments() {
    // A copy, because the insertions below may move the vector's storage.
    const FLineRendererSegment last = mSegments[mSegments.size() - 2];
    const Vector3 d = mSegments.back().Position - last.Position;
    // With EmitDistance 0.5 and the head 1.7 away, three points are laid at 0.5, 1.0 and 1.5. The
    // remaining 0.2 counts towards a later frame.
    const int count = static_cast<int>(std::floor(glm::length(d) / EmitDistance));
    if (count <= 0) return;
    const Vector3 direction = engine::SafeNormalize(d);
    const float now = GetCurrentTime();
    for (int i = 1; i <= count; ++i) {
        // Start times are spread evenly from the last point's to now, so points laid in one frame
        // do not all share an age.
        const float fraction = static_cast<float>(i) / static_cast<float>(count);
        const FLineRendererSegment laid{last.Position + direction * EmitDistance * static_cast<float>(i),
                                        last.StartTime + (now - last.StartTime) * fraction};
        // Inserting before the last entry keeps the head at the end.
        mSegments.insert(mSegments.end() - 1, laid);
    }
    mMeshDirty = true;
}

void FLineRendererNoBillboard::TrimSegments() {
    // A MaxLength of 3 at EmitDistance 0.5 makes six spans, so seven laid points and the head are
    // kept: eight entries.
    const auto keep = static_cast<std::size_t>(std::ceil(MaxLength / EmitDistance)) + 2;
    if (mSegments.size() <= keep) return;
    const std::size_t dropped = mSegments.size() - keep;
    mSegments.erase(mSegments.begin(), mSegments.begin() + static_cast<std::ptrdiff_t>(dropped));
    mOldestSegmentOffset += static_cast<int>(dropped);
    mMeshDirty = true;
}

// Needs at least two points, which UpdateMesh checks first. An end point uses its only neighbour;
// an inner one uses the mean of both directions and is lengthened so that the ribbon keeps its
// width round the corner. At a right angle the cosine is about 0.707 and the side grows to about
// 1.41.
Vector3 FLineRendererNoBillboard::SideDirection(std::size_t j) const {
    const std::size_t last = mSegments.size() - 1;
    const Vector3 p = mSegments[j].Position;
    if (j == 0) return engine::SafeNormalize(glm::cross(engine::SafeNormalize(mSegments[1].Position - p), UpVector));
    if (j == last)
        return engine::SafeNormalize(glm::cross(engine::SafeNormalize(p - mSegments[j - 1].Position), UpVector));
    const Vector3 a = engine::SafeNormalize(mSegments[j + 1].Position - p);
    const Vector3 b = engine::SafeNormalize(p - mSegments[j - 1].Position);
    const Vector3 m = engine::SafeNormalize(a + b);
    return engine::SafeNormalize(glm::cross(m, UpVector)) / std::max(glm::dot(a, m), cMinMitreCosine);
}

// A point without age reads the start of the curves. The clamp matters for the last laid point,
// which AgeSegments spares however old it is.
float FLineRendererNoBillboard::NormalisedAge(const FLineRendererSegment& segment) const {
    if (!IsAgeing() || segment.StartTime < 0.0f) return 0.0f;
    return std::clamp((GetCurrentTime() - segment.StartTime) / Lifetime, 0.0f, 1.0f);
}

void FLineRendererNoBillboard::UpdateMesh() {
    if (!mMesh || !mMeshDirty) return;
    // Lowered before the early return, so a line too short to draw clears its mesh once and not on
    // each frame.
    mMeshDirty = false;
    const std::size_t count = mSegments.size();
    if (count < 2) {
        mMesh->Clear();
        return;
    }
    // A trimmed trail uses a fixed number of spans, so its texture does not squeeze together as
    // the trail grows. Otherwise the whole line shares TextureScale: five points make four spans.
    const float spans = IsTrimming() ? std::ceil(MaxLength / EmitDistance) + 2.0f : static_cast<float>(count - 1);
    const float step = TextureScale / spans;
    const float scroll = TextureScrollSpeed * (GetCurrentTime() - mStartTime);
    // Counting dropped points keeps the texture in place on the rest. With three dropped, the
    // point at index 2 sits five steps along; after one more drop it has index 1 and offset 4,
    // still five steps.
    const float base = step * static_cast<float>(mOldestSegmentOffset) + (TextureScrollReverse ? -scroll : scroll);

    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<Vector2> uv2s;
    std::vector<std::uint32_t> indices;
    vertices.reserve(count * 2);
    colors.reserve(count * 2);
    uvs.reserve(count * 2);
    uv2s.reserve(count * 2);
    indices.reserve((count - 1) * 6);
    for (std::size_t j = 0; j < count; ++j) {
        const float age = NormalisedAge(mSegments[j]);
        const float w = WidthScaleOverTime.Evaluate(age) * Width;
        const Vector3 offset = SideDirection(j) * w * 0.5f;
        const Color overTime = ColorOverTime ? ColorOverTime->Evaluate(age) : Color::White();
        const float along = static_cast<float>(j) / static_cast<float>(count - 1);
        // The gradients multiply: an alpha of 0.5 by age and 0.5 by position gives 0.25.
        const Color color = Multiply(overTime, ColorOverLength ? ColorOverLength->Evaluate(along) : Color::White());
        Vector3 upper = mSegments[j].Position + offset;
        Vector3 lower = mSegments[j].Position - offset;
        // Mesh vertices are relative to the object, so world points are converted back; otherwise
        // the laid trail would move along with it.
        if (SimulationSpace == SimulationSpaceTypes::World) {
            upper = Go().InverseTransformPoint(upper);
            lower = Go().InverseTransformPoint(lower);
        }
        const float v = base + step * static_cast<float>(j);
        // Point j owns vertices 2j and 2j + 1, the numbering the indices below rely on.
        vertices.insert(vertices.end(), {upper, lower});
        colors.insert(colors.end(), {color, color});
        uvs.insert(uvs.end(), {Vector2(0.0f, v), Vector2(1.0f, v)});
        // The second set holds the signed distance from the middle line and the full width: for a
        // width of 2, -1 and 1 beside 2.
        uv2s.insert(uv2s.end(), {Vector2(-0.5f * w, w), Vector2(0.5f * w, w)});
        if (j + 1 < count) {
            const auto a = static_cast<std::uint32_t>(2 * j);
            // Two triangles per span with the same winding. The last point starts no span.
            indices.insert(indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
    }
    mMesh->Clear();
    mMesh->SetVertices(std::move(vertices));
    mMesh->SetColors(std::move(colors));
    mMesh->SetUV(0, std::move(uvs));
    mMesh->SetUV(1, std::move(uv2s));
    mMesh->SetTriangles(std::move(indices));
    mMesh->RecalculateBounds();
}

}  // namespace game
