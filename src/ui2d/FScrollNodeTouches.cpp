/*
 * Turns the events of two fingers and the passing frames into a position and scale for the
 * content. The first finger drags it and leaves velocity samples, which are averaged on release
 * into the speed of a glide. While a second finger is down, moves of either finger go to
 * ProcessZoom instead. HandleUpdate springs the content back and glides it, but only while nothing
 * drags. The handlers share mLastDragUpdatePos, the first finger's last handled position, from
 * which the drag step and the pinch distance are measured.
 */
#include <algorithm>
#include <cmath>

#include "math/FMath.h"
#include "ui2d/FScrollNode.h"
#include "ui2d/FTouchManager.h"
#include "ui2d/FUICollider.h"
#include "ui2d/Tessera.h"

namespace ui2d {

namespace {
constexpr std::int32_t cSecondFinger = 1;

float Length(engine::Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

/// Adds `change` to a speed of the opposite sign, stopping at 0 rather than turning it round.
float AddStoppingAtZero(float speed, float change) {
    const float result = speed + change;
    return (result > 0) != (speed > 0) ? 0.0f : result;
}

// False when either value is 0, so an axis inside its limits leaves the glide's speed alone.
bool Opposes(float restoring, float speed) {
    return (restoring > 0 && speed < 0) || (restoring < 0 && speed > 0);
}

/// Loses `fraction` of the speed, never changing its sign.
float Slowed(float speed, float fraction) {
    const float result = speed - fraction * speed;
    return (result > 0) != (speed > 0) ? 0.0f : result;
}

/// How far a value lies outside [min, max], toward the inside: positive below min, negative above max.
float Overshoot(float value, float min, float max) {
    if (value < min) return min - value;
    if (value > max) return max - value;
    return 0.0f;
}
}  // namespace

void FScrollNode::RefreshContentMatrix() {
    if (!mNodeToScroll->MatrixIsDirty()) return;
    mNodeToScroll->UpdateMatrix();
    // Still marked, so that the redraw carries the move down to what the content holds.
    mNodeToScroll->SetMatrixDirty();
}

// Needs content: the callers test mNodeToScroll first.
engine::Vector2 FScrollNode::ContentPoint(engine::Vector2 viewPoint) {
    return mNodeToScroll->LocalToLocal(*this, viewPoint);
}

// ---- The first finger ----

void FScrollNode::HandleTapStart(FUICollider* /*collider*/, FTouch touch) {
    if (!mNodeToScroll) return;
    mTouchStarted = true;
    mDragStartScrollPos = ScrollPosition();
    mLastDragUpdatePos = touch.Position;
    mLastDragUpdateTime = Now();
    // Samples of an earlier drag must not feed this one's glide.
    mVelocityEntries.clear();
    if (mGliding) {
        // A fast glide is caught by the finger, and nothing inside is touched.
        if (mVelocity.x * mVelocity.x + mVelocity.y * mVelocity.y > cGlideCutoffSpeed * cGlideCutoffSpeed)
            mDragging = true;
        // A slower glide stops too, but its touch goes on to the content. The squares are
        // compared, here with 900: a velocity of (20, 25) gives 1025 and is caught.
        mVelocity = {};
        mGliding = false;
    }
    if (mDragging) return;
    FTouchManager* manager = Tessera::TouchManager();
    // Kept so that a later cancel or end goes to the receiver that took the touch-began.
    mTouchStartChildNode = manager ? manager->ProcessSingleTouch(touch, mCollider.Get(), this, false) : nullptr;
}

// Makes the inner receiver the single touchable just long enough to deliver a cancelled copy of
// the touch, then puts the view's collider back. The caller's touch keeps its phase.
void FScrollNode::CancelChildTouch(const FTouch& touch) {
    FTouchManager* manager = Tessera::TouchManager();
    if (!manager) return;
    FTouch cancel = touch;
    cancel.Phase = TouchPhase::Canceled;
    manager->SetTheSingleTouchable(mTouchStartChildNode.Get());
    manager->ProcessSingleTouch(cancel, mCollider.Get(), this, true);
    manager->SetTheSingleTouchable(mCollider.Get());
}

void FScrollNode::HandleTapMove(FUICollider* /*collider*/, FTouch touch) {
    if (!mNodeToScroll) return;
    engine::Vector2 delta = touch.Position - mLastDragUpdatePos;
    // A blocked axis is zeroed before the threshold test, so movement along it cannot start a
    // drag. Content 400.5 wide in a view of 400 counts as fitting, since 0.5 is below 0.75.
    if (!mCanScrollX || (!CanScrollWhenWidthFits && ScrollNodeWidth() - mWidth < cMatchedSizeEpsilon)) delta.x = 0;
    if (!mCanScrollY || (!CanScrollWhenHeightFits && ScrollNodeHeight() - mHeight < cMatchedSizeEpsilon)) delta.y = 0;

    if (!mDragging) {
        // Returning without moving mLastDragUpdatePos lets small moves add up: with a threshold of
        // 15, three moves of 6 in one direction start the drag at 18, and all 18 are applied at
        // once.
        if (Length(delta) < DragThreshold) return;
        CancelChildTouch(touch);
        mDragging = true;
    }

    const float now = Now();
    if (mSecondTouch) {
        ProcessZoom(touch.Position, true);
        // Kept current during a pinch, so that the drag goes on without a jump once the second
        // finger lifts. A pinch leaves no velocity samples.
        mLastDragUpdatePos = touch.Position;
        mFirstTouchLocalPos = ContentPoint(mLastDragUpdatePos);
        mLastDragUpdateTime = now;
        return;
    }

    SetScrollPosition(ComputeTensionedNewPos(delta));
    const float elapsed = now - mLastDragUpdateTime;
    // Two moves at the same clock reading would divide by zero, so the second only moves the
    // content. The sample is the finger's speed, not that of the resisting content: 12 points in
    // 0.016 s give 750.
    if (elapsed > math::FMath::Epsilon) mVelocityEntries.push_back({now, delta / elapsed});
    RemoveOldVelocityEntries();
    mLastDragUpdateTime = now;
    mLastDragUpdatePos = touch.Position;
}

void FScrollNode::HandleTapEnd(FUICollider* collider, FTouch touch) {
    // Cleared first, so that the closing HandleTapMove below is handled as a drag and not as a
    // pinch.
    mSecondTouch = false;
    if (!mTouchStarted) {
        mWasZooming = false;
        return;
    }
    if (mDragging) {
        mVelocity = {};
        // The mark outlasts the second finger: a touch that pinched at any time ends without a
        // glide.
        if (mWasZooming) {
            mVelocityEntries.clear();
        } else {
            // The last move also drops samples older than the window. A finger that rested longer
            // than that and lifts in place leaves just a sample of speed 0, so the content stays
            // put.
            HandleTapMove(collider, touch);
            mGliding = true;
            if (!mVelocityEntries.empty()) mVelocity = GliderVelocity();
        }
    } else if (FTouchManager* manager = Tessera::TouchManager()) {
        // A tap: the receiver inside gets the end and applies its own release rule.
        manager->SetTheSingleTouchable(mTouchStartChildNode.Get());
        manager->ProcessSingleTouch(touch, mCollider.Get(), this, true);
    }
    mTouchStarted = false;
    mDragging = false;
    mWasZooming = false;
    mVelocityEntries.clear();
}

// Averages the samples by age; the list must not be empty, or the weights sum to 0. A sample of
// 1000 at age 0 weighs 1 and one of 600 at age 0.125 weighs 0.1 + 0.9 * 0.25 = 0.325, which gives
// 1195 / 1.325, about 902.
engine::Vector2 FScrollNode::GliderVelocity() const {
    const float now = Now();
    engine::Vector2 sum{0.0f};
    float weights = 0.0f;
    for (const FVelocityEntry& entry : mVelocityEntries) {
        const float age = now - entry.Time;
        const float closeness = (1 - age / cGlideSetWindow) * (1 - age / cGlideSetWindow);
        const float weight = std::lerp(cOldestSampleWeight, 1.0f, math::FMath::Clamp01(closeness));
        sum += entry.Velocity * weight;
        weights += weight;
    }
    return sum / weights;
}

void FScrollNode::RemoveOldVelocityEntries() {
    const float now = Now();
    std::erase_if(mVelocityEntries, [now](const FVelocityEntry& entry) { return now - entry.Time > cGlideSetWindow; });
}

// Resistance grows with the overshoot as a share of the view. At a lower limit of -100 in a view
// of 400, a drag of -20 overshoots by 0.05 and is scaled by exp(-0.4), about 0.67, ending near
// -113.4. Dragging back toward the inside is not damped.
engine::Vector2 FScrollNode::ComputeTensionedNewPos(engine::Vector2 delta) {
    if (!mNodeToScroll) return {};
    const engine::Vector2 p = ScrollPosition();
    const auto axis = [](float position, float change, float min, float max, float view) {
        const float next = position + change;
        float overshoot = 0.0f;
        if (change < 0 && next < min) overshoot = (min - next) / view;
        if (change > 0 && next > max) overshoot = (next - max) / view;
        return position + change * std::exp(-cTensionExponent * overshoot);
    };
    return {axis(p.x, delta.x, GetMinScrollX(), GetMaxScrollX(), mWidth),
            axis(p.y, delta.y, GetMinScrollY(), GetMaxScrollY(), mHeight)};
}

// ---- The frame ----

void FScrollNode::HandleUpdate() {
    FNode::HandleUpdate();
    const float now = Now();
    // The cap keeps a long stall from becoming one huge step: the position spring closes at most 6
    // * 0.1 = 0.6 of its distance in a frame.
    const float step = std::min(now - mLastUpdateTime, cMaxUpdateStep);
    // Updated during a drag too, so that the first frame after release does not count the drag's
    // duration.
    mLastUpdateTime = now;
    if (mDragging || !mNodeToScroll) return;
    // The spring runs before the glide, so that the speed it brakes is the one the glide then
    // moves by.
    if (mOutOfBounds) ApplySpringBack(step);
    if (mZoomOutOfBounds) ApplyZoomSpringBack(step);
    if (mGliding) ApplyGlide(step);
    RefreshContentMatrix();
    UpdateFingerContentPoints();
}

void FScrollNode::ApplySpringBack(float step) {
    const engine::Vector2 p = ScrollPosition();
    const engine::Vector2 d{Overshoot(p.x, GetMinScrollX(), GetMaxScrollX()),
                            Overshoot(p.y, GetMinScrollY(), GetMaxScrollY())};
    if (mGliding) {
        // The pull back brakes a glide that runs away from the limits: on x first, else on y.
        const engine::Vector2 restoring = d * cMinRestoreFactor;
        if (Opposes(restoring.x, mVelocity.x))
            mVelocity.x = AddStoppingAtZero(mVelocity.x, restoring.x);
        else if (Opposes(restoring.y, mVelocity.y))
            mVelocity.y = AddStoppingAtZero(mVelocity.y, restoring.y);
    }
    SetScrollPosition(p + d * (step * cMinRestoreFactor));
}

void FScrollNode::ApplyZoomSpringBack(float step) {
    const float scale = NodeToScrollScale();
    const float dz = Overshoot(scale, mMinZoomScale, mMaxZoomScale);
    SetZoomScale(scale + dz * step * cMinZoomRestoreFactor);
}

// The position is not clamped: a glide may leave the limits, and ApplySpringBack then brakes it
// and pulls it back.
void FScrollNode::ApplyGlide(float step) {
    SetScrollPosition(ScrollPosition() + mVelocity * step);
    const float loss = cGlideDrag * step;
    mVelocity.x = std::clamp(Slowed(mVelocity.x, loss), -cMaxGlideSpeed, cMaxGlideSpeed);
    mVelocity.y = std::clamp(Slowed(mVelocity.y, loss), -cMaxGlideSpeed, cMaxGlideSpeed);
    if (Length(mVelocity) < cGlideStopSpeed) mGliding = false;
}

void FScrollNode::UpdateFingerContentPoints() {
    mSecondTouchLocalPos = ContentPoint(mSecondTouchPos);
    mFirstTouchLocalPos = ContentPoint(mLastDragUpdatePos);
}

// ---- The second finger ----

void FScrollNode::HandleAdditionalTouch(FUICollider* /*collider*/, FTouch touch) {
    if (!mCanZoom || touch.FingerId != cSecondFinger) return;
    switch (touch.Phase) {
        case TouchPhase::Began: {
            // Only a second finger of a touch on the view pinches; one that lands alone has nothing to pinch.
            if (!mTouchStarted || !mNodeToScroll) return;
            if (!mDragging) {
                // The receiver inside that took the first finger would otherwise stay pressed.
                FTouch first = touch;
                // The event describes the second finger, so the cancel is rebuilt with the first
                // finger's id and its last handled position.
                first.FingerId = 0;
                first.Position = mLastDragUpdatePos;
                CancelChildTouch(first);
            }
            mSecondTouch = true;
            // From here the first finger's moves skip the threshold, and HandleUpdate leaves the
            // content alone.
            mDragging = true;
            mSecondTouchPos = touch.Position;
            // The floor of 5 keeps the first ratio in ProcessZoom from dividing by a tiny
            // distance.
            mLastSecondTouchDistance = std::max(Length(mSecondTouchPos - mLastDragUpdatePos), cMinZoomDistance);
            UpdateFingerContentPoints();
            break;
        }
        case TouchPhase::Moved:
            ProcessZoom(touch.Position, false);
            mSecondTouchPos = touch.Position;
            break;
        case TouchPhase::Ended:
        // mDragging stays set, so the first finger carries on dragging.
        case TouchPhase::Canceled: mSecondTouch = false; break;
        case TouchPhase::Stationary: break;
    }
}

void FScrollNode::ProcessZoom(engine::Vector2 pos, bool firstFinger) {
    if (!mSecondTouch || !mCanZoom || !mNodeToScroll) return;
    mWasZooming = true;
    const engine::Vector2 other = firstFinger ? mSecondTouchPos : mLastDragUpdatePos;
    const float distance = std::max(Length(pos - other), cMinZoomDistance);
    if (mLastSecondTouchDistance > cMinZoomBaseDistance) {
        const float scale = NodeToScrollScale();
        const float target = distance / mLastSecondTouchDistance * scale;
        float overshoot = 0.0f;
        // Resists only when the scale moves further out. At scale 2 with a maximum of 2, fingers
        // going from 100 to 110 apart aim at 2.2; the overshoot of 0.1 gives exp(-1), and the
        // scale becomes about 2.07.
        if (target < mMinZoomScale && target < scale) overshoot = (mMinZoomScale - target) / cZoomTensionDistance;
        if (target > mMaxZoomScale && target > scale) overshoot = (target - mMaxZoomScale) / cZoomTensionDistance;
        SetZoomScale(scale + (target - scale) * std::exp(-cZoomTensionExponent * overshoot));
    }

    // The content point the moving finger held stays under it.
    RefreshContentMatrix();
    const engine::Vector2 under = ContentPoint(pos);
    engine::Vector2& held = firstFinger ? mFirstTouchLocalPos : mSecondTouchLocalPos;
    // The drift is measured in content units, so it is multiplied by the scale: 3 units at scale 2
    // are 6 points of the view.
    SetScrollPosition(ComputeTensionedNewPos((under - held) * NodeToScrollScale()));
    held = under;
    // The content has just moved, so its matrix is renewed before the other finger's content point
    // is read.
    RefreshContentMatrix();
    (firstFinger ? mSecondTouchLocalPos : mFirstTouchLocalPos) = ContentPoint(other);
    mLastSecondTouchDistance = distance;
}

}  // namespace ui2d
