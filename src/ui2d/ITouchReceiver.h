#pragma once

#include <string>

#include "engine/Object.h"
#include "ui2d/FTouch.h"

namespace ui2d {

class FNode;

/// Something a touch can be given to: in the game, always a touch collider of the node tree.
class ITouchReceiver {
public:
    /// True takes the touch (and the finger, when the dispatcher captures). `ignoreTouchable` is a receiver left
    /// out of this dispatch: a container that offers the touch to what lies inside it passes itself.
    virtual bool HandleSingleTouchBegan(const FTouch& touch, ITouchReceiver* ignoreTouchable) = 0;
    /// A Moved or Stationary phase of the captured finger.
    virtual void HandleSingleTouchMoved(const FTouch& touch) = 0;
    virtual void HandleSingleTouchEnded(const FTouch& touch) = 0;
    virtual void HandleSingleTouchCanceled(const FTouch& touch) = 0;
    /// Any phase of another finger while this receiver holds finger 0.
    virtual void HandleAdditionalTouch(const FTouch& touch) = 0;
    /// Whether HandleSingleTouchBegan would take the touch, without its side effects.
    virtual bool CanHandleTouch(const FTouch& touch, ITouchReceiver* ignoreTouchable) = 0;
    virtual std::string LogName() const = 0;
    /// Higher is offered first when receivers are ordered by priority.
    virtual int TouchPriority() const = 0;
    /// The node standing for the receiver in the tree.
    virtual FNode* SingleTouchableNode() = 0;
    virtual bool WantAdditionalTouches() const = 0;
    /// The counted object the receiver is part of, so that links to it can tell when it has gone.
    virtual engine::Object& ReceiverObject() = 0;

protected:
    ~ITouchReceiver() = default;
};

/// A non-owning link to a receiver: it reads null once the object behind the receiver has gone. Receivers are
/// kept in lists across frames, where a plain pointer would outlive its target.
class FTouchReceiverLink {
public:
    FTouchReceiverLink() = default;
    FTouchReceiverLink(std::nullptr_t) {}
    FTouchReceiverLink(ITouchReceiver* receiver)
        : mReceiver(receiver), mObject(receiver ? &receiver->ReceiverObject() : nullptr) {}

    ITouchReceiver* Get() const { return mObject ? mReceiver : nullptr; }
    ITouchReceiver* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ITouchReceiver* other) const { return Get() == other; }
    bool operator==(const FTouchReceiverLink& other) const { return Get() == other.Get(); }

private:
    ITouchReceiver* mReceiver = nullptr;
    engine::Weak<engine::Object> mObject;
};

}  // namespace ui2d
