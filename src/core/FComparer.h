#pragma once

#include <compare>
#include <concepts>

namespace core {

namespace detail {
template <class T>
concept HasCompareTo = requires(const T& a, const T& b) {
    { a.CompareTo(b) } -> std::convertible_to<int>;
};
template <class T>
concept PointsToCompareTo = requires(const T& a, const T& b) {
    { a->CompareTo(*b) } -> std::convertible_to<int>;
};
}  // namespace detail

/// The ordering an item brings with it: its own CompareTo (also through a pointer or Ref to it), else its
/// built-in three-way comparison. Negative, zero or positive as `a` orders before, with or after `b`.
template <class T>
struct FComparer {
    int Compare(const T& a, const T& b) const {
        if constexpr (detail::HasCompareTo<T>) {
            return a.CompareTo(b);
        } else if constexpr (detail::PointsToCompareTo<T>) {
            return a->CompareTo(*b);
        } else {
            const auto order = a <=> b;
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        }
    }
    int operator()(const T& a, const T& b) const { return Compare(a, b); }
};

}  // namespace core
