#pragma once

#include <string>

namespace core {

/// The invariant text forms of numbers that data files and messages use.
class FNumberFormat {
public:
    static constexpr int cShortDigits = 7;
    static constexpr int cRoundTripDigits = 9;

    /// Plain notation without trailing fraction zeros, or d.dddE+XX when the decimal exponent is -5 or lower or at
    /// least the number of significant digits.
    static std::string General(double value, int significantDigits);
    /// The short form of a float: seven significant digits.
    static std::string Short(float value) { return General(value, cShortDigits); }
    /// Seven significant digits when they read back to the same float, else nine.
    static std::string Exact(float value);
    /// The fewest significant digits that read back to the same float, in the general layout (10, 2.5, 1E-05).
    static std::string Shortest(float value);

private:
    /// significantDigits rounded digits, switching to an exponent at exponentLimit.
    static std::string Layout(double value, int significantDigits, int exponentLimit);
};

}  // namespace core
