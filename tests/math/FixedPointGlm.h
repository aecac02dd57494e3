#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <random>

#include "math/FixMatrix4x4.h"
#include "math/FixQuaternion.h"

// Double-precision twins of the fixed-point types, for checking them against GLM, and well-conditioned random
// inputs.
namespace fixed_point_glm {

inline double D(math::Fix64 v) {
    return static_cast<double>(v);
}

inline glm::dvec3 G(const math::FixVector3& v) {
    return {D(v.x), D(v.y), D(v.z)};
}

/// GLM keeps w first in its constructor.
inline glm::dquat G(const math::FixQuaternion& q) {
    return glm::dquat(D(q.w), D(q.x), D(q.y), D(q.z));
}

/// GLM indexes column first.
inline glm::dmat4 G(const math::FixMatrix4x4& m) {
    glm::dmat4 g;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) g[c][r] = D(m(r, c));
    return g;
}

class RandomInput {
public:
    explicit RandomInput(unsigned seed) : mRandom(seed) {}

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(mRandom); }
    math::Fix64 Fix(double lo, double hi) { return math::Fix64::Make(Uniform(lo, hi)); }
    math::FixVector3 Vector(double lo, double hi) {
        const double x = Uniform(lo, hi);
        const double y = Uniform(lo, hi);
        const double z = Uniform(lo, hi);
        return math::FixVector3::Make(x, y, z);
    }
    /// A unit direction, not near zero before normalising.
    math::FixVector3 Direction() {
        for (;;) {
            const math::FixVector3 v = Vector(-1, 1);
            if (math::Fix64::Half < v.magnitude() && v.magnitude() < math::Fix64::One) return v.normalized();
        }
    }
    math::FixQuaternion Rotation() { return math::FixQuaternion::AngleAxisRads(Fix(-3, 3), Direction()); }
    /// Diagonally dominant, so far from singular.
    math::FixMatrix4x4 Matrix() {
        math::FixMatrix4x4 m;
        for (int i = 0; i < 16; ++i) m[i] = Fix(-1, 1);
        for (int i = 0; i < 4; ++i) m(i, i) = m(i, i) + math::Fix64(4);
        return m;
    }

private:
    std::mt19937 mRandom;
};

}  // namespace fixed_point_glm
