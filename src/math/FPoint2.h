#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "math/Fix64.h"

namespace math {

struct FixVector2;
struct FixVector3;

/// A tile position on a room's grid: x the column, y the row. `invalid` marks the absence of a position.
struct FPoint2 {
    static constexpr int cInvalidComponent = INT_MIN;
    /// What the Manhattan distances report for an invalid point: unreachable.
    static constexpr int cUnreachable = INT_MAX;
    static const FPoint2 zero;
    static const FPoint2 invalid;

    int x = 0;
    int y = 0;

    constexpr FPoint2() = default;
    constexpr FPoint2(int newX, int newY) : x(newX), y(newY) {}
    FPoint2(Fix64 newX, Fix64 newY) : x(Fix64::FloorToInt(newX)), y(Fix64::FloorToInt(newY)) {}
    /// The cell under a point, floored.
    explicit FPoint2(const FixVector2& p);
    /// The cell under a point of the ground plane: its y is the world's z.
    explicit FPoint2(const FixVector3& p);

    /// (x, 0, y) on the ground plane.
    FixVector3 ToFixVector3() const;
    /// (x + offset, 0, y + offset).
    FixVector3 ToFixVector3(Fix64 offset) const;

    void Set(int newX, int newY) {
        x = newX;
        y = newY;
    }
    void Zero() { Set(0, 0); }
    void Invalidate() { Set(cInvalidComponent, cInvalidComponent); }
    /// Only x is tested.
    constexpr bool IsInvalid() const { return x == cInvalidComponent; }
    constexpr bool IsValid() const { return x != cInvalidComponent; }

    /// 0 is x, 1 is y; any other index raises std::out_of_range.
    int& operator[](int index);
    int operator[](int index) const;

    friend constexpr FPoint2 operator+(FPoint2 a, FPoint2 b) { return {Wrap(a.x, b.x, 1), Wrap(a.y, b.y, 1)}; }
    friend constexpr FPoint2 operator-(FPoint2 a, FPoint2 b) { return {Wrap(a.x, b.x, -1), Wrap(a.y, b.y, -1)}; }
    friend constexpr FPoint2 operator*(FPoint2 p, int k) { return {Times(p.x, k), Times(p.y, k)}; }
    friend constexpr FPoint2 operator*(int k, FPoint2 p) { return p * k; }
    friend constexpr bool operator==(FPoint2 a, FPoint2 b) = default;
    bool Equals(FPoint2 p) const { return *this == p; }
    constexpr int GetHashCode() const { return x ^ y; }

    /// sqrt(x*x + y*y), the sum in 32-bit integers.
    float Magnitude() const;
    float DistanceTo(FPoint2 p) const;
    int ManhattanDistanceTo(int px, int pz) const;
    int ManhattanDistanceTo(FPoint2 p) const;
    int MinimumCardinalDistance(FPoint2 p) const;
    /// The cell index in a grid xSize cells wide.
    int ConvertToID(int xSize) const { return static_cast<int>(static_cast<unsigned>(x) + Times(xSize, y)); }
    /// The inverse of ConvertToID; a width of zero gives `invalid`.
    void SetFromID(int id, int xSize);
    /// Appends the four neighbours: left, up, right, down.
    void AddCardinalPoints(std::vector<FPoint2>& list) const;

    /// "[3, -4]".
    std::string ToString() const;
    /// "3, -4".
    std::string ToStringSimple() const;
    /// Two integers separated by one comma, white space around each allowed; anything else gives `invalid`.
    static FPoint2 Parse(std::string_view text);

private:
    static constexpr int Wrap(int a, int b, int sign) {
        return static_cast<int>(sign > 0 ? static_cast<unsigned>(a) + static_cast<unsigned>(b)
                                         : static_cast<unsigned>(a) - static_cast<unsigned>(b));
    }
    static constexpr int Times(int a, int k) {
        return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(k));
    }
};

inline constexpr FPoint2 FPoint2::zero{0, 0};
inline constexpr FPoint2 FPoint2::invalid{cInvalidComponent, cInvalidComponent};

/// Lets grid points key hashed containers.
struct FPoint2Comparer {
    bool operator()(FPoint2 a, FPoint2 b) const { return a == b; }
    std::size_t operator()(FPoint2 a) const { return static_cast<std::size_t>(static_cast<unsigned>(a.GetHashCode())); }
};

}  // namespace math

template <>
struct std::hash<math::FPoint2> {
    std::size_t operator()(math::FPoint2 p) const { return math::FPoint2Comparer{}(p); }
};
