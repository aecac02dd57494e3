#pragma once

#include <cstdint>

namespace core {

/// The save version of a class and, optionally, the static field that is to receive the version a file was
/// written with.
struct FSaveVersionInfo {
    std::int32_t SaveVersion = 0;
    std::int32_t* LoadVersionFieldInfo = nullptr;

    void SetLoadVersion(std::int32_t version) const {
        if (LoadVersionFieldInfo != nullptr) *LoadVersionFieldInfo = version;
    }
};

}  // namespace core
