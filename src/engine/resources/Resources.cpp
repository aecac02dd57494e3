/*
 * Turns a path and a kind into a live object: the path is checked, tried with the kind's
 * extensions, confirmed to lie inside the assets folder and read by that kind's loader. The calls
 * share one process-wide state with the folder, the loaders and a cache of weak references, so the
 * cache alone keeps no object alive. No lock guards this state. A kind's loader must be set before
 * its first load, and a change of folder empties the cache, because cache keys hold the path but
 * not the folder.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <exception>
#include <set>
#include <system_error>
#include <unordered_map>

#include "engine/resources/ReadWatcher.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct State {
    fs::path assets;
    bool assetsSet = false;
    std::array<Resources::Loader, cResourceKindCount> loaders;
    std::unordered_map<std::string, Weak<Object>> cache;
    // Entry count at which the next sweep runs. It starts at 0, so the first stored resource
    // sweeps an empty cache and raises it to 64.
    std::size_t sweepAt = 0;
    ReadWatcher readWatcher;
};

// Built on first use, so it is ready even for calls made while other static objects are being
// initialized.
State& TheState() {
    static State state;
    return state;
}

std::size_t KindIndex(ResourceKind kind) {
    return static_cast<std::size_t>(kind);
}

// The kind becomes one leading letter: "Atlases/UI" is "AAtlases/UI" as text and "CAtlases/UI" as
// a texture. The prefix has a fixed length, so two different pairs cannot give the same key.
std::string CacheKey(std::string_view path, ResourceKind kind) {
    std::string key(1, static_cast<char>('A' + static_cast<int>(kind)));
    key += path;
    return key;
}

// Dead entries are dropped now and then rather than on every load.
void SweepCache(State& state) {
    // A sweep that leaves 100 live entries puts the next one off until 200; one that leaves 10
    // puts it off until 64. Doubling keeps the cost of full passes small when spread over the
    // loads between them.
    if (state.cache.size() < state.sweepAt) return;
    std::erase_if(state.cache, [](const auto& entry) { return !entry.second; });
    constexpr std::size_t cMinimumSweepSize = 64;
    state.sweepAt = std::max(cMinimumSweepSize, state.cache.size() * 2);
}

/// A plain relative path of names: what a caller may ask for. Anything else could climb out of the folder.
bool IsPlainRelativePath(std::string_view path, bool allowEmpty) {
    if (path.empty()) return allowEmpty;
    // A leading "/" must be refused here because joining an absolute path to a folder with the
    // path operator drops the folder. A zero byte would end the name early once it reaches the
    // system as a C string.
    if (path.front() == '/' || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The test is <= so that a trailing slash is caught: in "a/b/" the last round starts at 4, the
    // size, and finds an empty part. For "a/b" start becomes 4, past the size 3, and the loop
    // ends.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

/// Whether `file`, with every link followed, lies inside the assets folder.
bool InsideAssets(const fs::path& file) {
    // Both sides are resolved, since the assets folder may itself be reached through a link. The
    // comparison goes by path parts, not by text: /game/assets2 is "../assets2" relative to
    // /game/assets and so counts as outside. A path that cannot be resolved, such as a missing
    // file, counts as outside too.
    std::error_code error;
    const fs::path root = fs::canonical(Resources::AssetsFolder(), error);
    if (error) return false;
    const fs::path real = fs::canonical(file, error);
    if (error) return false;
    const fs::path relative = real.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

fs::path FolderPath(std::string_view folder) {
    return folder.empty() ? Resources::AssetsFolder() : Resources::AssetsFolder() / fs::path(folder);
}

// The comparison is case-sensitive, so "A.PNG" belongs to no kind.
bool HasExtensionOf(const fs::path& file, ResourceKind kind) {
    const std::string extension = file.extension().string();
    const auto extensions = ResourceExtensions(kind);
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// Exceptions from a loader end here as a log line and null, so one damaged file does not stop
// LoadAll.
Ref<Object> RunLoader(const Resources::Loader& loader, const fs::path& file, ResourceKind kind) {
    try {
        return loader(file);
    } catch (const std::exception& error) {
        Log::Error("Could not load {} {}: {}", ResourceKindName(kind), file.string(), error.what());
    } catch (...) {
        Log::Error("Could not load {} {}", ResourceKindName(kind), file.string());
    }
    return nullptr;
}

}  // namespace

void SetReadWatcher(ReadWatcher watcher) {
    TheState().readWatcher = std::move(watcher);
}

void Resources::SetAssetsFolder(fs::path folder) {
    State& state = TheState();
    state.assets = std::move(folder);
    state.assetsSet = true;
    state.cache.clear();
}

const fs::path& Resources::AssetsFolder() {
    State& state = TheState();
    if (!state.assetsSet) {
        state.assets = DefaultAssetsFolder();
        state.assetsSet = true;
    }
    return state.assets;
}

// Reads the link Linux keeps to the running program; when that fails, the working directory takes
// its place.
fs::path Resources::DefaultAssetsFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    const fs::path beside = error ? fs::current_path(error) : executable.parent_path();
    return beside / "assets";
}

void Resources::SetLoader(ResourceKind kind, Loader loader) {
    TheState().loaders[KindIndex(kind)] = std::move(loader);
}

bool Resources::HasLoader(ResourceKind kind) {
    return static_cast<bool>(TheState().loaders[KindIndex(kind)]);
}

void Resources::ClearLoaders() {
    for (auto& loader : TheState().loaders) loader = nullptr;
}

std::optional<fs::path> Resources::Locate(std::string_view path, ResourceKind kind) {
    // Such a path finds nothing, as a missing file does; the caller says so in its own words where it must.
    if (!IsPlainRelativePath(path, false)) return std::nullopt;
    // A candidate that leads outside is skipped rather than ending the search, so a later
    // extension can still supply the file.
    for (const std::string_view extension : ResourceExtensions(kind)) {
        fs::path candidate = AssetsFolder() / fs::path(std::string(path) + std::string(extension));
        std::error_code error;
        if (!fs::is_regular_file(candidate, error)) continue;
        if (!InsideAssets(candidate)) {
            Log::Warning("Resources: {} leads outside the assets folder", candidate.string());
            continue;
        }
        return candidate;
    }
    return std::nullopt;
}

Ref<Object> Resources::Load(std::string_view path, ResourceKind kind) {
    State& state = TheState();
    const std::string key = CacheKey(path, kind);
    // A hit returns without touching the disk, even if the file has since changed or gone. An
    // entry whose object has died falls through to a fresh load.
    if (const auto cached = state.cache.find(key); cached != state.cache.end()) {
        if (Object* alive = cached->second.Get()) return Ref<Object>(alive);
    }
    const auto file = Locate(path, kind);
    if (!file) return nullptr;
    // Runs from a copy, so a loader that calls SetLoader or ClearLoaders does not destroy the
    // function being executed.
    const Loader loader = state.loaders[KindIndex(kind)];
    if (!loader) {
        Log::Error("Resources: nothing loads {}s, so {} stays unloaded", ResourceKindName(kind), file->string());
        return nullptr;
    }
    if (state.readWatcher) state.readWatcher(*file);
    Ref<Object> loaded = RunLoader(loader, *file, kind);
    if (!loaded) return nullptr;
    SweepCache(state);
    // A dead entry may still sit under this key; a plain insert would leave it there and each
    // later load would read the file again.
    state.cache.insert_or_assign(key, Weak<Object>(loaded.Get()));
    return loaded;
}

// The extension only shapes the message: any file of the kind satisfies the check, so asking for
// ".xml" passes when just a .txt is there.
bool Resources::Expect(std::string_view path, ResourceKind kind, std::string_view extension) {
    if (Exists(path, kind)) return true;
    const auto extensions = ResourceExtensions(kind);
    if (extension.empty() && !extensions.empty()) extension = extensions.front();
    Log::Error("{}{} is missing", path, extension);
    return false;
}

std::vector<std::string> Resources::List(std::string_view folder, ResourceKind kind) {
    if (!IsPlainRelativePath(folder, true)) return {};
    const fs::path start = FolderPath(folder);
    std::error_code error;
    if (!fs::is_directory(start, error) || !InsideAssets(start / ".")) return {};

    // The set sorts the paths and merges files that differ only by extension: a.png and a.jpg both
    // give "a", listed once. An error while walking ends the walk, and what was found so far is
    // returned.
    std::set<std::string> paths;
    // Links to folders are not entered; links to files count only where they stay inside.
    for (fs::recursive_directory_iterator it(start, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        // Kept apart from the walk's own error, which the loop condition tests, so that one
        // unreadable file does not end the listing.
        std::error_code fileError;
        if (!HasExtensionOf(file, kind) || !fs::is_regular_file(file, fileError)) continue;
        if (it->is_symlink(fileError) && !InsideAssets(file)) continue;
        fs::path relative = file.lexically_relative(AssetsFolder());
        relative.replace_extension();
        paths.insert(relative.generic_string());
    }
    return {paths.begin(), paths.end()};
}

std::vector<Ref<Object>> Resources::LoadAll(std::string_view folder, ResourceKind kind) {
    std::vector<Ref<Object>> loaded;
    for (const std::string& path : List(folder, kind))
        if (Ref<Object> resource = Load(path, kind)) loaded.push_back(std::move(resource));
    return loaded;
}

void Resources::ClearCache() {
    TheState().cache.clear();
}

// Dead entries linger until a sweep, so the size of the map would count too many.
std::size_t Resources::CachedCount() {
    const auto& cache = TheState().cache;
    return static_cast<std::size_t>(
        std::count_if(cache.begin(), cache.end(), [](const auto& entry) { return static_cast<bool>(entry.second); }));
}

}  // namespace engine
