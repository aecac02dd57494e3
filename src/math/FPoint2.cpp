/*
 * Implements the grid point's distances, cell numbering, neighbours and text forms. Distances
 * along the axes are built from AbsDifference and SaturatedSum, which work in 64 bits and stop at
 * INT_MAX, the same value that stands for unreachable. Parse splits its text at the comma and
 * leaves each half to ParseInt; one failing half makes the whole point invalid.
 */
#include "math/FPoint2.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace math {
namespace {

int AbsDifference(int a, int b) {
    const std::int64_t d = std::int64_t(a) - b;
    return static_cast<int>(std::min<std::int64_t>(d < 0 ? -d : d, INT_MAX));
}

// Only the upper end is clamped, which suffices because both arguments come from AbsDifference and
// are never negative.
int SaturatedSum(int a, int b) {
    return static_cast<int>(std::min<std::int64_t>(std::int64_t(a) + b, INT_MAX));
}

bool ParseInt(std::string_view text, int& value) {
    const auto isWhite = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && isWhite(text.back())) text.remove_suffix(1);
    // One sign at most: the number reader takes a minus, but not after a plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    // from_chars skips no white space and takes no plus sign, hence the trimming above. It also
    // stops quietly at the first character that is no digit, so the end is compared to refuse
    // "3x"; a number too large for int comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int& FPoint2::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    throw std::out_of_range("FPoint2 index");
}

int FPoint2::operator[](int index) const {
    // The cast is harmless because the element is returned by value, so the caller gets nothing to
    // write through.
    return const_cast<FPoint2&>(*this)[index];
}

float FPoint2::Magnitude() const {
    const int squared = static_cast<int>(static_cast<unsigned>(Times(x, x)) + static_cast<unsigned>(Times(y, y)));
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

float FPoint2::DistanceTo(FPoint2 p) const {
    const float dx = static_cast<float>(Wrap(p.x, x, -1));
    const float dy = static_cast<float>(Wrap(p.y, y, -1));
    return std::sqrt(dx * dx + dy * dy);
}

// pz is compared with y, since the grid's y is the world's z.
int FPoint2::ManhattanDistanceTo(int px, int pz) const {
    if (*this == invalid) return cUnreachable;
    return SaturatedSum(AbsDifference(px, x), AbsDifference(pz, y));
}

int FPoint2::ManhattanDistanceTo(FPoint2 p) const {
    if (p == invalid || *this == invalid) return cUnreachable;
    return SaturatedSum(AbsDifference(p.x, x), AbsDifference(p.y, y));
}

int FPoint2::MinimumCardinalDistance(FPoint2 p) const {
    return std::min(AbsDifference(p.x, x), AbsDifference(p.y, y));
}

void FPoint2::SetFromID(int id, int xSize) {
    // Besides a zero width, INT_MIN divided by -1 must be caught, as its quotient does not fit an
    // int.
    if (xSize == 0 || (xSize == -1 && id == INT_MIN)) {
        Invalidate();
        return;
    }
    // With a width of 10, id 23 gives (3, 2), and ConvertToID returns 3 + 10 * 2 = 23. Only an x
    // from 0 to xSize - 1 is sure to survive the round trip.
    Set(id % xSize, id / xSize);
}

// Nothing is cleared or checked against the grid's size, so the caller has to drop neighbours that
// lie outside.
void FPoint2::AddCardinalPoints(std::vector<FPoint2>& list) const {
    list.push_back({Wrap(x, 1, -1), y});
    list.push_back({x, Wrap(y, 1, 1)});
    list.push_back({Wrap(x, 1, 1), y});
    list.push_back({x, Wrap(y, 1, -1)});
}

std::string FPoint2::ToString() const {
    return fmt::format("[{}, {}]", x, y);
}

// Parse reads this form back, whereas the brackets of ToString make it return invalid.
std::string FPoint2::ToStringSimple() const {
    return fmt::format("{}, {}", x, y);
}

FPoint2 FPoint2::Parse(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return invalid;
    FPoint2 point;
    if (!ParseInt(text.substr(0, comma), point.x) || !ParseInt(text.substr(comma + 1), point.y)) return invalid;
    return point;
}

}  // namespace math
