#pragma once

#include "engine/GameObject.h"
#include "ui2d/FNode.h"
#include "ui2d/FTouch.h"
#include "ui2d/FUICollider.h"

namespace ui2d {

/// A touch area that turns a 3D object with the finger, such as a character shown on a page: sideways drags spin
/// it about its own vertical axis, drags up and down tilt it about its own horizontal axis. It draws nothing.
class FUIDragRotateNode : public FNode {
public:
    static constexpr float cReleaseDistance = 40.0f;
    /// Degrees per point of sideways travel; vertical travel does not tilt by default.
    static constexpr engine::Vector2 cDefaultRotationSpeed{0.25f, 0.0f};

    std::string_view ClassName() const override { return "FUIDragRotateNode"; }

    /// Touches reach the node only once the owner sizes or docks this.
    FUICollider* Collider() const { return mCollider.Get(); }
    float Width() override { return mWidth; }
    void SetWidth(float value) override { mWidth = value; }
    float Height() override { return mHeight; }
    void SetHeight(float value) override { mHeight = value; }
    engine::Vector2 RotationSpeed() const { return mRotationSpeed; }
    void SetRotationSpeed(engine::Vector2 speed) { mRotationSpeed = speed; }
    engine::GameObject* ControlledTransform() const { return mControlledTransform.Get(); }
    void SetControlledTransform(engine::GameObject* object) { mControlledTransform = object; }
    /// A null object leaves the one turned now.
    void SetControlledGameObject(engine::GameObject* object);
    bool TouchStarted() const { return mTouchStarted; }

    void SelfResizeExtents() override;

    virtual void HandleTapStart(FUICollider* collider, FTouch touch);
    virtual void HandleTapMove(FUICollider* collider, FTouch touch);
    virtual void HandleTapEnd(FUICollider* collider, FTouch touch);

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FUIDragRotateNode(std::string name) : FNode(std::move(name)) {}
    void OnMade() override;

private:
    engine::Ref<FUICollider> mCollider;
    float mWidth = 0.0f, mHeight = 0.0f;
    engine::Vector2 mLastDragUpdatePos{0.0f, 0.0f};
    bool mTouchStarted = false;
    engine::Vector2 mRotationSpeed = cDefaultRotationSpeed;
    engine::Weak<engine::GameObject> mControlledTransform;
};

}  // namespace ui2d
