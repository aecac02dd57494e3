#pragma once

#include <cstdlib>
#include <filesystem>

namespace content_tests {

/// The complete assets folder the build lays beside the program: MERIDIAN_ASSETS when set, else "assets" in the
/// folder the tests run in.
inline std::filesystem::path LaidOutAssets() {
    const char* named = std::getenv("MERIDIAN_ASSETS");
    return named && *named ? std::filesystem::path(named) : std::filesystem::current_path() / "assets";
}

}  // namespace content_tests
