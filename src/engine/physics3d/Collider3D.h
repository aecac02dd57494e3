#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Rigidbody3D;

/// An axis-aligned box in the world.
struct Bounds3D {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 ClosestPoint(Vector3 point) const { return glm::clamp(point, min, max); }
    void Encapsulate(const Bounds3D& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
};

/// A solid shape of a scene object in the 3D world. It belongs to the nearest rigid body on its object or above
/// it, and is part of the fixed scenery when there is none. It counts while it is enabled and its object active;
/// its size and its object's scale are read when it joins the world or its size changes. A trigger is a shape
/// that only senses: queries find it and its touches are reported, but it never pushes or is pushed.
class Collider3D : public Component {
public:
    /// The shape's centre in its object's own space.
    Vector3 Center() const { return mCenter; }
    void SetCenter(Vector3 center);
    int Layer() const { return Owner() ? Owner()->Layer() : 0; }
    bool IsTrigger() const { return mTrigger; }
    void SetIsTrigger(bool trigger);

    Rigidbody3D* AttachedRigidbody() const;
    /// The world box around the shape where its object is now.
    virtual Bounds3D Bounds() const = 0;
    /// The shape's volume with its object's scale, which weights the body's centre of mass.
    virtual float Volume() const = 0;
    Vector3 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Lets templates name the collider kinds.
    static void RegisterFactories();

protected:
    Collider3D() = default;
    void ShapeChanged();
    /// The largest of the object's three scales, and each of them, taken as sizes.
    float MaxScale() const;
    Vector3 AbsScale() const;

private:
    friend class Physics3D;

    Vector3 mCenter{0.0f};
    bool mTrigger = false;
    /// Colliders this one passes through.
    std::vector<Weak<Collider3D>> mIgnored;
};

/// A ball. Its radius grows with the largest of its object's scales.
class SphereCollider3D final : public Collider3D {
public:
    float Radius() const { return mRadius; }
    void SetRadius(float radius);
    float WorldRadius() const { return mRadius * MaxScale(); }
    Bounds3D Bounds() const override;
    float Volume() const override;

private:
    friend class GameObject;
    template <class T, class... A>
    friend auto Make(A&&... args);
    SphereCollider3D() = default;

    float mRadius = 0.5f;
};

/// A box that turns with its object and is scaled with it.
class BoxCollider3D final : public Collider3D {
public:
    Vector3 Size() const { return mSize; }
    void SetSize(Vector3 size);
    Vector3 WorldHalfSize() const { return mSize * 0.5f * AbsScale(); }
    Bounds3D Bounds() const override;
    float Volume() const override;

private:
    friend class GameObject;
    template <class T, class... A>
    friend auto Make(A&&... args);
    BoxCollider3D() = default;

    Vector3 mSize{1.0f};
};

/// A surface of triangles taken from a mesh, turned and scaled with its object. The triangles are read when the
/// collider joins the world or its mesh is set again, so a mesh whose shape changes is reread by setting it anew.
/// Without a mesh, or with one of no whole triangle, it is in the world but nothing meets it. One without a mesh
/// when it joins the world takes the mesh of a mesh renderer on its object.
class MeshCollider3D final : public Collider3D {
public:
    void OnEnable() override;
    Mesh* SharedMesh() const { return mMesh.Get(); }
    void SetSharedMesh(Mesh* mesh);
    Bounds3D Bounds() const override;
    /// The volume of the mesh's box, which is all a surface of triangles gives to weight a centre of mass.
    float Volume() const override;

private:
    friend class GameObject;
    template <class T, class... A>
    friend auto Make(A&&... args);
    MeshCollider3D() = default;

    Ref<Mesh> mMesh;
};

}  // namespace engine
