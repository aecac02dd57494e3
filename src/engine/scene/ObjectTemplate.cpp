/*
 * Reads a JSON file into a tree of nodes and makes copies of it on demand. RegisterLoader hands
 * LoadFile to Resources as the reader for this kind, and Load asks Resources for that same kind.
 * Instantiate leaves the tree unchanged, so one template serves many copies.
 */
#include "engine/scene/ObjectTemplate.h"

#include <exception>

#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TemplateNode.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string source, std::unique_ptr<TemplateNode> root)
    : mSource(std::move(source)), mRoot(std::move(root)) {}

ObjectTemplate::~ObjectTemplate() = default;

Ref<ObjectTemplate> ObjectTemplate::Load(std::string_view path) {
    Ref<ObjectTemplate> loaded = Resources::Load<ObjectTemplate>(path, ResourceKind::ObjectTemplate);
    // A damaged file has been named by its loader already; a missing one is named here.
    if (!loaded && !Resources::Exists(path, ResourceKind::ObjectTemplate))
        Log::Error("There is no object template {}", path);
    return loaded;
}

Ref<ObjectTemplate> ObjectTemplate::LoadFile(const std::filesystem::path& file) {
    const std::string source = file.string();
    try {
        const auto json = ReadJsonFile(file);
        // The file's stem names a root that has no name of its own: "hud.json" gives "hud".
        auto root = std::make_unique<TemplateNode>(TemplateNode::Parse(json, file.stem().string()));
        return Make<ObjectTemplate>(source, std::move(root));
    } catch (const std::exception& error) {
        Log::Error("Could not read the object template {}: {}", source, error.what());
        return nullptr;
    }
}

void ObjectTemplate::RegisterLoader() {
    Resources::SetLoader(ResourceKind::ObjectTemplate,
                         [](const std::filesystem::path& file) -> Ref<Object> { return LoadFile(file); });
}

const std::string& ObjectTemplate::Name() const {
    return mRoot->name;
}

Vector3 ObjectTemplate::Position() const {
    return mRoot->position;
}

Quaternion ObjectTemplate::Rotation() const {
    return mRoot->rotation;
}

Ref<GameObject> ObjectTemplate::Instantiate(GameObject* parent) const {
    // Held for the whole build: a component's Awake may drop the last other reference to this template.
    Ref<ObjectTemplate> keep(const_cast<ObjectTemplate*>(this));
    TemplateBuilder builder(mSource);
    // AddRoot makes the objects and only notes their components, by pointers into mRoot's entries;
    // without Finish the copy would have no components, and the tree must live until Finish
    // returns.
    Ref<GameObject> root = builder.AddRoot(*mRoot, parent);
    builder.Finish();
    return root;
}

}  // namespace engine
