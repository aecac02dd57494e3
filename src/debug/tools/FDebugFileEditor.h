#pragma once

#include <string>

namespace game {

/// Lets the player edit a configuration file on the device: the phone's activity opens its editor for the file
/// and saves it the way named; the desktop host opens it in the desktop's editor for it.
class FDebugFileEditor {
public:
    /// The activity's method; the host's bridge finds it by this name and reads the two texts it is given.
    static constexpr const char* cMethod = "EditUserConfig";

    static void Show(const std::string& filename, const std::string& saveMethod);
};

}  // namespace game
