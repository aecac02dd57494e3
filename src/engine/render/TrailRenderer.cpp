/*
 * Draws a fading ribbon behind a moving object. LateUpdate keeps mPoints, newest first, by ageing
 * the points, dropping expired ones and adding the current position after enough movement.
 * AddDraws joins each pair of neighbours with a quad whose width and colour follow the points'
 * ages. The factory fills the settings from scene fields.
 */
#include "engine/render/TrailRenderer.h"

#include <vector>

#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace engine {

void TrailRenderer::RegisterFactory() {
    ComponentFactories::Add("TrailRenderer", [](const ComponentFields& fields) -> Ref<Component> {
        auto trail = Make<TrailRenderer>();
        // Passing the current value as the fallback keeps the class's own default for a field that
        // the scene leaves out.
        trail->Time = fields.Float("time", trail->Time);
        trail->StartWidth = fields.Float("startWidth", trail->StartWidth);
        trail->EndWidth = fields.Float("endWidth", trail->EndWidth);
        trail->StartColor = fields.Colour("startColor", trail->StartColor);
        trail->EndColor = fields.Colour("endColor", trail->EndColor);
        trail->MinVertexDistance = fields.Float("minVertexDistance", trail->MinVertexDistance);
        trail->Emitting = fields.Bool("emitting", trail->Emitting);
        return trail;
    });
}

void TrailRenderer::Awake() {
    static constexpr std::string_view cDefaultShader = "Engine/Sprite";
    // A material set before Awake is kept.
    if (!GetMaterial()) SetMaterial(Material::Shared(cDefaultShader));
}

void TrailRenderer::LateUpdate() {
    // Qualified because the member Time hides the engine's class of that name here.
    const float delta = engine::Time::DeltaTime();
    for (Point& point : mPoints) point.age += delta;
    while (!mPoints.empty() && mPoints.back().age >= Time) mPoints.pop_back();
    // Comes after the ageing, so a trail that stops emitting still fades out instead of freezing.
    if (!Emitting) return;
    const Vector3 here = Go().Position();
    // Measured from the newest stored point, not the last frame, so slow movement adds up: with a
    // minimum of 0.1 and steps of 0.04 along a line, each third frame adds a point.
    const bool moved = mPoints.empty() || glm::distance(here, mPoints.front().position) >= MinVertexDistance;
    if (moved) mPoints.push_front({here, 0.0f});
}

void TrailRenderer::AddDraws(DrawList& list) {
    if (mPoints.size() < 2) return;
    std::vector<Vertex> vertices;
    vertices.reserve((mPoints.size() - 1) * 4);
    auto edge = [this](std::size_t i, Vector2 across, Vertex& left, Vertex& right) {
        // Life runs from 0 when new to 1 when expired; a Time of 0 counts as expired and avoids
        // the division.
        const float life = Time > 0.0f ? std::clamp(mPoints[i].age / Time, 0.0f, 1.0f) : 1.0f;
        // With widths 1 to 0, a Time of 2 and an age of 0.5, life is 0.25, the width 0.75 and half
        // of it 0.375.
        const float half = (StartWidth + (EndWidth - StartWidth) * life) * 0.5f;
        left.position = mPoints[i].position + Vector3(across * half, 0.0f);
        right.position = mPoints[i].position - Vector3(across * half, 0.0f);
        left.color = right.color = Color::Lerp(StartColor, EndColor, life);
        left.uv0 = {life, 1.0f};
        right.uv0 = {life, 0.0f};
    };
    for (std::size_t i = 0; i + 1 < mPoints.size(); ++i) {
        const Vector2 along = Vector2(mPoints[i + 1].position - mPoints[i].position);
        const float length = glm::length(along);
        // Points that differ in z alone have no direction in the plane, and dividing by their
        // length would fail.
        if (length <= 0.0f) continue;
        // The direction turned a quarter to the left, at length 1: (3, 4) gives (-0.8, 0.6).
        const Vector2 across(-along.y / length, along.x / length);
        Vertex quad[4];
        // Filled so that 0 to 3 run around the quad: right and left edges of the newer point are 0
        // and 3, those of the older 1 and 2.
        edge(i, across, quad[3], quad[0]);
        edge(i + 1, across, quad[2], quad[1]);
        vertices.insert(vertices.end(), quad, quad + 4);
    }
    if (vertices.empty()) return;
    // The whole trail sorts by the object's present position, however far back its points lie.
    list.AddQuads(GetMaterial(), GetMaterial() ? GetMaterial()->MainTexture() : nullptr, vertices.data(),
                  static_cast<std::uint32_t>(vertices.size()), Go().Position(), SortingLayer(), SortingOrder());
}

}  // namespace engine
