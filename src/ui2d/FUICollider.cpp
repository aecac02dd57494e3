/*
 * Implements the touch rectangle: its geometry, its hit test and the turning of touches into
 * signals. Being on the stage registers the collider with the touch manager, and leaving the stage
 * removes it. A touch is tested in global points, converted to the node's own space, and raised as
 * press, move, then release or cancel. Enabled is consulted only when a touch is tested, so a
 * collider disabled in mid-touch still passes on the moves and the end it is given.
 */
#include "ui2d/FUICollider.h"

#include <cmath>

#include "ui2d/FTouchManager.h"
#include "ui2d/RectExtensions.h"
#include "ui2d/Tessera.h"

namespace ui2d {

namespace {
constexpr std::string_view cNamePrefix = "Collider";

std::string ColliderName(std::string_view name) {
    return name.empty() ? std::string() : std::string(cNamePrefix) + std::string(name);
}
}  // namespace

FUICollider::FUICollider(std::string_view name, bool wantAdditionalTouches)
    : FNode(ColliderName(name)), mWantAdditionalTouches(wantAdditionalTouches) {
    SetSize(0, 0);
}

void FUICollider::SetAnchor(engine::Vector2 anchor) {
    mAnchor = anchor;
    UpdatePosition();
}

int FUICollider::TouchPriority() const {
    // Zero counts as an explicit priority; only negative values fall back to the depth.
    return mTouchPriority >= 0 ? mTouchPriority : Depth();
}

void FUICollider::SetParentContainerCollider(FUICollider* container) {
    // Walks up from the proposed container. The walk ends because this is the only place that sets
    // the link, so the existing chain holds no cycle. A null container skips the loop and clears
    // the link.
    for (FUICollider* link = container; link; link = link->GetParentContainerCollider())
        if (link == this) return;
    mParentContainerCollider = container;
}

void FUICollider::SetSize(int sizeX, int sizeY) {
    mCollider.width = static_cast<float>(sizeX);
    mCollider.height = static_cast<float>(sizeY);
    // Sizing resets the anchor to the centre, so a different anchor has to be set after the size.
    mAnchor = {cCentredAnchor, cCentredAnchor};
    UpdatePosition();
}

void FUICollider::SetSize(float sizeX, float sizeY) {
    // Floor goes towards the lower number, so 10.7 becomes 10 and -0.5 becomes -1.
    SetSize(engine::SaturateCast<int>(std::floor(sizeX)), engine::SaturateCast<int>(std::floor(sizeY)));
}

void FUICollider::UpdatePosition() {
    // The anchor is the fraction of the rectangle that lies left of and below the origin: width
    // 100 gives x = -50 at anchor 0.5 and x = -100 at 1.
    mCollider.x = -(mAnchor.x * mCollider.width);
    mCollider.y = -(mAnchor.y * mCollider.height);
}

bool FUICollider::ContainsPoint(engine::Vector2 point, ITouchReceiver* ignoreTouchable) {
    FUICollider* container = GetParentContainerCollider();
    if (container && ignoreTouchable != container) return false;
    const engine::Vector2 local = GlobalToLocal(point);
    // Lower edges belong to the rectangle, upper edges do not.
    if (!CircularCollision) return mCollider.Contains(local);
    const engine::Vector2 centre = mCollider.Center();
    // Half the longer side: 100 by 40 gives a radius of 50. Comparing squares below avoids a root,
    // and a point on the rim is a hit.
    const float radius = std::max(mCollider.width / 2, mCollider.height / 2);
    const engine::Vector2 d = local - centre;
    return d.x * d.x + d.y * d.y <= radius * radius;
}

bool FUICollider::CanHandleTouch(const FTouch& touch, ITouchReceiver* ignoreTouchable) {
    return Enabled && ContainsPoint(touch.Position, ignoreTouchable);
}

bool FUICollider::HandleSingleTouchBegan(const FTouch& touch, ITouchReceiver* ignoreTouchable) {
    if (!CanHandleTouch(touch, ignoreTouchable)) return false;
    // Taken even when nobody listens, so that what lies below is hidden.
    Raise(mSignalPress, touch);
    return true;
}

void FUICollider::HandleSingleTouchMoved(const FTouch& touch) {
    Raise(mSignalMove, touch);
}

void FUICollider::HandleSingleTouchEnded(const FTouch& touch) {
    const float distance = RectExtensions::DistanceToPoint(mCollider, GlobalToLocal(touch.Position));
    // The limit itself cancels: with a distance of 40, an end 39 away releases and one exactly 40
    // away cancels.
    Raise(distance < mReleaseActivationDistance ? mSignalRelease : mSignalCancel, touch);
}

void FUICollider::HandleSingleTouchCanceled(const FTouch& touch) {
    Raise(mSignalCancel, touch);
}

void FUICollider::HandleAdditionalTouch(const FTouch& touch) {
    Raise(mSignalAdditionalTouch, touch);
}

void FUICollider::HandleAddedToStage() {
    FNode::HandleAddedToStage();
    if (FTouchManager* manager = Tessera::TouchManager()) manager->AddSingleTouchTarget(this);
}

void FUICollider::HandleRemovedFromStage() {
    FNode::HandleRemovedFromStage();
    if (FTouchManager* manager = Tessera::TouchManager()) manager->RemoveSingleTouchTarget(this);
}

void FUICollider::SelfResizeExtents() {
    // This replaces the corner as well as the size; a later SetAnchor or UpdatePosition works the
    // corner out again from the anchor.
    if (HasConstraints() && CalculateExtents()) mCollider = CachedExtents();
}

}  // namespace ui2d
