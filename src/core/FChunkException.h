#pragma once

#include <stdexcept>
#include <string>

namespace core {

/// A chunk of binary data did not open or close as expected and the caller asked for a throw. The chunk reader
/// raises it without a message; the failure itself has already gone to the log as an assertion.
class FChunkException : public std::runtime_error {
public:
    FChunkException() : std::runtime_error("") {}
    explicit FChunkException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace core
