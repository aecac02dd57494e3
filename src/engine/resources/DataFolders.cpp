#include "engine/resources/DataFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "engine/resources/Preferences.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr const char* cGameFolderName = "meridian";
constexpr const char* cPreferencesFileName = "Preferences.json";

/// A folder that is made the first time someone asks for it.
struct LazyFolder {
    std::filesystem::path path;
    bool made = false;

    void Set(std::filesystem::path folder) {
        path = std::move(folder);
        made = false;
    }
    const std::filesystem::path& Get(std::filesystem::path (*fallback)(), std::filesystem::perms perms) {
        if (path.empty()) path = fallback();
        if (!made) {
            std::error_code error;
            const bool created = std::filesystem::create_directories(path, error);
            if (error) Log::Error("Could not make the folder {}: {}", path.string(), error.message());
            if (created) std::filesystem::permissions(path, perms, error);
            made = !error;
        }
        return path;
    }
};

// Save files are written on worker threads, which may be the first to ask for the folder.
std::mutex& FolderMutex() {
    static std::mutex mutex;
    return mutex;
}

LazyFolder& PersistentFolder() {
    static LazyFolder folder;
    return folder;
}

LazyFolder& TemporaryFolder() {
    static LazyFolder folder;
    return folder;
}

std::filesystem::path DefaultTemporary() {
    std::error_code error;
    std::filesystem::path system = std::filesystem::temp_directory_path(error);
    if (error) system = "/tmp";
    return system / (std::string(cGameFolderName) + "-" + std::to_string(::getuid()));
}

// The shared temporary folder is open to everyone: a folder of our name that is not ours (or is a link) could be
// a trap, so take a fresh one instead.
bool OwnedDirectory(const std::filesystem::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

std::filesystem::path FreshTemporary() {
    std::string pattern = (DefaultTemporary().string() + "-XXXXXX");
    if (::mkdtemp(pattern.data())) return pattern;
    return DefaultTemporary();
}

const char* AbsoluteEnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    // The base-directory rules say that a relative value is to be ignored.
    return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

void DataFolders::SetPersistentData(std::filesystem::path folder) {
    std::lock_guard lock(FolderMutex());
    PersistentFolder().Set(std::move(folder));
}

const std::filesystem::path& DataFolders::PersistentData() {
    std::lock_guard lock(FolderMutex());
    return PersistentFolder().Get(&DataFolders::DefaultPersistentData, std::filesystem::perms::owner_all);
}

std::filesystem::path DataFolders::DefaultPersistentData() {
    if (const char* dataHome = AbsoluteEnvironmentPath("XDG_DATA_HOME"))
        return std::filesystem::path(dataHome) / cGameFolderName;
    if (const char* home = AbsoluteEnvironmentPath("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / cGameFolderName;
    // No home at all (a bare service account): keep the data beside the temporary files rather than nowhere.
    return DefaultTemporary() / "data";
}

const std::filesystem::path& DataFolders::ReadOnlyData() {
    return Resources::AssetsFolder();
}

void DataFolders::SetTemporary(std::filesystem::path folder) {
    std::lock_guard lock(FolderMutex());
    TemporaryFolder().Set(std::move(folder));
}

const std::filesystem::path& DataFolders::Temporary() {
    std::lock_guard lock(FolderMutex());
    LazyFolder& folder = TemporaryFolder();
    const bool isDefault = folder.path.empty() || folder.path == DefaultTemporary();
    const std::filesystem::path& path = folder.Get(&DefaultTemporary, std::filesystem::perms::owner_all);
    if (isDefault && !OwnedDirectory(path)) {
        Log::Warning("The temporary folder {} is not this user's own; using another", path.string());
        folder.Set(FreshTemporary());
        return folder.Get(&DefaultTemporary, std::filesystem::perms::owner_all);
    }
    return path;
}

std::filesystem::path DataFolders::PreferencesFile() {
    return PersistentData() / cPreferencesFileName;
}

void DataFolders::OpenPreferences() {
    Preferences::Open(PreferencesFile());
}

void DataFolders::Reset() {
    std::lock_guard lock(FolderMutex());
    PersistentFolder().Set({});
    TemporaryFolder().Set({});
}

}  // namespace engine
