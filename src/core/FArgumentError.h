#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace core {

/// A caller passed a value that the core library cannot work with; carries the name of the parameter at fault.
class FArgumentError : public std::invalid_argument {
public:
    FArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), mParamName(std::move(paramName)) {}

    const std::string& ParamName() const { return mParamName; }

private:
    std::string mParamName;
};

/// An argument outside the range that the operation accepts (a capacity below the size, a count past the end).
class FArgumentRangeError : public FArgumentError {
public:
    using FArgumentError::FArgumentError;
};

}  // namespace core
