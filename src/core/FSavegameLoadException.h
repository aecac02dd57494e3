#pragma once

#include <stdexcept>
#include <string>

namespace core {

/// A savegame, or an object in it, could not be loaded: a bad header, a reference that does not fit, or data
/// that a loading class refuses.
class FSavegameLoadException : public std::runtime_error {
public:
    FSavegameLoadException() : std::runtime_error("") {}
    explicit FSavegameLoadException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace core
