#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/FComparer.h"

namespace core {

/// A binary min-heap over items that order themselves (CompareTo): the open list of the tile-grid pathfinder.
///
/// Among equal items the order of extraction follows the sift rules below and the insertion history; it is neither
/// first-in-first-out nor last-in-first-out, and saved paths depend on it.
template <class T>
class FMinHeap {
public:
    FMinHeap() = default;
    explicit FMinHeap(int capacity) { mData.reserve(static_cast<std::size_t>(capacity)); }

    /// Sifts up; an item equal to its parent stays below it.
    void Insert(T item) {
        mData.push_back(std::move(item));
        std::size_t i = mData.size() - 1;
        while (i > 0) {
            const std::size_t parent = (i + 1) / 2 - 1;
            if (FComparer<T>{}.Compare(mData[parent], mData[i]) <= 0) break;
            std::swap(mData[parent], mData[i]);
            i = parent;
        }
    }

    T ExtractMin() {
        RequireItems();
        T smallest = std::move(mData.front());
        if (mData.size() > 1) mData.front() = std::move(mData.back());
        mData.pop_back();
        MinHeapify(0);
        return smallest;
    }

    const T& Peek() const {
        RequireItems();
        return mData.front();
    }

    int Count() const { return static_cast<int>(mData.size()); }
    /// The items in heap order.
    const std::vector<T>& Data() const { return mData; }

    /// Hands every item to `recycleList` (when given) in heap order, so that a caller can pool them, then empties.
    void Clear(std::vector<T>* recycleList = nullptr) {
        if (recycleList != nullptr)
            for (auto& item : mData) recycleList->push_back(std::move(item));
        mData.clear();
    }

protected:
    /// Restores heap order below `i`. A child replaces its parent only when strictly smaller, and the right child
    /// wins only when strictly smaller than the winner so far.
    void MinHeapify(std::size_t i) {
        const FComparer<T> compare;
        for (;;) {
            std::size_t smallest = i;
            const std::size_t left = 2 * i + 1;
            const std::size_t right = 2 * i + 2;
            if (left < mData.size() && compare.Compare(mData[left], mData[i]) < 0) smallest = left;
            if (right < mData.size() && compare.Compare(mData[right], mData[smallest]) < 0) smallest = right;
            if (smallest == i) return;
            std::swap(mData[i], mData[smallest]);
            i = smallest;
        }
    }

    /// Derived heaps that change an item's key in place restore the order with MinHeapify.
    std::vector<T> mData;

private:
    void RequireItems() const {
        if (mData.empty()) throw std::out_of_range("the heap is empty");
    }
};

}  // namespace core
