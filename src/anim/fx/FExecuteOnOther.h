#pragma once

#include "engine/GameObject.h"
#include "engine/Signal.h"

namespace game {

/// Tells code that is not a component of an object when that object is destroyed, enabled or disabled. Each
/// handler is an owner with its member function (or an owner with a key, for a lambda) and is held once.
class FExecuteOnOther final : public engine::Component {
public:
    using Event = engine::Signal<engine::GameObject*>;

    template <class T, class C>
    void AddOnDestroyEvent(T* owner, void (C::*method)(engine::GameObject*)) {
        AddOnce(mOnDestroyEvent, owner, method);
    }
    template <class T, class C>
    void RemoveOnDestroyEvent(T* owner, void (C::*method)(engine::GameObject*)) {
        mOnDestroyEvent.Remove(owner, method);
    }
    template <class T, class C>
    void AddOnEnableEvent(T* owner, void (C::*method)(engine::GameObject*)) {
        AddOnce(mOnEnableEvent, owner, method);
    }
    template <class T, class C>
    void RemoveOnEnableEvent(T* owner, void (C::*method)(engine::GameObject*)) {
        mOnEnableEvent.Remove(owner, method);
    }
    template <class T, class C>
    void AddOnDisableEvent(T* owner, void (C::*method)(engine::GameObject*)) {
        AddOnce(mOnDisableEvent, owner, method);
    }
    template <class T, class C>
    void RemoveOnDisableEvent(T* owner, void (C::*method)(engine::GameObject*)) {
        mOnDisableEvent.Remove(owner, method);
    }
    /// The lists themselves, for handlers given by an owner and a key.
    Event& OnDestroyEvent() { return mOnDestroyEvent; }
    Event& OnEnableEvent() { return mOnEnableEvent; }
    Event& OnDisableEvent() { return mOnDisableEvent; }

protected:
    void OnEnable() override { mOnEnableEvent.Raise(&Go()); }
    void OnDisable() override { mOnDisableEvent.Raise(&Go()); }
    void OnDestroy() override { mOnDestroyEvent.Raise(&Go()); }

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FExecuteOnOther() = default;

    /// Adding again moves the handler to the end, held once.
    template <class T, class C>
    static void AddOnce(Event& event, T* owner, void (C::*method)(engine::GameObject*)) {
        event.Remove(owner, method);
        event.Add(owner, method);
    }

    Event mOnDestroyEvent;
    Event mOnEnableEvent;
    Event mOnDisableEvent;
};

/// The same on any object: the object's FExecuteOnOther is added when it has none.
class FExecuteOnOtherExtensions {
public:
    template <class T, class C>
    static void AddOnDestroyEvent(engine::GameObject& object, T* owner, void (C::*method)(engine::GameObject*)) {
        Get(object).AddOnDestroyEvent(owner, method);
    }
    template <class T, class C>
    static void RemoveOnDestroyEvent(engine::GameObject& object, T* owner, void (C::*method)(engine::GameObject*)) {
        if (auto* events = object.GetComponent<FExecuteOnOther>()) events->RemoveOnDestroyEvent(owner, method);
    }
    template <class T, class C>
    static void AddOnEnableEvent(engine::GameObject& object, T* owner, void (C::*method)(engine::GameObject*)) {
        Get(object).AddOnEnableEvent(owner, method);
    }
    template <class T, class C>
    static void RemoveOnEnableEvent(engine::GameObject& object, T* owner, void (C::*method)(engine::GameObject*)) {
        if (auto* events = object.GetComponent<FExecuteOnOther>()) events->RemoveOnEnableEvent(owner, method);
    }
    template <class T, class C>
    static void AddOnDisableEvent(engine::GameObject& object, T* owner, void (C::*method)(engine::GameObject*)) {
        Get(object).AddOnDisableEvent(owner, method);
    }
    template <class T, class C>
    static void RemoveOnDisableEvent(engine::GameObject& object, T* owner, void (C::*method)(engine::GameObject*)) {
        if (auto* events = object.GetComponent<FExecuteOnOther>()) events->RemoveOnDisableEvent(owner, method);
    }

private:
    static FExecuteOnOther& Get(engine::GameObject& object) {
        if (auto* found = object.GetComponent<FExecuteOnOther>()) return *found;
        return *object.AddComponent<FExecuteOnOther>();
    }
};

}  // namespace game
