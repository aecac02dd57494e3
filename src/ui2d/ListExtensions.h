#pragma once

#include <vector>

namespace ui2d {

/// The list helpers of the interface: the stable sort that orders children by Z.
struct ListExtensions {
    /// The last element; an empty list is a usage error and throws std::out_of_range.
    template <class T>
    static T& GetLastObject(std::vector<T>& list) {
        return list.at(list.size() - 1);
    }

    /// Stable insertion sort: equal elements never pass each other, so sorting a sorted list changes nothing.
    template <class T, class Compare>
    static void InsertionSort(std::vector<T>& list, Compare comparison) {
        for (std::size_t index = 1; index < list.size(); ++index) {
            T item = list[index];
            std::size_t j = index;
            for (; j > 0 && comparison(list[j - 1], item) > 0; --j) list[j] = list[j - 1];
            list[j] = item;
        }
    }
};

}  // namespace ui2d
