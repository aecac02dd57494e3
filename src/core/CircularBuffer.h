#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/FArgumentError.h"

namespace core {

/// A ring of fixed capacity that keeps items oldest first: the console history, the frame-time graph and the
/// performance counters' history. When full, a put either fails or drops the oldest item.
///
/// Note the names: PeekFirst is the newest item, PeekLast the oldest. Not safe across threads; callers that share
/// one lock SyncRoot().
template <class T>
class CircularBuffer {
public:
    explicit CircularBuffer(int capacity, bool allowOverflow = false) : mAllowOverflow(allowOverflow) {
        if (capacity < 0) throw FArgumentError("capacity must be greater than or equal to zero.", "capacity");
        mCapacity = capacity;
        mBuffer.resize(static_cast<std::size_t>(capacity));
    }

    bool AllowOverflow() const { return mAllowOverflow; }
    void SetAllowOverflow(bool allow) { mAllowOverflow = allow; }

    int Capacity() const { return mCapacity; }
    /// Moves every item, in order, into new storage of `value` slots.
    void SetCapacity(int value) {
        if (value == mCapacity) return;
        if (value < mSize)
            throw FArgumentRangeError("value must be greater than or equal to the buffer size.", "value");
        std::vector<T> storage(static_cast<std::size_t>(value));
        CopyOldest(mSize, std::span<T>(storage));
        mBuffer = std::move(storage);
        mCapacity = value;
        mHead = 0;
        mTail = value == 0 ? 0 : mSize % value;
    }

    int Size() const { return mSize; }
    int Count() const { return mSize; }
    bool IsFull() const { return mSize == mCapacity; }
    bool IsEmpty() const { return mSize == 0; }

    bool Contains(const T& item) const {
        for (int i = 0; i < mSize; ++i)
            if (mBuffer[Slot(i)] == item) return true;
        return false;
    }

    /// Forgets the items; the storage and its leftovers stay.
    void Clear() { mSize = mHead = mTail = 0; }

    void Put(const T& item) {
        if (mSize == mCapacity) {
            if (!mAllowOverflow) throw std::runtime_error("Buffer is full.");
            // With no slot at all there is nothing to overwrite: the item is dropped at once.
            if (mCapacity == 0) return;
            mHead = Next(mHead);
        }
        mBuffer[mTail] = item;
        mTail = Next(mTail);
        mSize = std::min(mSize + 1, mCapacity);
    }

    int Put(std::span<const T> source) { return Put(source, 0, static_cast<int>(source.size())); }
    /// Appends `count` items of `source` from `offset` on. Without overflow only the free slots are filled; with it
    /// the buffer ends holding the last `Capacity` items written. Returns the number of items taken.
    int Put(std::span<const T> source, int offset, int count) {
        if (!mAllowOverflow) count = std::min(count, mCapacity - mSize);
        if (count <= 0 || mCapacity == 0) return std::max(count, 0);
        for (int i = 0; i < count; ++i) {
            mBuffer[mTail] = source[static_cast<std::size_t>(offset + i)];
            mTail = Next(mTail);
        }
        mSize = static_cast<int>(std::min<long long>(static_cast<long long>(mSize) + count, mCapacity));
        // Overwritten items are gone: the oldest survivor sits just after the last slot written.
        mHead = (mTail - mSize + mCapacity) % mCapacity;
        return count;
    }

    void Skip(int count) {
        const int taken = std::clamp(count, 0, mSize);
        if (taken == 0) return;
        mHead = (mHead + taken) % mCapacity;
        mSize -= taken;
    }

    T Get() {
        RequireItems();
        T item = mBuffer[mHead];
        mHead = Next(mHead);
        --mSize;
        return item;
    }
    /// A new array of `count` places: the oldest items, removed, then T's default in any places left.
    std::vector<T> Get(int count) {
        std::vector<T> result(static_cast<std::size_t>(std::max(count, 0)));
        Get(std::span<T>(result));
        return result;
    }
    int Get(std::span<T> destination) { return Get(destination, 0, static_cast<int>(destination.size())); }
    int Get(std::span<T> destination, int offset, int count) {
        const int taken = std::clamp(count, 0, mSize);
        for (int i = 0; i < taken; ++i) {
            destination[static_cast<std::size_t>(offset + i)] = mBuffer[mHead];
            mHead = Next(mHead);
        }
        mSize -= taken;
        return taken;
    }

    /// The newest item.
    const T& PeekFirst() const {
        RequireItems();
        return mBuffer[Slot(mSize - 1)];
    }
    T PeekFirstOrDefault(const T& defaultValue) const { return mSize == 0 ? defaultValue : PeekFirst(); }
    /// The oldest item.
    const T& PeekLast() const {
        RequireItems();
        return mBuffer[mHead];
    }
    /// The item `index` places after the oldest; `index` lies in 0 to Size() - 1.
    const T& Peek(int index) const {
        RequireItems();
        return mBuffer[Slot(index)];
    }
    /// The item `index` places before the newest; `index` lies in 0 to Size() - 1.
    const T& PeekBack(int index) const {
        RequireItems();
        return mBuffer[Slot(mSize - 1 - index)];
    }

    void CopyTo(std::span<T> array, int arrayIndex = 0) const { CopyTo(0, array, arrayIndex, mSize); }
    /// Copies the `count` oldest items into `array` from `arrayIndex`; the items always start from the oldest, as
    /// every caller passes 0 for `index`.
    void CopyTo(int /*index*/, std::span<T> array, int arrayIndex, int count) const {
        if (count > mSize) throw FArgumentRangeError("count cannot be greater than the buffer size.", "count");
        if (count <= 0) return;
        CopyOldest(count, array.subspan(static_cast<std::size_t>(arrayIndex)));
    }

    std::vector<T> ToArray() const {
        std::vector<T> result(static_cast<std::size_t>(mSize));
        CopyOldest(mSize, std::span<T>(result));
        return result;
    }
    /// The slots themselves, in slot order.
    const std::vector<T>& GetBuffer() const { return mBuffer; }

    /// As a general collection: takes out the oldest item, whatever the argument; false when empty.
    bool Remove(const T& /*item*/) {
        if (mSize == 0) return false;
        Get();
        return true;
    }
    bool IsSynchronized() const { return false; }
    /// A lock for callers that share the buffer between threads; made once, on the first request.
    std::mutex& SyncRoot() const { return mSyncRoot.Get(); }

    /// Walks the live buffer from the oldest slot at the time it starts, stopping once it has yielded as many
    /// items as the buffer holds at that moment. Changes made meanwhile are not detected.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        Iterator(const CircularBuffer* buffer, int slot) : mOwner(buffer), mSlot(slot) {}

        reference operator*() const { return mOwner->mBuffer[mSlot]; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            mSlot = mOwner->Next(mSlot);
            ++mYielded;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return mOwner == nullptr || mYielded >= mOwner->mSize; }

    private:
        const CircularBuffer* mOwner = nullptr;
        int mSlot = 0;
        int mYielded = 0;
    };

    Iterator begin() const { return Iterator(this, mHead); }
    std::default_sentinel_t end() const { return {}; }

private:
    /// A mutex made on first request, also when two threads ask at once; a copied buffer gets its own.
    class LazyMutex {
    public:
        LazyMutex() = default;
        LazyMutex(const LazyMutex&) {}
        LazyMutex& operator=(const LazyMutex&) { return *this; }
        std::mutex& Get() const {
            std::call_once(mOnce, [this] { mMutex = std::make_unique<std::mutex>(); });
            return *mMutex;
        }

    private:
        mutable std::once_flag mOnce;
        mutable std::unique_ptr<std::mutex> mMutex;
    };

    int Next(int slot) const { return slot + 1 == mCapacity ? 0 : slot + 1; }
    std::size_t Slot(int offsetFromHead) const {
        const int slot = (mHead + offsetFromHead) % mCapacity;
        return static_cast<std::size_t>(slot < 0 ? slot + mCapacity : slot);
    }
    void RequireItems() const {
        if (mSize == 0) throw std::logic_error("Buffer is empty.");
    }
    void CopyOldest(int count, std::span<T> destination) const {
        for (int i = 0; i < count; ++i) destination[static_cast<std::size_t>(i)] = mBuffer[Slot(i)];
    }

    int mCapacity = 0;
    int mSize = 0;
    int mHead = 0;
    int mTail = 0;
    std::vector<T> mBuffer;
    LazyMutex mSyncRoot;
    bool mAllowOverflow = false;
};

}  // namespace core
