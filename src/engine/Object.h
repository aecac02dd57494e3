#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

namespace detail {
/// The shared cell behind every Weak to one object: it outlives the object and reads null once the object is
/// freed or its Destroy has been carried out.
struct WeakCell {
    Object* target = nullptr;
    std::uint32_t weakCount = 0;
};
}  // namespace detail

/// Base of everything shared in the game and the engine. It counts its references intrusively and is freed only
/// at the end of a frame, so a plain pointer to it stays good for the whole frame in which it was obtained.
///
/// Made only by Make<T>(); never on the stack, never deleted by hand.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Number of Refs to this object right now.
    std::uint32_t RefCount() const { return mRefs; }

    /// Counting is done by Ref; these are public only so that Ref needs no friend per type.
    void AddRef() noexcept { ++mRefs; }
    void ReleaseRef() noexcept;

    /// Clears every Weak to this object, now and for good: the engine calls this when it carries out a Destroy.
    void ClearWeakLinks() noexcept;

    /// Frees every object whose last Ref has gone, including those that freeing releases in turn. The engine
    /// calls this at the end of each frame; tests call it to settle.
    static void FreePending();
    /// Objects made and not yet freed.
    static std::size_t LiveCount();
    /// Objects waiting in the free queue.
    static std::size_t PendingCount();

protected:
    Object();
    virtual ~Object();

    /// Second phase of construction, run by Make once the object is counted: virtual calls and handing out
    /// `this` belong here.
    virtual void OnMade() {}

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    template <class T>
    friend class Weak;

    detail::WeakCell* AcquireWeakCell();
    void RunOnMade() { OnMade(); }
    static void QueueFree(Object* object);

    std::uint32_t mRefs = 0;
    bool mQueued = false;
    bool mWeakCleared = false;
    detail::WeakCell* mWeakCell = nullptr;
};

/// An owning reference to an Object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : mPtr(object) { Retain(); }
    Ref(const Ref& other) : mPtr(other.mPtr) { Retain(); }
    Ref(Ref&& other) noexcept : mPtr(std::exchange(other.mPtr, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : mPtr(other.Get()) {
        Retain();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : mPtr(other.Detach()) {}
    ~Ref() { Drop(); }

    Ref& operator=(const Ref& other) {
        Ref(other).Swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).Swap(*this);
        return *this;
    }
    Ref& operator=(T* object) {
        Ref(object).Swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    T* Get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }
    operator T*() const { return mPtr; }

    void Reset() { Ref().Swap(*this); }
    void Swap(Ref& other) noexcept { std::swap(mPtr, other.mPtr); }
    /// Gives up ownership without releasing; for moves between Ref types.
    T* Detach() noexcept { return std::exchange(mPtr, nullptr); }

private:
    void Retain() {
        if (mPtr) static_cast<Object*>(mPtr)->AddRef();
    }
    void Drop() {
        if (mPtr) static_cast<Object*>(mPtr)->ReleaseRef();
        mPtr = nullptr;
    }

    T* mPtr = nullptr;
};

/// A non-owning link to an Object. It reads null once the target is freed or the engine has carried out its
/// Destroy; never in the middle of a callback, since both happen only between frame phases.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) { Assign(object); }
    Weak(const Ref<T>& object) { Assign(object.Get()); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Ref<U>& object) {
        Assign(object.Get());
    }
    Weak(const Weak& other) : mCell(other.mCell), mPtr(other.mPtr) { Retain(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& other) {
        Assign(other.Get());
    }
    Weak(Weak&& other) noexcept
        : mCell(std::exchange(other.mCell, nullptr)), mPtr(std::exchange(other.mPtr, nullptr)) {}
    ~Weak() { Drop(); }

    Weak& operator=(const Weak& other) {
        Weak(other).Swap(*this);
        return *this;
    }
    Weak& operator=(Weak&& other) noexcept {
        Weak(std::move(other)).Swap(*this);
        return *this;
    }
    Weak& operator=(T* object) {
        Weak(object).Swap(*this);
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak& operator=(const Ref<U>& object) {
        Weak(object.Get()).Swap(*this);
        return *this;
    }
    Weak& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    /// The target, or null once it has gone.
    T* Get() const { return mCell && mCell->target ? mPtr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    Ref<T> Lock() const { return Ref<T>(Get()); }

    void Reset() { Weak().Swap(*this); }
    void Swap(Weak& other) noexcept {
        std::swap(mCell, other.mCell);
        std::swap(mPtr, other.mPtr);
    }

private:
    void Assign(T* object) {
        if (!object) return;
        mPtr = object;
        mCell = static_cast<Object*>(object)->AcquireWeakCell();
        Retain();
    }
    void Retain() {
        if (mCell) ++mCell->weakCount;
    }
    void Drop() {
        if (mCell && --mCell->weakCount == 0 && !mCell->target) delete mCell;
        mCell = nullptr;
        mPtr = nullptr;
    }

    detail::WeakCell* mCell = nullptr;
    T* mPtr = nullptr;
};

/// Makes an Object: constructs it, counts the first Ref, then runs its second phase.
template <class T, class... A>
auto Make(A&&... args) {
    static_assert(std::is_base_of_v<Object, T>, "Make is for Objects");
    Ref<T> made(new T(std::forward<A>(args)...));
    static_cast<Object*>(made.Get())->RunOnMade();
    return made;
}

/// Checked downcast between Objects; null when the object is not a T.
template <class T, class U>
T* Cast(U* object) {
    return dynamic_cast<T*>(object);
}

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.Get() == b.Get();
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
    return !a;
}
template <class T, class U>
bool operator==(const Weak<T>& a, const Weak<U>& b) {
    return a.Get() == b.Get();
}
template <class T>
bool operator==(const Weak<T>& a, std::nullptr_t) {
    return !a;
}

}  // namespace engine
