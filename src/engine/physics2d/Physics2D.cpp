#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/physics2d/Collider2D.h"

namespace engine {
namespace {

/// A collider's shape in the world at the moment of a query.
struct Shape {
    Collider2D* collider = nullptr;
    Vector2 center{0.0f};
    bool round = true;
    float radius = 0.0f;
    Vector2 halfSize{0.0f};
};

/// Where a moving circle first meets a shape: the distance travelled and the normal there.
struct Contact {
    float distance = 0.0f;
    Vector2 normal{0.0f};
};

// Registered colliders in the order they were added. Weak, so that a collider freed without its OnDestroy
// (its object never woke) cannot be reached.
std::vector<Weak<Collider2D>>& Registry() {
    static std::vector<Weak<Collider2D>> registry;
    return registry;
}

std::array<Physics2D::LayerMask, GameObject::cLayerCount>& Matrix() {
    static std::array<Physics2D::LayerMask, GameObject::cLayerCount> matrix = [] {
        std::array<Physics2D::LayerMask, GameObject::cLayerCount> all{};
        all.fill(Physics2D::cAllLayers);
        return all;
    }();
    return matrix;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < GameObject::cLayerCount;
}

bool InMask(const Collider2D& collider, Physics2D::LayerMask mask) {
    const int layer = collider.Layer();
    return ValidLayer(layer) && (mask & (1u << layer)) != 0;
}

std::optional<Shape> ShapeOf(Collider2D* collider) {
    Shape shape;
    shape.collider = collider;
    shape.center = collider->WorldCenter();
    if (auto* circle = Cast<CircleCollider2D>(collider)) {
        shape.radius = circle->WorldRadius();
    } else if (auto* box = Cast<BoxCollider2D>(collider)) {
        shape.round = false;
        shape.halfSize = box->WorldHalfSize();
    } else {
        return std::nullopt;
    }
    return shape;
}

/// The shapes the queries look at now: live, enabled, on an active object and in the mask. One buffer serves
/// every query, since the pathfinder makes thousands of them; no query runs inside another.
const std::vector<Shape>& Candidates(Physics2D::LayerMask mask) {
    static std::vector<Shape> shapes;
    shapes.clear();
    auto& registry = Registry();
    std::erase_if(registry, [](const Weak<Collider2D>& entry) { return !entry; });
    for (const auto& entry : registry) {
        Collider2D* collider = entry.Get();
        if (!collider->IsActiveAndEnabled() || !InMask(*collider, mask)) continue;
        if (auto shape = ShapeOf(collider)) shapes.push_back(*shape);
    }
    return shapes;
}

Vector2 ClosestOnBox(const Shape& box, Vector2 point) {
    return glm::clamp(point, box.center - box.halfSize, box.center + box.halfSize);
}

/// Squared distance between a point and a shape's outline or inside; zero inside.
float DistanceSquaredTo(const Shape& shape, Vector2 point) {
    if (shape.round) {
        const float gap = std::max(glm::length(point - shape.center) - shape.radius, 0.0f);
        return gap * gap;
    }
    const Vector2 offset = point - ClosestOnBox(shape, point);
    return glm::dot(offset, offset);
}

bool StrictlyInsideBox(const Shape& box, Vector2 point) {
    const Vector2 offset = glm::abs(point - box.center);
    return offset.x < box.halfSize.x && offset.y < box.halfSize.y;
}

/// Whether a circle of that radius (zero: a point) overlaps the shape by more than a touch.
bool Overlaps(const Shape& shape, Vector2 center, float radius) {
    if (shape.round) {
        const float reach = shape.radius + radius;
        const Vector2 offset = center - shape.center;
        return glm::dot(offset, offset) < reach * reach;
    }
    if (radius <= 0.0f) return StrictlyInsideBox(shape, center);
    return StrictlyInsideBox(shape, center) || DistanceSquaredTo(shape, center) < radius * radius;
}

/// The first distance along a unit direction at which a ray from `origin` enters a circle, strictly: a ray that
/// only grazes it does not.
std::optional<float> RayEntersCircle(Vector2 origin, Vector2 direction, Vector2 center, float radius) {
    const Vector2 offset = origin - center;
    const float b = glm::dot(offset, direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant <= 0.0f) return std::nullopt;
    const float entry = -b - std::sqrt(discriminant);
    if (entry < 0.0f) return std::nullopt;
    return entry;
}

/// The same for an axis-aligned box; the normal is that of the face it enters through. Running along a face or
/// through an edge only is no entry; a ray that starts inside enters at once.
std::optional<Contact> RayEntersBox(Vector2 origin, Vector2 direction, Vector2 center, Vector2 halfSize) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    Vector2 normal{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = center[axis] - halfSize[axis];
        const float hi = center[axis] + halfSize[axis];
        if (direction[axis] == 0.0f) {
            // Parallel to this pair of faces: it must run strictly between them.
            if (!(origin[axis] > lo && origin[axis] < hi)) return std::nullopt;
            continue;
        }
        float t0 = (lo - origin[axis]) / direction[axis];
        float t1 = (hi - origin[axis]) / direction[axis];
        float faceNormal = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            faceNormal = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            normal = Vector2(0.0f);
            normal[axis] = faceNormal;
        }
        exit = std::min(exit, t1);
    }
    // Through an edge or corner only, or wholly behind: no entry. Starting inside, it enters where it starts.
    if (!(enter < exit) || exit <= 0.0f) return std::nullopt;
    return Contact{std::max(enter, 0.0f), normal};
}

/// Where a circle moving from `origin` first meets a shape that it does not start in.
std::optional<Contact> SweepAgainst(const Shape& shape, Vector2 origin, Vector2 direction, float radius) {
    if (shape.round) {
        const auto entry = RayEntersCircle(origin, direction, shape.center, shape.radius + radius);
        if (!entry) return std::nullopt;
        return Contact{*entry, SafeNormalize(origin + direction * *entry - shape.center)};
    }
    // Against a box, the circle's centre meets the box grown by the radius with rounded corners.
    const auto slab = RayEntersBox(origin, direction, shape.center, shape.halfSize + Vector2(radius));
    if (!slab) return std::nullopt;
    if (radius <= 0.0f) return slab;
    const Vector2 at = origin + direction * slab->distance;
    const Vector2 outside = glm::abs(at - shape.center) - shape.halfSize;
    if (outside.x <= 0.0f || outside.y <= 0.0f) return slab;
    // In a corner's square: it meets the rounded corner, or nothing.
    const Vector2 corner = shape.center + glm::sign(at - shape.center) * shape.halfSize;
    const auto entry = RayEntersCircle(origin, direction, corner, radius);
    if (!entry) return std::nullopt;
    return Contact{*entry, SafeNormalize(origin + direction * *entry - corner)};
}

RaycastHit2D StartedInside(const Shape& shape, Vector2 origin, Vector2 direction) {
    RaycastHit2D hit;
    hit.collider = shape.collider;
    hit.point = origin;
    hit.centroid = origin;
    hit.normal = -direction;
    return hit;
}

void SortNearestFirst(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
}

template <class T>
int CopyOut(const std::vector<T>& found, std::span<T> results) {
    const std::size_t count = std::min(found.size(), results.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

}  // namespace

bool RaycastHit2D::IsTrigger() const {
    return collider && collider->IsTrigger();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
    Collider2D* found = nullptr;
    OverlapPointAll(point, std::span<Collider2D*>(&found, 1), mask);
    return found;
}

int Physics2D::OverlapPointAll(Vector2 point, std::span<Collider2D*> results, LayerMask mask) {
    std::vector<Collider2D*> found;
    for (const Shape& shape : Candidates(mask))
        if (Overlaps(shape, point, 0.0f)) found.push_back(shape.collider);
    return CopyOut(found, results);
}

int Physics2D::OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results, LayerMask mask) {
    struct Near {
        Collider2D* collider;
        float distanceSquared;
    };
    std::vector<Near> near;
    for (const Shape& shape : Candidates(mask))
        if (Overlaps(shape, center, radius)) near.push_back({shape.collider, DistanceSquaredTo(shape, center)});
    std::stable_sort(near.begin(), near.end(),
                     [](const Near& a, const Near& b) { return a.distanceSquared < b.distanceSquared; });
    std::vector<Collider2D*> found;
    found.reserve(near.size());
    for (const Near& entry : near) found.push_back(entry.collider);
    return CopyOut(found, results);
}

void Physics2D::CastInto(Vector2 origin, float radius, Vector2 direction, float distance,
                         std::vector<RaycastHit2D>& hits, LayerMask mask) {
    radius = std::max(radius, 0.0f);
    const Vector2 unit = SafeNormalize(direction);
    const bool moves = unit != Vector2(0.0f) && distance > 0.0f;
    for (const Shape& shape : Candidates(mask)) {
        if (Overlaps(shape, origin, radius)) {
            hits.push_back(StartedInside(shape, origin, unit));
            continue;
        }
        if (!moves) continue;
        const auto contact = SweepAgainst(shape, origin, unit, radius);
        // Meeting exactly at the end of the cast is only a touch.
        if (!contact || !(contact->distance < distance)) continue;
        RaycastHit2D hit;
        hit.collider = shape.collider;
        hit.distance = contact->distance;
        hit.fraction = std::isinf(distance) ? 0.0f : contact->distance / distance;
        hit.centroid = origin + unit * contact->distance;
        hit.normal = contact->normal;
        hit.point = hit.centroid - contact->normal * radius;
        hits.push_back(hit);
    }
    SortNearestFirst(hits);
}

int Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                          std::span<RaycastHit2D> results, LayerMask mask) {
    std::vector<RaycastHit2D> hits;
    CastInto(origin, radius, direction, distance, hits, mask);
    return CopyOut(hits, results);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    RaycastHit2D nearest;
    RaycastAll(origin, direction, distance, std::span<RaycastHit2D>(&nearest, 1), mask);
    return nearest;
}

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> results,
                          LayerMask mask) {
    std::vector<RaycastHit2D> hits;
    CastInto(origin, 0.0f, direction, distance, hits, mask);
    return CopyOut(hits, results);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    auto& matrix = Matrix();
    const LayerMask bitA = 1u << layerA;
    const LayerMask bitB = 1u << layerB;
    if (ignore) {
        matrix[layerA] &= ~bitB;
        matrix[layerB] &= ~bitA;
    } else {
        matrix[layerA] |= bitB;
        matrix[layerB] |= bitA;
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (Matrix()[layerA] & (1u << layerB)) == 0;
}

Physics2D::LayerMask Physics2D::CollisionMask(int layer) {
    return ValidLayer(layer) ? Matrix()[layer] : 0u;
}

void Physics2D::Add(Collider2D* collider) {
    if (!collider) return;
    auto& registry = Registry();
    for (const auto& entry : registry)
        if (entry.Get() == collider) return;
    registry.emplace_back(collider);
}

void Physics2D::Remove(Collider2D* collider) {
    std::erase_if(Registry(), [collider](const Weak<Collider2D>& entry) { return !entry || entry.Get() == collider; });
}

std::size_t Physics2D::ActiveColliderCount() {
    return Candidates(cAllLayers).size();
}

void Physics2D::ResetSettings() {
    Matrix().fill(cAllLayers);
    Registry().clear();
}

}  // namespace engine
