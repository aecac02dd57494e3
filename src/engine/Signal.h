#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

namespace engine {

/// Identifies a handler: its owner and either its member function or a key chosen by the caller, so that adding a
/// handler twice adds it once and it can be removed by name.
struct HandlerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 16> id{};

    bool operator==(const HandlerKey&) const = default;

    template <class T, class M>
    static HandlerKey ForMember(const T* owner, M method) {
        static_assert(sizeof(M) <= sizeof(id), "member function pointer too large for a handler key");
        HandlerKey key;
        key.owner = owner;
        std::memcpy(key.id.data(), &method, sizeof(M));
        return key;
    }
    static HandlerKey ForName(const void* owner, std::string_view name) {
        // FNV-1a over the name, tagged so that it cannot equal a member pointer's bytes.
        std::uint64_t hash = 1469598103934665603ull;
        for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
        HandlerKey key;
        key.owner = owner;
        key.id[15] = 0xA5;
        std::memcpy(key.id.data(), &hash, sizeof(hash));
        return key;
    }
    template <class F>
    static HandlerKey ForFunction(F* function) {
        HandlerKey key;
        key.id[15] = 0x5A;
        std::memcpy(key.id.data(), &function, sizeof(function));
        return key;
    }
};

namespace detail {
template <class T>
Weak<Object> OwnerLink(T* owner) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return Weak<Object>(static_cast<Object*>(owner));
    } else {
        return {};
    }
}
}  // namespace detail

/// The one event type. Handlers belong to an owner and end with it. A raise calls the handlers present when it
/// began, less those removed meanwhile and not added again; RaiseIncludingAdded also calls those added meanwhile.
template <class... Args>
class Signal {
public:
    using Function = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    template <class T, class C>
    requires std::is_base_of_v<C, T>
    void Add(T* owner, void (C::*method)(Args...)) {
        Insert(HandlerKey::ForMember(owner, method), detail::OwnerLink(owner), std::is_base_of_v<Object, T>,
               [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); });
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    void Remove(T* owner, void (C::*method)(Args...)) { Erase(HandlerKey::ForMember(owner, method)); }
    template <class T, class C>
    requires std::is_base_of_v<C, T>
    bool Contains(T* owner, void (C::*method)(Args...)) const {
        return Find(HandlerKey::ForMember(owner, method)) != nullptr;
    }

    /// A lambda handler, identified by its owner and a key of the caller's choosing.
    template <class T, class F>
    void Add(T* owner, std::string_view key, F&& function) {
        Insert(HandlerKey::ForName(owner, key), detail::OwnerLink(owner), std::is_base_of_v<Object, T>,
               Function(std::forward<F>(function)));
    }
    void Remove(const void* owner, std::string_view key) { Erase(HandlerKey::ForName(owner, key)); }
    bool Contains(const void* owner, std::string_view key) const {
        return Find(HandlerKey::ForName(owner, key)) != nullptr;
    }

    /// A free function, which has no owner and stays until removed.
    void Add(void (*function)(Args...)) { Insert(HandlerKey::ForFunction(function), {}, false, Function(function)); }
    void Remove(void (*function)(Args...)) { Erase(HandlerKey::ForFunction(function)); }

    /// Removes every handler of one owner.
    void RemoveAll(const void* owner) {
        for (auto& entry : mEntries)
            if (entry.key.owner == owner) entry.removed = true;
        Compact();
    }
    void Clear() {
        for (auto& entry : mEntries) entry.removed = true;
        Compact();
    }

    /// Handlers that would be called now.
    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& entry : mEntries)
            if (entry.Live()) ++count;
        return count;
    }
    bool Empty() const { return Count() == 0; }
    /// The owning objects of the handlers that would be called now, in calling order; for diagnostics.
    std::vector<Object*> OwnerObjects() const {
        std::vector<Object*> owners;
        for (const auto& entry : mEntries)
            if (entry.Live() && entry.owned) owners.push_back(entry.owner.Get());
        return owners;
    }

    void Raise(Args... args) { RaiseUpTo(false, args...); }
    void RaiseIncludingAdded(Args... args) { RaiseUpTo(true, args...); }

private:
    struct Entry {
        HandlerKey key;
        Weak<Object> owner;
        bool owned = false;
        bool removed = false;
        std::shared_ptr<Function> function;

        bool Live() const { return !removed && (!owned || owner); }
    };

    void Insert(const HandlerKey& key, Weak<Object> owner, bool owned, Function function) {
        for (auto& entry : mEntries) {
            if (!(entry.key == key)) continue;
            if (entry.Live()) return;  // added once only
            // Brought back where it stood, so a raise in progress still calls it.
            entry.removed = false;
            entry.owner = std::move(owner);
            entry.owned = owned;
            entry.function = std::make_shared<Function>(std::move(function));
            return;
        }
        mEntries.push_back(Entry{key, std::move(owner), owned, false, std::make_shared<Function>(std::move(function))});
    }

    void Erase(const HandlerKey& key) {
        for (auto& entry : mEntries)
            if (entry.key == key) entry.removed = true;
        Compact();
    }

    const Entry* Find(const HandlerKey& key) const {
        for (const auto& entry : mEntries)
            if (entry.key == key && entry.Live()) return &entry;
        return nullptr;
    }

    void Compact() {
        if (mRaising > 0) return;
        std::erase_if(mEntries, [](const Entry& entry) { return !entry.Live(); });
    }

    void RaiseUpTo(bool includeAdded, Args&... args) {
        const std::size_t presentAtStart = mEntries.size();
        ++mRaising;
        struct Leave {
            Signal* signal;
            ~Leave() {
                --signal->mRaising;
                signal->Compact();
            }
        } leave{this};
        for (std::size_t i = 0; i < (includeAdded ? mEntries.size() : presentAtStart); ++i) {
            if (!mEntries[i].Live()) continue;
            // A copy, since the handler may remove or replace itself, or grow the list.
            std::shared_ptr<Function> function = mEntries[i].function;
            (*function)(args...);
        }
    }

    std::vector<Entry> mEntries;
    int mRaising = 0;
};

/// The variant for events that other threads raise or join: handlers are keyed but hold no owner link, and each
/// raise calls a snapshot taken under the lock, outside it.
template <class... Args>
class LockedSignal {
public:
    using Function = std::function<void(Args...)>;

    void Add(const void* owner, std::string_view key, Function function) {
        std::lock_guard lock(mMutex);
        const HandlerKey handlerKey = HandlerKey::ForName(owner, key);
        for (const auto& entry : mEntries)
            if (entry.key == handlerKey) return;
        mEntries.push_back(Entry{handlerKey, std::make_shared<Function>(std::move(function))});
    }
    void Add(void (*function)(Args...)) {
        std::lock_guard lock(mMutex);
        const HandlerKey handlerKey = HandlerKey::ForFunction(function);
        for (const auto& entry : mEntries)
            if (entry.key == handlerKey) return;
        mEntries.push_back(Entry{handlerKey, std::make_shared<Function>(function)});
    }
    void Remove(const void* owner, std::string_view key) {
        std::lock_guard lock(mMutex);
        const HandlerKey handlerKey = HandlerKey::ForName(owner, key);
        std::erase_if(mEntries, [&](const Entry& entry) { return entry.key == handlerKey; });
    }
    void Remove(void (*function)(Args...)) {
        std::lock_guard lock(mMutex);
        const HandlerKey handlerKey = HandlerKey::ForFunction(function);
        std::erase_if(mEntries, [&](const Entry& entry) { return entry.key == handlerKey; });
    }
    void Clear() {
        std::lock_guard lock(mMutex);
        mEntries.clear();
    }
    std::size_t Count() const {
        std::lock_guard lock(mMutex);
        return mEntries.size();
    }

    void Raise(Args... args) {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(mMutex);
            snapshot = mEntries;
        }
        for (const auto& entry : snapshot) (*entry.function)(args...);
    }

private:
    struct Entry {
        HandlerKey key;
        std::shared_ptr<Function> function;
    };

    mutable std::mutex mMutex;
    std::vector<Entry> mEntries;
};

}  // namespace engine
