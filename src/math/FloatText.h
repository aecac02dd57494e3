#pragma once

#include <string>

namespace math {

/// A float with a fixed count of fraction digits, its exact value rounded half away from zero, "." as the point:
/// the form that display texts and vector texts use.
std::string FormatFixed(double value, int fractionDigits);

}  // namespace math
