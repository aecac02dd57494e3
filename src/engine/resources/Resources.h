#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/resources/ResourceKind.h"

namespace engine {

/// The game's packaged files, found by path without extension and kind ("Data/ProtoUnits" as text is
/// Data/ProtoUnits.xml in the assets folder) and never outside the assets folder. What is loaded stays cached by
/// path and kind for as long as anyone holds it.
///
/// Loading is done by a table of loaders, one per kind, filled by ordinary calls at start. A loader is given the
/// file and returns the object, or null after logging one line that names the file when the file is damaged.
/// Main thread only, like the objects it hands out.
class Resources {
public:
    using Loader = std::function<Ref<Object>(const std::filesystem::path& file)>;

    /// The folder that `--assets` names; the application sets it before anything is loaded. Forgets the cache.
    static void SetAssetsFolder(std::filesystem::path folder);
    static const std::filesystem::path& AssetsFolder();
    /// The folder "assets" beside the running executable.
    static std::filesystem::path DefaultAssetsFolder();

    static void SetLoader(ResourceKind kind, Loader loader);
    static bool HasLoader(ResourceKind kind);
    static void ClearLoaders();

    /// The file that holds the resource, or none: when no file of the kind's extensions is there, or when the
    /// path is not a plain relative path (no "..", "." or empty parts, no leading "/", no "\") or the file found
    /// lies outside the assets folder through a link.
    static std::optional<std::filesystem::path> Locate(std::string_view path, ResourceKind kind);
    static bool Exists(std::string_view path, ResourceKind kind) { return Locate(path, kind).has_value(); }

    /// The resource, from the cache while it is alive, else loaded. Null, without a word, when there is no such
    /// file; null after the loader's line when the file is damaged.
    static Ref<Object> Load(std::string_view path, ResourceKind kind);
    /// The same, as a T; a resource of another type is null with an error line.
    template <class T>
    static Ref<T> Load(std::string_view path, ResourceKind kind) {
        Ref<Object> loaded = Load(path, kind);
        if (!loaded) return nullptr;
        if (T* typed = Cast<T>(loaded.Get())) return Ref<T>(typed);
        Log::Error("Resources: {} '{}' is not of the type asked for", ResourceKindName(kind), path);
        return nullptr;
    }

    /// Whether a file the game expects is there; when it is not, one line that names it with `extension`, or the
    /// kind's first one ("Data/Worlds.xml is missing"). For readers whose own lines do not name the file.
    static bool Expect(std::string_view path, ResourceKind kind, std::string_view extension = {});

    /// The paths (without extension, sorted) of every resource of the kind in the folder and the folders below it;
    /// "" is the whole assets folder.
    static std::vector<std::string> List(std::string_view folder, ResourceKind kind);
    /// Every resource of the kind below the folder, in the order of List; damaged ones are left out.
    static std::vector<Ref<Object>> LoadAll(std::string_view folder, ResourceKind kind);

    /// Forgets what is cached, so that the next load reads the files again.
    static void ClearCache();
    /// Resources cached and still alive.
    static std::size_t CachedCount();
};

}  // namespace engine
