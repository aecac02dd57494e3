/*
 * Registers a collider with Physics2D from waking to destruction, and derives its world centre and
 * size from its owner's transform on every call, caching nothing.
 */
#include "engine/physics2d/Collider2D.h"

#include <cmath>

#include "engine/physics2d/Physics2D.h"

namespace engine {

void Collider2D::Awake() {
    Physics2D::Add(this);
}

void Collider2D::OnDestroy() {
    Physics2D::Remove(this);
}

Vector2 Collider2D::WorldCenter() const {
    const GameObject* owner = Owner();
    if (!owner) return mOffset;
    const Vector3 center = owner->TransformPoint(Vector3(mOffset, 0.0f));
    return {center.x, center.y};
}

Vector2 Collider2D::PlaneScale() const {
    const GameObject* owner = Owner();
    if (!owner) return Vector2(1.0f);
    const Vector3 scale = owner->LossyScale();
    // A mirrored object has a negative scale; its absolute value keeps radii and half sizes from
    // turning negative.
    return {std::fabs(scale.x), std::fabs(scale.y)};
}

float CircleCollider2D::WorldRadius() const {
    const Vector2 scale = PlaneScale();
    return mRadius * std::max(scale.x, scale.y);
}

Vector2 BoxCollider2D::WorldHalfSize() const {
    return mSize * 0.5f * PlaneScale();
}

}  // namespace engine
