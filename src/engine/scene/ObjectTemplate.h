#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/GameObject.h"

namespace engine {

struct TemplateNode;

/// A packaged tree of objects with their components, read from a small JSON file, from which the game makes as
/// many copies as it needs: the HUD, weapons, pooled effects, debris.
class ObjectTemplate final : public Object {
public:
    ~ObjectTemplate() override;

    /// The template at a resource path, shared while anyone holds it; null after one log line naming the path or
    /// file when there is none or its file is damaged. Resources::Exists asks without a word.
    static Ref<ObjectTemplate> Load(std::string_view path);
    /// Reads a template file; null and one log line naming the file when it is missing or damaged.
    static Ref<ObjectTemplate> LoadFile(const std::filesystem::path& file);
    /// Fills the object-template place of the resource loaders.
    static void RegisterLoader();

    /// The file it was read from.
    const std::string& Source() const { return mSource; }
    /// The name of its root object.
    const std::string& Name() const;
    /// The tree as read, for walks that follow a template's shape.
    const TemplateNode& Root() const { return *mRoot; }
    /// Where its root stands, as written in the file.
    Vector3 Position() const;
    Quaternion Rotation() const;

    /// A new copy of the tree under `parent` (null: a new root), placed as the template places it, with every
    /// component made and attached.
    Ref<GameObject> Instantiate(GameObject* parent = nullptr) const;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    ObjectTemplate(std::string source, std::unique_ptr<TemplateNode> root);

    std::string mSource;
    std::unique_ptr<TemplateNode> mRoot;
};

}  // namespace engine
