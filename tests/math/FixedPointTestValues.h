#pragma once

#include <string>

#include "core/FArgumentError.h"
#include "math/FixVector3.h"

// Shorthands of the fixed-point tests.
namespace fixed_point_test {

inline math::FixVector3 V(double x, double y, double z) {
    return math::FixVector3::Make(x, y, z);
}

/// The message of the argument error that f raises, or "no error".
template <class F>
std::string ArgumentErrorOf(F&& f) {
    try {
        f();
    } catch (const core::FArgumentError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace fixed_point_test
