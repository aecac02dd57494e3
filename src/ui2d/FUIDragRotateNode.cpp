/*
 * Turns finger travel over a child collider into rotation of a 3D object. A press stores the touch
 * position, and each move turns the object by the distance since the stored position and then
 * stores the new one. Release and cancel share one handler, which applies the last stretch before
 * ending the drag.
 */
#include "ui2d/FUIDragRotateNode.h"

#include <glm/gtc/quaternion.hpp>

namespace ui2d {

namespace {
const engine::Vector3 cUpAxis{0.0f, 1.0f, 0.0f};
const engine::Vector3 cRightAxis{1.0f, 0.0f, 0.0f};

/// Turns the object about one of its own axes.
void TurnAboutOwnAxis(engine::GameObject& object, float degrees, engine::Vector3 axis) {
    if (degrees == 0.0f) return;
    // Multiplying on the right applies the turn in the object's own space; on the left it would
    // turn about the parent's axes.
    object.SetLocalRotation(object.LocalRotation() * glm::angleAxis(glm::radians(degrees), axis));
}
}  // namespace

void FUIDragRotateNode::OnMade() {
    FNode::OnMade();
    mCollider = engine::Make<FUICollider>(Name + "Collider", true);
    mCollider->AddSignalPress(this, &FUIDragRotateNode::HandleTapStart);
    mCollider->AddSignalMove(this, &FUIDragRotateNode::HandleTapMove);
    mCollider->AddSignalRelease(this, &FUIDragRotateNode::HandleTapEnd, cReleaseDistance);
    mCollider->AddSignalCancel(this, &FUIDragRotateNode::HandleTapEnd);
    AddChild(mCollider.Get());
}

void FUIDragRotateNode::SetControlledGameObject(engine::GameObject* object) {
    // To let go of the object, pass null to SetControlledTransform instead.
    if (object) mControlledTransform = object;
}

void FUIDragRotateNode::SelfResizeExtents() {
    if (!HasConstraints() || !CalculateExtents()) return;
    SetPosition(CachedExtents().Center());
    mWidth = CachedExtents().width;
    mHeight = CachedExtents().height;
}

void FUIDragRotateNode::HandleTapStart(FUICollider* /*collider*/, FTouch touch) {
    mTouchStarted = true;
    mLastDragUpdatePos = touch.Position;
}

void FUIDragRotateNode::HandleTapMove(FUICollider* /*collider*/, FTouch touch) {
    const engine::Vector2 delta = touch.Position - mLastDragUpdatePos;
    if (engine::GameObject* object = mControlledTransform.Get()) {
        // At the default speed of 0.25, a drag of 40 points to the right turns the object by -10
        // degrees.
        TurnAboutOwnAxis(*object, -(delta.x * mRotationSpeed.x), cUpAxis);
        TurnAboutOwnAxis(*object, delta.y * mRotationSpeed.y, cRightAxis);
    }
    // Stored even with no object to turn, so that one set in mid-drag does not jump by the travel
    // made before.
    mLastDragUpdatePos = touch.Position;
}

void FUIDragRotateNode::HandleTapEnd(FUICollider* collider, FTouch touch) {
    HandleTapMove(collider, touch);
    mTouchStarted = false;
}

}  // namespace ui2d
