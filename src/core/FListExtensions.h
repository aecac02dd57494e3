#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/FComparer.h"
#include "math/FRandom.h"

namespace core {

/// Operations on indexable lists (vectors and arrays alike): the median split of the AABB tree (QuickSelect) and
/// the shuffles behind player order and a sound set's shuffled cycle, whose use of the random source is part of a
/// reproducible run.
class FListExtensions {
public:
    /// Whether an element at `startIndex` or later equals `item`; the count is read again at each step.
    template <class List, class T>
    static bool Contains(const List& list, const T& item, int startIndex) {
        for (int i = startIndex; i < static_cast<int>(list.size()); ++i)
            if (list[Index(i)] == item) return true;
        return false;
    }

    /// Reorders `left` to `right` (inclusive) around the element at `left` and returns where that element ends:
    /// those before it order not after it, those after it not before it.
    template <class List, class Comparison>
    static int Partition(List& list, Comparison&& comparison, int left, int right) {
        auto pivot = std::move(list[Index(left)]);
        while (left < right) {
            int j = right;
            // The index test comes first, so that the hole left by a moved element is never compared.
            while (j > left && Compare(comparison, list[Index(j)], pivot) > 0) --j;
            if (j != left) list[Index(left++)] = std::move(list[Index(j)]);
            while (left < j && Compare(comparison, list[Index(left)], pivot) < 0) ++left;
            if (left == j) break;
            list[Index(j)] = std::move(list[Index(left)]);
            right = j - 1;
        }
        list[Index(left)] = std::move(pivot);
        return left;
    }

    /// The element that a sort would put at `k`, found in place: afterwards it stands at `k` with nothing greater
    /// before it and nothing smaller after it. The pivot is always the first element of the range. The ordering is
    /// the elements' own, a comparison function, or a comparer object with Compare(a, b).
    template <class List>
    static auto& QuickSelect(List& list, int k) {
        using T = std::decay_t<decltype(list[0])>;
        return QuickSelect(list, k, FComparer<T>{});
    }
    template <class List, class Comparison>
    static auto& QuickSelect(List& list, int k, Comparison&& comparison) {
        return QuickSelect(list, k, comparison, 0, static_cast<int>(list.size()) - 1);
    }
    /// The narrowing runs as a loop, so that a long range already in order costs time but not stack.
    template <class List, class Comparison>
    static auto& QuickSelect(List& list, int k, Comparison&& comparison, int left, int right) {
        for (;;) {
            const int p = Partition(list, comparison, left, right);
            if (p == k) return list[Index(p)];
            if (p < k) {
                left = p + 1;
            } else {
                right = p - 1;
            }
        }
    }

    /// Forward Fisher-Yates over the whole list, drawing j in [i, n) for i = 0 to n - 2; nothing without a list or
    /// a source.
    template <class List>
    static void Shuffle(List* list, math::FRandom* random) {
        if (list == nullptr || random == nullptr) return;
        const int count = static_cast<int>(list->size());
        for (int i = 0; i < count - 1; ++i) {
            const int j = random->RangeIntExclusive(i, count);
            std::swap((*list)[Index(i)], (*list)[Index(j)]);
        }
    }
    template <class List>
    static void Shuffle(List& list, math::FRandom& random) {
        Shuffle(&list, &random);
    }

    /// Shuffles `startIndex` to `endIndex` (inclusive) with the shared source, drawing j in [i, endIndex]. An
    /// `endIndex` below 0 or past the end means the last index. A sound set's shuffled cycle keeps its first entry
    /// in place with Shuffle(entries, 1, -1).
    template <class List>
    static void Shuffle(List& list, int startIndex, int endIndex) {
        const int last = static_cast<int>(list.size()) - 1;
        if (endIndex < 0 || endIndex > last) endIndex = last;
        for (int i = startIndex; i < endIndex; ++i) {
            const auto j = static_cast<int>(math::FRandom::Generic().RangeUInt(static_cast<std::uint32_t>(i),
                                                                               static_cast<std::uint32_t>(endIndex)));
            std::swap(list[Index(i)], list[Index(j)]);
        }
    }

private:
    template <class Comparison, class T>
    static int Compare(Comparison& comparison, const T& a, const T& b) {
        if constexpr (std::is_invocable_v<Comparison&, const T&, const T&>) {
            return comparison(a, b);
        } else {
            return comparison.Compare(a, b);
        }
    }
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
};

}  // namespace core
