#pragma once

#include <filesystem>

namespace engine {

/// The folders the game keeps files in, as a phone would give them: the persistent-data folder (saves, settings,
/// the log, reports, caches), the read-only data folder that ships with the game (the assets folder), and a
/// temporary folder that may be emptied between runs. Any thread may ask; the folders are set at start.
class DataFolders {
public:
    /// Where `--data-dir` points; replaces the default. Made on first use, not here.
    static void SetPersistentData(std::filesystem::path folder);
    /// The persistent-data folder, made on first use: by default $XDG_DATA_HOME/meridian, else
    /// ~/.local/share/meridian.
    static const std::filesystem::path& PersistentData();
    /// The default persistent-data folder for this environment.
    static std::filesystem::path DefaultPersistentData();

    /// The read-only data folder that ships with the game: the assets folder.
    static const std::filesystem::path& ReadOnlyData();

    /// Replaces the default temporary folder. Made on first use, not here.
    static void SetTemporary(std::filesystem::path folder);
    /// A folder of this user's own below the system's temporary folder, made on first use.
    static const std::filesystem::path& Temporary();

    /// Binds the engine's preference store to its file in the persistent-data folder. The application calls it
    /// once at start, after the options are read.
    static void OpenPreferences();
    static std::filesystem::path PreferencesFile();

    /// Forgets the folders set, as at launch.
    static void Reset();
};

}  // namespace engine
