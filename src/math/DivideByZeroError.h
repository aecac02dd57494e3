#pragma once

#include <stdexcept>

namespace math {

/// Raised for a zero fixed-point divisor, the caller's misuse rather than a game condition.
class DivideByZeroError : public std::domain_error {
public:
    DivideByZeroError() : std::domain_error("Attempted to divide by zero.") {}
};

}  // namespace math
