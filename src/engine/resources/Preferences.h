#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The engine's small key-value store that outlives a run (the save file keeps its backups here). Values are text;
/// the whole store is one file, written atomically, and flushed on pause and quit.
class Preferences {
public:
    /// Binds the store to its file and reads it; a missing file is an empty store, a damaged one is logged and
    /// set aside so that nothing is lost.
    static void Open(const std::filesystem::path& file);
    /// Writes pending changes and unbinds; an unbound store keeps values in memory only.
    static void Close();

    static std::optional<std::string> GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the file now when anything changed since the last write. Returns false when the write failed; the
    /// previous file then stays whole.
    static bool Save();
    static bool HasUnsavedChanges();
};

}  // namespace engine
