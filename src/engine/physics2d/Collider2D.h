#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

/// A shape of a scene object that the 2D queries find: solid, or a trigger that queries report with its flag set.
/// It lies in the world's x-y plane at its object's position plus its offset, on its object's layer, and counts
/// only while it is enabled and its object active. Moving the object moves it at once.
class Collider2D : public Component {
public:
    bool IsTrigger() const { return mTrigger; }
    void SetTrigger(bool trigger) { mTrigger = trigger; }
    /// Offset from the object's origin, in the object's own space.
    Vector2 Offset() const { return mOffset; }
    void SetOffset(Vector2 offset) { mOffset = offset; }
    int Layer() const { return Owner() ? Owner()->Layer() : 0; }

    /// Where the shape's centre is in the world now.
    Vector2 WorldCenter() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    /// The object's scale in the plane, each axis taken as its size.
    Vector2 PlaneScale() const;

private:
    bool mTrigger = false;
    Vector2 mOffset{0.0f};
};

/// A round shape. Its radius grows with the larger of its object's two plane scales.
class CircleCollider2D final : public Collider2D {
public:
    float Radius() const { return mRadius; }
    void SetRadius(float radius) { mRadius = radius > 0.0f ? radius : 0.0f; }
    float WorldRadius() const;

private:
    friend class GameObject;
    template <class T, class... A>
    friend auto Make(A&&... args);
    CircleCollider2D() = default;

    float mRadius = 0.5f;
};

/// A rectangle, always aligned with the world's axes (the game never turns its tiles and walls), scaled with its
/// object.
class BoxCollider2D final : public Collider2D {
public:
    Vector2 Size() const { return mSize; }
    void SetSize(Vector2 size) { mSize = glm::max(size, Vector2(0.0f)); }
    Vector2 WorldHalfSize() const;

private:
    friend class GameObject;
    template <class T, class... A>
    friend auto Make(A&&... args);
    BoxCollider2D() = default;

    Vector2 mSize{1.0f};
};

}  // namespace engine
