#pragma once

#include <functional>
#include <vector>

#include "engine/Signal.h"
#include "engine/platform/PointerEvent.h"
#include "ui2d/FTouch.h"
#include "ui2d/ITouchReceiver.h"

namespace ui2d {

class FNode;
class FUICollider;
class ITesseraPlatform;

/// Routes each frame's touches to the interface. Only finger 0 is ever captured: the first receiver that takes its
/// touch-began holds it until it ends or is cancelled, and other fingers reach that holder as additional touches
/// when it wants them. Which receivers are offered a touch-began, and in which order, comes from the priority
/// callback that the HUD installs (top page first). The driver makes one and runs it once per frame.
class FTouchManager {
public:
    using ReceiverList = std::vector<FTouchReceiverLink>;
    /// Fills the list (clearing it first) with the receivers to offer a touch-began to, in that order.
    using DoGetTouchPriorityList = std::function<void(ReceiverList& candidates)>;

    /// Touches are made from the mouse only while this is on. The manager turns it off when it is made: the engine
    /// already presents the left mouse button as finger 0.
    static inline bool ShouldMouseEmulateTouch = true;

    explicit FTouchManager(ITesseraPlatform& platform);

    /// The per-frame pass: this frame's touches, in order, then the registrations made meanwhile.
    void Update();
    /// Dispatches one touch; gives the receiver that holds or took it, or null. `onlyForParent` limits a
    /// touch-began to receivers below that node; without `setSingleTouchable` a taker does not capture.
    ITouchReceiver* ProcessSingleTouch(const FTouch& touch, ITouchReceiver* ignoreTouchable, FNode* onlyForParent,
                                       bool setSingleTouchable);

    void AddSingleTouchTarget(ITouchReceiver* touchable);
    void RemoveSingleTouchTarget(ITouchReceiver* touchable);
    /// Called with the touch whenever the holder of finger 0 has been sent its end or cancel; added once.
    template <class T, class C>
    void AddSingleTouchEndedAction(T* owner, void (C::*action)(FTouch)) {
        mSingleTouchEndedAction.Add(owner, action);
    }
    template <class T, class C>
    void RemoveSingleTouchEndedAction(T* owner, void (C::*action)(FTouch)) {
        mSingleTouchEndedAction.Remove(owner, action);
    }

    ITouchReceiver* TheSingleTouchable() const { return mTheSingleTouchable.Get(); }
    void SetTheSingleTouchable(ITouchReceiver* touchable) { mTheSingleTouchable = touchable; }
    bool DoesTheSingleTouchableExist() const { return TheSingleTouchable() != nullptr; }
    /// Drops the holder of finger 0 without telling it.
    void ClearSingleTouchable() { mTheSingleTouchable = nullptr; }

    DoGetTouchPriorityList OnGetPriorityList;

    /// Takes one of the engine's mouse events for the next pass, while touches are made from the mouse.
    void ProcessEvent(const engine::PointerEvent& event);
    FTouch CreateMouseTouch(int buttonID, float offsetX, float offsetY, float touchScale) const;
    /// Whether the engine's own interface lies under the pointer; the engine has none, so never.
    bool IsOverKilnGUI(int buttonID) const;

    /// A stage renumbered its depths, and a collider's default priority is its depth.
    void HandleDepthChange() { mNeedsPrioritySort = true; }
    /// Whether the collider is the first enabled, solid collider of this frame's candidates under the point.
    bool IsColliderTouchable(FUICollider* collider, engine::Vector2 mousePos) const;
    static int PriorityComparison(const ITouchReceiver* a, const ITouchReceiver* b);
    void UpdatePrioritySorting();

    const ReceiverList& RegisteredTouchables() const { return mSingleTouchables; }
    std::size_t PendingTouchCount() const { return mPendingTouches.size(); }

private:
    ITouchReceiver* ProcessOtherFinger(const FTouch& touch);
    ITouchReceiver* ProcessEnd(const FTouch& touch, ITouchReceiver* ignoreTouchable);
    ITouchReceiver* ProcessBegan(const FTouch& touch, ITouchReceiver* ignoreTouchable, FNode* onlyForParent,
                                 bool setSingleTouchable);
    static bool OfferedTo(ITouchReceiver* candidate, ITouchReceiver* ignoreTouchable, FNode* onlyForParent);
    void RefillCandidates();
    void AppendMouseTouches(std::vector<FTouch>& touches);
    void AppendPolledMouseTouches(std::vector<FTouch>& touches) const;
    void AppendDeviceTouches(std::vector<FTouch>& touches) const;
    void ApplyDeferredRegistrations();
    /// Pixels from the bottom left to points from the screen origin.
    static engine::Vector2 ToPoints(engine::Vector2 rawPosition);

    ITesseraPlatform& mPlatform;
    ReceiverList mSingleTouchables;
    ReceiverList mSingleTouchablesToAdd;
    ReceiverList mSingleTouchablesToRemove;
    FTouchReceiverLink mTheSingleTouchable;
    ReceiverList mSingleTouchablesNew;
    bool mUpdating = false;
    bool mNeedsPrioritySort = false;
    std::vector<FTouch> mPendingTouches;
    engine::Signal<FTouch> mSingleTouchEndedAction;
};

}  // namespace ui2d
