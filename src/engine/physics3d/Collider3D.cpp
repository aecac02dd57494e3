/*
 * Computes the world boxes and volumes of sphere, box and mesh colliders and keeps the physics
 * world told of their changes. The factories build a collider from content fields through the same
 * setters that code uses. Enabling adds the collider to Physics3D and disabling takes it out; in
 * between, a changed setting goes through ShapeChanged, which asks for a rebuild rather than
 * altering the live shape. During that rebuild Physics3D asks AttachedRigidbody which body a
 * collider belongs to.
 */
#include "engine/physics3d/Collider3D.h"

#include <cmath>

#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentFactories.h"

namespace engine {
namespace {

constexpr float cPi = 3.14159265358979323846f;

}  // namespace

void Collider3D::RegisterFactories() {
    ComponentFactories::Add("SphereCollider3D", [](const ComponentFields& fields) -> Ref<Component> {
        auto sphere = Make<SphereCollider3D>();
        sphere->SetRadius(fields.Float("radius", 0.5f));
        sphere->SetCenter(fields.Vector("center", Vector3(0.0f)));
        sphere->SetIsTrigger(fields.Bool("isTrigger", false));
        return sphere;
    });
    ComponentFactories::Add("BoxCollider3D", [](const ComponentFields& fields) -> Ref<Component> {
        auto box = Make<BoxCollider3D>();
        box->SetSize(fields.Vector("size", Vector3(1.0f)));
        box->SetCenter(fields.Vector("center", Vector3(0.0f)));
        box->SetIsTrigger(fields.Bool("isTrigger", false));
        return box;
    });
    ComponentFactories::Add("MeshCollider3D", [](const ComponentFields& fields) -> Ref<Component> {
        auto mesh = Make<MeshCollider3D>();
        mesh->SetCenter(fields.Vector("center", Vector3(0.0f)));
        mesh->SetIsTrigger(fields.Bool("isTrigger", false));
        return mesh;
    });
}

void Collider3D::SetCenter(Vector3 center) {
    mCenter = center;
    ShapeChanged();
}

void Collider3D::SetIsTrigger(bool trigger) {
    if (mTrigger == trigger) return;
    mTrigger = trigger;
    ShapeChanged();
}

void Collider3D::ShapeChanged() {
    // A disabled collider is not in the world, and its current values are read when it joins.
    if (IsActiveAndEnabled()) Physics3D::ShapeChanged(this);
}

void Collider3D::OnEnable() {
    Physics3D::Add(this);
}

void Collider3D::OnDisable() {
    Physics3D::Remove(this);
}

Rigidbody3D* Collider3D::AttachedRigidbody() const {
    // The search starts at the collider's own object and passes over disabled bodies, so an
    // enabled one further up can still claim the collider.
    for (GameObject* at = Owner(); at; at = at->Parent())
        for (auto* body : at->GetComponents<Rigidbody3D>())
            if (body->IsActiveAndEnabled()) return body;
    return nullptr;
}

Vector3 Collider3D::WorldCenter() const {
    return Owner() ? Owner()->TransformPoint(mCenter) : mCenter;
}

float Collider3D::MaxScale() const {
    const Vector3 scale = AbsScale();
    // A ball must stay round, so one factor serves all axes: radius 0.5 under scale (1, 2, 3)
    // gives 1.5.
    return std::max({scale.x, scale.y, scale.z});
}

Vector3 Collider3D::AbsScale() const {
    return Owner() ? glm::abs(Owner()->LossyScale()) : Vector3(1.0f);
}

void SphereCollider3D::SetRadius(float radius) {
    // A NaN fails this comparison too and becomes 0, as a negative radius does.
    mRadius = radius > 0.0f ? radius : 0.0f;
    ShapeChanged();
}

Bounds3D SphereCollider3D::Bounds() const {
    const Vector3 center = WorldCenter();
    const Vector3 reach(WorldRadius());
    return {center - reach, center + reach};
}

float SphereCollider3D::Volume() const {
    const float radius = WorldRadius();
    return 4.0f / 3.0f * cPi * radius * radius * radius;
}

void BoxCollider3D::SetSize(Vector3 size) {
    mSize = glm::max(size, Vector3(0.0f));
    ShapeChanged();
}

Bounds3D BoxCollider3D::Bounds() const {
    const Vector3 center = WorldCenter();
    const Vector3 half = WorldHalfSize();
    const glm::mat3 turn = glm::mat3_cast(Owner() ? Owner()->Rotation() : Quaternion(1, 0, 0, 0));
    // Each world axis reaches as far as the turned box's corners along it.
    Vector3 reach(0.0f);
    // Each column is one of the box's own axes seen in the world. Half sizes (1, 1, 1) turned 45
    // degrees about z reach 0.707 + 0.707 = 1.414 along x and y, and 1 along z.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turn[axis]) * half[axis];
    return {center - reach, center + reach};
}

float BoxCollider3D::Volume() const {
    const Vector3 full = WorldHalfSize() * 2.0f;
    return full.x * full.y * full.z;
}

void MeshCollider3D::OnEnable() {
    // This comes before the base call so that the collider joins with its mesh; one set earlier is
    // kept.
    if (!mMesh && Owner())
        if (auto* renderer = Owner()->GetComponent<MeshRenderer>()) mMesh = renderer->GetMesh();
    Collider3D::OnEnable();
}

void MeshCollider3D::SetSharedMesh(Mesh* mesh) {
    mMesh = mesh;
    ShapeChanged();
}

Bounds3D MeshCollider3D::Bounds() const {
    if (!mMesh || mMesh->Vertices().empty() || !Owner()) {
        const Vector3 center = WorldCenter();
        return {center, center};
    }
    bool first = true;
    Bounds3D bounds;
    for (const Vector3& vertex : mMesh->Vertices()) {
        const Vector3 world = Owner()->TransformPoint(vertex + Center());
        if (first) {
            // Starting from the default bounds instead would stretch the box to the world's
            // origin.
            bounds = {world, world};
            first = false;
        } else {
            bounds.Encapsulate({world, world});
        }
    }
    return bounds;
}

float MeshCollider3D::Volume() const {
    if (!mMesh || mMesh->Vertices().empty()) return 0.0f;
    Vector3 low = mMesh->Vertices().front();
    Vector3 high = low;
    for (const Vector3& vertex : mMesh->Vertices()) {
        low = glm::min(low, vertex);
        high = glm::max(high, vertex);
    }
    // Measured before turning, so rotation does not change it; a flat mesh has volume 0.
    const Vector3 full = (high - low) * AbsScale();
    return full.x * full.y * full.z;
}

}  // namespace engine
