#pragma once

#include <limits>
#include <string>

#include "engine/Signal.h"
#include "ui2d/FNode.h"
#include "ui2d/ITouchReceiver.h"
#include "ui2d/Resubscribe.h"

namespace ui2d {

/// The touch area of the node tree: an invisible rectangle (or the circle inside it) that moves with its parent.
/// It is the one thing touches are given to; buttons, scroll views, pages and dialogs listen to its press, move,
/// release, cancel and additional-touch signals. Inside a scroll view it is deaf until the view offers it a touch.
class FUICollider final : public FNode, public ITouchReceiver {
public:
    using TouchSignal = engine::Signal<FUICollider*, FTouch>;

    /// Every end counts as a release until a distance is set.
    static constexpr float cUnlimitedReleaseDistance = std::numeric_limits<float>::max();
    static constexpr float cCentredAnchor = 0.5f;

    std::string_view ClassName() const override { return "FUICollider"; }

    // Each handler (an owner and its member function, or an owner, a key and a function) is subscribed once:
    // subscribing it again moves it to the end of the calling order.
    template <class... H>
    void AddSignalPress(H&&... handler) {
        Resubscribe(mSignalPress, std::forward<H>(handler)...);
    }
    template <class... H>
    void AddSignalMove(H&&... handler) {
        Resubscribe(mSignalMove, std::forward<H>(handler)...);
    }
    /// Ends closer than `distance` to the rectangle release; the others cancel.
    template <class T, class M>
    void AddSignalRelease(T* owner, M method, float distance) {
        Resubscribe(mSignalRelease, owner, method);
        mReleaseActivationDistance = distance;
    }
    template <class T, class F>
    void AddSignalRelease(T* owner, std::string_view key, F&& function, float distance) {
        Resubscribe(mSignalRelease, owner, key, std::forward<F>(function));
        mReleaseActivationDistance = distance;
    }
    template <class... H>
    void AddSignalCancel(H&&... handler) {
        Resubscribe(mSignalCancel, std::forward<H>(handler)...);
    }
    template <class... H>
    void AddSignalAdditionalTouch(H&&... handler) {
        Resubscribe(mSignalAdditionalTouch, std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveSignalPress(H&&... handler) {
        mSignalPress.Remove(std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveSignalMove(H&&... handler) {
        mSignalMove.Remove(std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveSignalRelease(H&&... handler) {
        mSignalRelease.Remove(std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveSignalCancel(H&&... handler) {
        mSignalCancel.Remove(std::forward<H>(handler)...);
    }
    template <class... H>
    void RemoveSignalAdditionalTouch(H&&... handler) {
        mSignalAdditionalTouch.Remove(std::forward<H>(handler)...);
    }

    /// The rectangle in the collider's own space; x and y are its lower-left corner.
    const engine::Rect& ColliderRect() const { return mCollider; }
    engine::Vector2 Anchor() const { return mAnchor; }
    void SetAnchor(engine::Vector2 anchor);
    float ReleaseActivationDistance() const { return mReleaseActivationDistance; }
    void SetReleaseActivationDistance(float distance) { mReleaseActivationDistance = distance; }
    /// The explicit priority, or the node's depth while none is set (a negative value).
    int TouchPriority() const override;
    void SetTouchPriority(int priority) override { mTouchPriority = priority; }

    FUICollider* GetParentContainerCollider() const { return mParentContainerCollider.Get(); }
    /// Refused, leaving the old link, when it would close a cycle of containers.
    void SetParentContainerCollider(FUICollider* container);

    /// Whole points: a fractional size is rounded down. The rectangle is centred on the node's origin.
    void SetSize(int sizeX, int sizeY);
    void SetSize(float sizeX, float sizeY);
    void SetSize(engine::Vector2 size) { SetSize(size.x, size.y); }
    void UpdatePosition();
    /// `point` is in global points; a collider inside a container is hit only when that container is ignored.
    bool ContainsPoint(engine::Vector2 point, ITouchReceiver* ignoreTouchable);

    /// For the owner's use, such as an item's index.
    int Data = -1;
    bool CircularCollision = false;
    /// A disabled collider takes no touch-began.
    bool Enabled = true;
    /// It does not hide the colliders below it from FTouchManager::IsColliderTouchable.
    bool PassThrough = false;

    // Touch receiver.
    bool HandleSingleTouchBegan(const FTouch& touch, ITouchReceiver* ignoreTouchable) override;
    void HandleSingleTouchMoved(const FTouch& touch) override;
    void HandleSingleTouchEnded(const FTouch& touch) override;
    void HandleSingleTouchCanceled(const FTouch& touch) override;
    void HandleAdditionalTouch(const FTouch& touch) override;
    bool CanHandleTouch(const FTouch& touch, ITouchReceiver* ignoreTouchable) override;
    std::string LogName() const override { return "UICollider" + Name; }
    FNode* SingleTouchableNode() override { return this; }
    bool WantAdditionalTouches() const override { return mWantAdditionalTouches; }
    engine::Object& ReceiverObject() override { return *this; }

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    /// Docked, the rectangle becomes the docked extents; the anchor stays.
    void SelfResizeExtents() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FUICollider(std::string_view name = {}, bool wantAdditionalTouches = false);

    void Raise(TouchSignal& signal, const FTouch& touch) { signal.Raise(this, touch); }

    TouchSignal mSignalPress;
    TouchSignal mSignalMove;
    TouchSignal mSignalRelease;
    TouchSignal mSignalCancel;
    TouchSignal mSignalAdditionalTouch;
    engine::Rect mCollider{};
    engine::Vector2 mAnchor{cCentredAnchor, cCentredAnchor};
    bool mWantAdditionalTouches = false;
    engine::Weak<FUICollider> mParentContainerCollider;
    float mReleaseActivationDistance = cUnlimitedReleaseDistance;
    int mTouchPriority = -1;
};

}  // namespace ui2d
