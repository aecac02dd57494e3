#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/FCoreUtil.h"

namespace core {

/// The platform's secure key-value store for small entries, as the save file reaches it. The application fills
/// these in where the platform has such a store; unfilled, the store is unavailable, stores nothing and finds
/// nothing, so save files work with files alone.
class FKeychainHooks {
public:
    static inline std::function<bool()> Available;
    static inline std::function<std::optional<FBytes>(std::string_view key)> GetBytes;
    static inline std::function<void(std::string_view key, const FBytes& bytes)> SetBytes;
    /// `compressed` says whether the entry is kept compressed.
    static inline std::function<std::optional<std::string>(std::string_view key, bool compressed)> GetString;
    static inline std::function<void(std::string_view key, std::string_view value, bool compressed)> SetString;

    static bool IsAvailable() { return Available && Available(); }
    static std::optional<FBytes> Bytes(std::string_view key) { return GetBytes ? GetBytes(key) : std::nullopt; }
    static void StoreBytes(std::string_view key, const FBytes& bytes) {
        if (SetBytes) SetBytes(key, bytes);
    }
    static std::optional<std::string> String(std::string_view key, bool compressed) {
        return GetString ? GetString(key, compressed) : std::nullopt;
    }
    static void StoreString(std::string_view key, std::string_view value, bool compressed) {
        if (SetString) SetString(key, value, compressed);
    }
    /// Back to no store at all; for tests and shut-down.
    static void Reset() {
        Available = nullptr;
        GetBytes = nullptr;
        SetBytes = nullptr;
        GetString = nullptr;
        SetString = nullptr;
    }
};

}  // namespace core
