#pragma once

#include <cstdint>

namespace math {

/// One pass of the digit-by-digit square root that the small fixed-point formats share: takes the root's digits
/// from bit down to the lowest, moving them from the remainder num into result.
inline void AddRootDigits(std::uint32_t& num, std::uint32_t& result, std::uint32_t bit) {
    for (; bit != 0; bit >>= 2) {
        if (num >= result + bit) {
            num -= result + bit;
            result = (result >> 1) + bit;
        } else {
            result >>= 1;
        }
    }
}

}  // namespace math
