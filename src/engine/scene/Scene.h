#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

struct TemplateNode;

enum class SceneLoadMode {
    /// The objects of the scene replace every root not kept across scenes.
    Single,
    /// The objects of the scene join those already there.
    Additive,
};

/// A packaged set of root objects that makes up one screen of the game, read from a small JSON file in the
/// folder "Scenes": {"objects": [...]}, each object as in an object template.
class Scene final : public Object {
public:
    static constexpr std::string_view cFolder = "Scenes";

    ~Scene() override;

    /// Loads the scene of this name (a path below "Scenes"): in the single mode marks every root not kept across
    /// scenes for destruction at the end of the frame, then makes the scene's objects. A scene that is missing (one log
    /// line) or damaged (the loader's line) changes nothing, and the result is false.
    static bool Load(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);
    /// The name of the scene last loaded in the single mode; empty before the first.
    static const std::string& ActiveName();
    /// Forgets the active scene's name, as at launch.
    static void Reset();

    /// Reads a scene file; null and one log line naming the file when it is missing or damaged.
    static Ref<Scene> LoadFile(const std::filesystem::path& file);
    /// Fills the scene place of the resource loaders.
    static void RegisterLoader();

    const std::string& Source() const { return mSource; }
    /// Makes the scene's root objects, with every component made and attached.
    std::vector<Ref<GameObject>> Instantiate() const;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Scene(std::string source, std::vector<TemplateNode> roots);

    std::string mSource;
    std::vector<TemplateNode> mRoots;
};

}  // namespace engine
