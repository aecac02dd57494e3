#pragma once

#include <stdexcept>
#include <string>

namespace math {

/// Raised for a zero fixed-point divisor, the caller's misuse rather than a game condition.
class DivideByZeroError : public std::domain_error {
public:
    DivideByZeroError() : std::domain_error("Attempted to divide by zero.") {}
};

/// Raised for an argument outside an operation's domain; names the offending parameter.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), mParamName(std::move(paramName)) {}
    const std::string& ParamName() const { return mParamName; }

private:
    std::string mParamName;
};

}  // namespace math
