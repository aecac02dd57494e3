/*
 * Scrolls and zooms one content node inside a view, with a child collider feeding touches to the
 * drag handlers. The content's position is its offset from the view's centre, so the limits are
 * symmetric around zero and depend on the content's scaled size. Limits are worked out anew at
 * each query instead of being stored. Setting a position or zoom only records whether it is out of
 * bounds, while the jumps and steps keep within the limits.
 */
#include "ui2d/FScrollNode.h"

#include <algorithm>

#include "engine/Time.h"
#include "ui2d/FUICollider.h"
#include "ui2d/Tessera.h"

namespace ui2d {

FScrollNode::FScrollNode(std::string name) : FNode(std::move(name)) {}

void FScrollNode::OnMade() {
    FNode::OnMade();
    mCollider = engine::Make<FUICollider>(Name + "Collider", true);
    mCollider->AddSignalPress(this, &FScrollNode::HandleTapStart);
    mCollider->AddSignalMove(this, &FScrollNode::HandleTapMove);
    // Release and cancel share one handler, so an interrupted touch ends the drag the same way as
    // a lifted finger.
    mCollider->AddSignalRelease(this, &FScrollNode::HandleTapEnd, cReleaseDistance);
    mCollider->AddSignalCancel(this, &FScrollNode::HandleTapEnd);
    mCollider->AddSignalAdditionalTouch(this, &FScrollNode::HandleAdditionalTouch);
    AddChild(mCollider.Get());
    mCollider->ExpandToFill(this);
}

float FScrollNode::Now() {
    return static_cast<float>(engine::Time::RealSeconds());
}

FNode* FScrollNode::TouchStartChildNode() const {
    ITouchReceiver* child = mTouchStartChildNode.Get();
    return child ? child->SingleTouchableNode() : nullptr;
}

// ---- Content size and limits ----

float FScrollNode::ScrollNodeWidth() {
    return mNodeToScroll ? mNodeToScroll->Width() * mNodeToScroll->ScaleX() : 0.0f;
}

float FScrollNode::ScrollNodeHeight() {
    return mNodeToScroll ? mNodeToScroll->Height() * mNodeToScroll->ScaleY() : 0.0f;
}

engine::Vector2 FScrollNode::NodeToScrollSize() {
    // Without content the size is 1 by 1 and not zero, so it can be used as a divisor.
    if (!mNodeToScroll) return {1.0f, 1.0f};
    return {ScrollNodeWidth(), ScrollNodeHeight()};
}

float FScrollNode::NodeToScrollScale() const {
    return mNodeToScroll ? mNodeToScroll->Scale() : 0.0f;
}

float FScrollNode::MinLimit(bool canScroll, float content, float view, bool scrollWhenFits) const {
    if (!canScroll || !mNodeToScroll) return 0.0f;
    // Content 1000 long in a view of 400 gives -300, where its far edge meets the view's edge.
    // Content of 200 that may scroll although it fits gives -100. The result is never positive,
    // which keeps the minimum at or below the maximum for std::clamp.
    if (content > view) return (view - content) / 2;
    return scrollWhenFits ? (content - view) / 2 : 0.0f;
}

float FScrollNode::GetMinScrollX() {
    return MinLimit(mCanScrollX, ScrollNodeWidth(), mWidth, CanScrollWhenWidthFits);
}

float FScrollNode::GetMaxScrollX() {
    const float min = GetMinScrollX();
    return min == 0.0f ? 0.0f : -min;
}

float FScrollNode::GetMinScrollY() {
    return MinLimit(mCanScrollY, ScrollNodeHeight(), mHeight, CanScrollWhenHeightFits);
}

float FScrollNode::GetMaxScrollY() {
    const float min = GetMinScrollY();
    return min == 0.0f ? 0.0f : -min;
}

// ---- Position and zoom ----

engine::Vector2 FScrollNode::ScrollPosition() {
    return mNodeToScroll ? mNodeToScroll->Position() : engine::Vector2(0.0f);
}

void FScrollNode::SetScrollPosition(float x, float y) {
    if (!mNodeToScroll) return;
    mNodeToScroll->SetPosition({x, y});
    // The position is stored as given, even beyond the limits; only the flag tells that it lies
    // outside.
    mOutOfBounds = x < GetMinScrollX() || x > GetMaxScrollX() || y < GetMinScrollY() || y > GetMaxScrollY();
}

void FScrollNode::SetZoomScale(float scale) {
    if (!mNodeToScroll) return;
    // A hard limit of zero or less means no limit. The softer minimum and maximum below do not
    // change the scale, they only set the flag.
    if (mHardMinZoomScale > 0) scale = std::max(scale, mHardMinZoomScale);
    if (mHardMaxZoomScale > 0) scale = std::min(scale, mHardMaxZoomScale);
    mNodeToScroll->SetScale(scale);
    mZoomOutOfBounds = scale < mMinZoomScale || scale > mMaxZoomScale;
    // The limits move with the scale, so the unchanged position has to be tested against them
    // again.
    SetScrollPosition(ScrollPosition());
}

engine::Vector2 FScrollNode::ClampScrollPos(engine::Vector2 position) {
    return {std::clamp(position.x, GetMinScrollX(), GetMaxScrollX()),
            std::clamp(position.y, GetMinScrollY(), GetMaxScrollY())};
}

engine::Vector2 FScrollNode::GetScrollPositionForCentering(engine::Vector2 pos, bool allowOutOfBounds) {
    if (!mNodeToScroll) return {};
    // The point is in the content's own unscaled coordinates: (100, 50) at scale 2 needs the
    // content at (-200, -100) to sit in the middle.
    const engine::Vector2 centred = pos * -NodeToScrollScale();
    return allowOutOfBounds ? centred : ClampScrollPos(centred);
}

// ---- Jumps and steps ----

bool FScrollNode::IsAtTop() {
    // One point of slack absorbs rounding. Content that fits and rests at 0 is at the top and at
    // the bottom at once.
    return ScrollPosition().y < GetMinScrollY() + 1;
}

bool FScrollNode::IsAtBottom() {
    return ScrollPosition().y + 1 > GetMaxScrollY();
}

bool FScrollNode::IsAtLeft() {
    return ScrollPosition().x + 1 > GetMaxScrollX();
}

bool FScrollNode::IsAtRight() {
    return ScrollPosition().x < GetMinScrollX() + 1;
}

void FScrollNode::StopMotion() {
    mGliding = false;
    mDragging = false;
    mVelocityEntries.clear();
    mVelocity = {};
}

void FScrollNode::JumpTo(bool xAtMax, bool yAtMax) {
    // The content is laid out first because the limits below are read from its size.
    if (mNodeToScroll) mNodeToScroll->ResizeConstraintsInGraph();
    SetScrollPosition(xAtMax ? GetMaxScrollX() : GetMinScrollX(), yAtMax ? GetMaxScrollY() : GetMinScrollY());
    StopMotion();
}

void FScrollNode::ScrollToTop() {
    JumpTo(false, false);
}

void FScrollNode::ScrollToBottom() {
    JumpTo(false, true);
}

void FScrollNode::ScrollToLeft() {
    JumpTo(true, false);
}

void FScrollNode::ScrollToRight() {
    // The lowest x shows the content's right end.
    JumpTo(false, false);
}

void FScrollNode::ScrollUp(float amount) {
    if (!mNodeToScroll) return;
    // A lower y reveals what is higher in the content. With the limit at -300, a step of 50 from
    // -280 stops at -300.
    SetScrollPosition(GetMinScrollX(), std::max(ScrollPosition().y - amount, GetMinScrollY()));
}

void FScrollNode::ScrollDown(float amount) {
    if (!mNodeToScroll) return;
    SetScrollPosition(GetMinScrollX(), std::min(ScrollPosition().y + amount, GetMaxScrollY()));
}

void FScrollNode::ScrollLeft(float amount) {
    if (!mNodeToScroll) return;
    SetScrollPosition(std::min(ScrollPosition().x + amount, GetMaxScrollX()), GetMinScrollY());
}

void FScrollNode::ScrollRight(float amount) {
    if (!mNodeToScroll) return;
    SetScrollPosition(std::max(ScrollPosition().x - amount, GetMinScrollX()), GetMinScrollY());
}

// ---- Stage and layout ----

void FScrollNode::SelfResizeExtents() {
    // Without constraints, or when the extents cannot be calculated, the position and size stay as
    // they were.
    if (!HasConstraints() || !CalculateExtents()) return;
    SetPosition(CachedExtents().Center());
    mWidth = CachedExtents().width;
    mHeight = CachedExtents().height;
}

void FScrollNode::HandleAddedToStage() {
    FNode::HandleAddedToStage();
    // The subscription lasts only while the node is on the stage; HandleRemovedFromStage ends it.
    Tessera::AddSignalUpdate(this, &FScrollNode::HandleUpdate);
}

void FScrollNode::HandleRemovedFromStage() {
    FNode::HandleRemovedFromStage();
    Tessera::RemoveSignalUpdate(this, &FScrollNode::HandleUpdate);
}

}  // namespace ui2d
