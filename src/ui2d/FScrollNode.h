#pragma once

#include <string>
#include <vector>

#include "ui2d/FNode.h"
#include "ui2d/FTouch.h"
#include "ui2d/ITouchReceiver.h"

namespace ui2d {

class FUICollider;

/// A window of fixed size through which one larger node, its content, is dragged, flung and pinch-zoomed: the
/// base of the menus' scroll lists. The content follows the finger inside its limits and resists beyond them,
/// glides on after a fling and springs back when left outside. A touch on the view is first offered to what lies
/// inside the content, so that a tap reaches an item; once the finger has travelled the drag threshold the view
/// takes it over and cancels the item's touch. Positions are points of the view's own space; its clocks run on
/// real time, so that it scrolls while the game is paused.
class FScrollNode : public FNode {
public:
    static constexpr float cDefaultDragThreshold = 15.0f;
    static constexpr float cTensionExponent = 8.0f;
    static constexpr float cMinRestoreFactor = 6.0f;
    static constexpr float cGlideDrag = 3.5f;
    static constexpr float cMaxGlideSpeed = 5000.0f;
    static constexpr float cGlideSetWindow = 0.25f;
    static constexpr float cMinZoomDistance = 5.0f;
    static constexpr float cZoomTensionExponent = 10.0f;
    static constexpr float cMinZoomRestoreFactor = 12.0f;
    static constexpr float cZoomTensionDistance = 2.0f;
    static constexpr float cMatchedSizeEpsilon = 0.75f;
    static constexpr float cGlideCutoffSpeed = 30.0f;
    static constexpr float cReleaseDistance = 40.0f;
    static constexpr float cMaxUpdateStep = 0.1f;
    /// Below this speed a glide ends.
    static constexpr float cGlideStopSpeed = 0.1f;
    /// Finger distances at or below this do not scale the content.
    static constexpr float cMinZoomBaseDistance = 0.1f;
    /// The newest velocity sample weighs 1 and one at the edge of the window this much.
    static constexpr float cOldestSampleWeight = 0.1f;

    /// One drag velocity, taken at a moment of real time.
    struct FVelocityEntry {
        float Time = 0.0f;
        engine::Vector2 Velocity{0.0f};
    };

    std::string_view ClassName() const override { return "FScrollNode"; }

    FUICollider* Collider() const { return mCollider.Get(); }
    float Width() override { return mWidth; }
    void SetWidth(float value) override { mWidth = value; }
    float Height() override { return mHeight; }
    void SetHeight(float value) override { mHeight = value; }
    float DragThreshold = cDefaultDragThreshold;
    bool CanScrollX() const { return mCanScrollX; }
    void SetCanScrollX(bool value) { mCanScrollX = value; }
    bool CanScrollY() const { return mCanScrollY; }
    void SetCanScrollY(bool value) { mCanScrollY = value; }
    float MinZoomScale() const { return mMinZoomScale; }
    void SetMinZoomScale(float value) { mMinZoomScale = value; }
    float MaxZoomScale() const { return mMaxZoomScale; }
    void SetMaxZoomScale(float value) { mMaxZoomScale = value; }
    /// Hard limits of 0 or less mean none.
    float HardMinZoomScale() const { return mHardMinZoomScale; }
    void SetHardMinZoomScale(float value) { mHardMinZoomScale = value; }
    float HardMaxZoomScale() const { return mHardMaxZoomScale; }
    void SetHardMaxZoomScale(float value) { mHardMaxZoomScale = value; }
    bool CanZoom() const { return mCanZoom; }
    void SetCanZoom(bool value) { mCanZoom = value; }
    /// Content that fits the view may still move within it.
    bool CanScrollWhenWidthFits = false;
    bool CanScrollWhenHeightFits = false;

    FNode* NodeToScroll() const { return mNodeToScroll.Get(); }
    void SetNodeToScroll(FNode* node) { mNodeToScroll = node; }
    /// The node of the receiver inside the content that took the current touch-began, or null.
    FNode* TouchStartChildNode() const;
    bool TouchStarted() const { return mTouchStarted; }
    bool Dragging() const { return mDragging; }
    bool Gliding() const { return mGliding; }
    bool OutOfBounds() const { return mOutOfBounds; }
    engine::Vector2 Velocity() const { return mVelocity; }
    const std::vector<FVelocityEntry>& VelocityEntries() const { return mVelocityEntries; }

    // The content's scaled size and the limits of its position.
    bool ScrollableInWidth() { return ScrollNodeWidth() > mWidth; }
    bool ScrollableInHeight() { return ScrollNodeHeight() > mHeight; }
    float ScrollNodeWidth();
    float ScrollNodeHeight();
    engine::Vector2 NodeToScrollSize();
    float NodeToScrollScale() const;
    float ZoomScale() const { return NodeToScrollScale(); }
    float GetMinScrollX();
    float GetMaxScrollX();
    float GetMinScrollY();
    float GetMaxScrollY();

    engine::Vector2 ScrollPosition();
    /// Places the content, unclamped, and notes whether it lies outside its limits.
    void SetScrollPosition(float x, float y);
    void SetScrollPosition(engine::Vector2 position) { SetScrollPosition(position.x, position.y); }
    void SetZoomScale(float scale);
    engine::Vector2 ClampScrollPos(engine::Vector2 position);
    /// The content position that puts the content point at the view's centre.
    engine::Vector2 GetScrollPositionForCentering(engine::Vector2 pos, bool allowOutOfBounds);

    bool IsAtTop();
    bool IsAtBottom();
    bool IsAtLeft();
    bool IsAtRight();
    void ScrollToTop();
    void ScrollToBottom();
    void ScrollToLeft();
    void ScrollToRight();
    void ScrollUp(float amount);
    void ScrollDown(float amount);
    void ScrollLeft(float amount);
    void ScrollRight(float amount);

    /// Docked, the view takes the docked size.
    void SelfResizeExtents() override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    /// Spring-back, zoom spring-back and glide, on real time.
    void HandleUpdate() override;

    // The view collider's signals.
    virtual void HandleTapStart(FUICollider* collider, FTouch touch);
    virtual void HandleTapMove(FUICollider* collider, FTouch touch);
    virtual void HandleTapEnd(FUICollider* collider, FTouch touch);
    void HandleAdditionalTouch(FUICollider* collider, FTouch touch);

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FScrollNode(std::string name = {});
    void OnMade() override;

    /// Where a drag by `delta` puts the content: one to one inside the limits, less and less beyond them.
    engine::Vector2 ComputeTensionedNewPos(engine::Vector2 delta);
    void ProcessZoom(engine::Vector2 pos, bool firstFinger);
    void RemoveOldVelocityEntries();
    static float Now();

    bool mTouchStarted = false;
    bool mDragging = false;
    engine::Vector2 mDragStartScrollPos{0.0f};
    engine::Vector2 mVelocity{0.0f};
    bool mGliding = false;
    std::vector<FVelocityEntry> mVelocityEntries;

private:
    void ApplySpringBack(float step);
    void ApplyZoomSpringBack(float step);
    void ApplyGlide(float step);
    void UpdateFingerContentPoints();
    void StopMotion();
    /// Lays the content out again and jumps to a corner of its limits, ending any drag or glide.
    void JumpTo(bool xAtMax, bool yAtMax);
    /// Takes finger 0 back from the receiver inside the content that took its touch-began, cancelling its touch.
    void CancelChildTouch(const FTouch& touch);
    engine::Vector2 GliderVelocity() const;
    /// Brings the content's own matrices up to date within the frame.
    void RefreshContentMatrix();
    /// A point of the view's space in the content's space.
    engine::Vector2 ContentPoint(engine::Vector2 viewPoint);
    /// The lower limit of one axis; the upper limit is its negative.
    float MinLimit(bool canScroll, float content, float view, bool scrollWhenFits) const;

    float mWidth = 0.0f, mHeight = 0.0f;
    engine::Ref<FUICollider> mCollider;
    FTouchReceiverLink mTouchStartChildNode;
    bool mOutOfBounds = false;
    engine::Vector2 mLastDragUpdatePos{0.0f};
    float mLastDragUpdateTime = 0.0f;
    float mLastUpdateTime = 0.0f;
    engine::Ref<FNode> mNodeToScroll;
    bool mSecondTouch = false;
    engine::Vector2 mSecondTouchPos{0.0f};
    engine::Vector2 mSecondTouchLocalPos{0.0f};
    engine::Vector2 mFirstTouchLocalPos{0.0f};
    float mLastSecondTouchDistance = 0.0f;
    bool mZoomOutOfBounds = false;
    bool mWasZooming = false;
    bool mCanScrollX = true, mCanScrollY = true;
    float mMinZoomScale = 0.5f, mMaxZoomScale = 2.0f;
    float mHardMinZoomScale = -1.0f, mHardMaxZoomScale = -1.0f;
    bool mCanZoom = true;
};

}  // namespace ui2d
