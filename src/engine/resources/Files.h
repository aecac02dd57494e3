#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Whole-file reads and writes for the game's own files (saves, settings, reports, caches). A write either
/// replaces the file completely or leaves the old one as it was, so that a crash or a full disk loses nothing.
class Files {
public:
    /// The file's bytes, or none when it does not exist or cannot be read.
    static std::optional<std::string> ReadAll(const std::filesystem::path& file);

    /// Writes `data` to a temporary file beside `file`, flushes it to the disk and renames it over `file`;
    /// missing folders are made and the new file is readable by its owner only. On failure the temporary file is
    /// removed, one line naming the file is logged, the old file stays whole and the result is false.
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view data);
};

}  // namespace engine
