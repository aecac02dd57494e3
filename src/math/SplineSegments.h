#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

// The segment layout that the float and fixed-point splines share: which keys each curve is built from, and which
// curve covers a time.
namespace math::spline_segments {

/// The keys of one curve: its two ends and their neighbours.
struct Neighbours {
    std::size_t previous, start, end, next;
};

/// Curve j of n keys. The end keys are their own neighbours unless the path loops, when the last key stands for
/// the first: key n - 2 precedes key 0 and key 1 follows key n - 1.
inline Neighbours NeighboursOf(std::size_t j, std::size_t n, bool loopTangents) {
    Neighbours nb{j == 0 ? 0 : j - 1, j, j + 1, j + 2 < n ? j + 2 : n - 1};
    if (n >= 3 && loopTangents) {
        if (j == 0) nb.previous = n - 2;
        if (j == n - 2) nb.next = 1;
    }
    return nb;
}

inline void RequireTwoKeys(std::size_t keys) {
    if (keys < 2) throw std::out_of_range("A spline needs at least two keys.");
}

/// The first curve whose end time is not before r, by binary search; the last curve when r is past them all.
template <class Time>
int FindCurve(const std::vector<Time>& endTimes, Time r) {
    int lo = 0;
    int hi = static_cast<int>(endTimes.size()) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (r <= endTimes[static_cast<std::size_t>(mid)]) {
            if (mid == 0 || r > endTimes[static_cast<std::size_t>(mid - 1)]) return mid;
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    return static_cast<int>(endTimes.size()) - 1;
}

}  // namespace math::spline_segments
