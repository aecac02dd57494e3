/*
 * Reads a list of root objects from a JSON file and brings them into the game, either replacing
 * the present scene or adding to it. Load obtains the parsed scene from Resources, clears the old
 * roots in the single mode, then lets Instantiate build the new ones. The active scene's name is
 * process-wide state, written by Load and Reset.
 */
#include "engine/scene/Scene.h"

#include <exception>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TemplateNode.h"

namespace engine {
namespace {

std::string& ActiveSceneName() {
    static std::string name;
    return name;
}

std::vector<TemplateNode> ParseRoots(const nlohmann::ordered_json& json) {
    if (!json.is_object()) throw std::runtime_error("a scene should be a JSON object");
    const auto objects = json.find("objects");
    // A missing or null list is a valid, empty scene; only a value of another type is an error.
    if (objects == json.end() || objects->is_null()) return {};
    if (!objects->is_array()) throw std::runtime_error("'objects' should be a list");
    constexpr std::string_view cDefaultName = "GameObject";
    std::vector<TemplateNode> roots;
    for (const auto& object : *objects) roots.push_back(TemplateNode::Parse(object, cDefaultName));
    return roots;
}

}  // namespace

Scene::Scene(std::string source, std::vector<TemplateNode> roots)
    : mSource(std::move(source)), mRoots(std::move(roots)) {}

Scene::~Scene() = default;

bool Scene::Load(std::string_view name, SceneLoadMode mode) {
    const std::string path = std::string(cFolder) + "/" + std::string(name);
    Ref<Scene> scene = Resources::Load<Scene>(path, ResourceKind::Scene);
    if (!scene) {
        // A damaged file has been named by its loader already.
        if (!Resources::Exists(path, ResourceKind::Scene)) Log::Error("There is no scene named '{}'", name);
        return false;
    }
    if (mode == SceneLoadMode::Single) {
        // The old roots are marked before the new ones exist, so the marking cannot catch the new
        // scene's objects.
        GameObject::DestroySceneObjects();
        // Set before Instantiate, so a component that asks for the active name in its Awake gets
        // the new one.
        ActiveSceneName() = name;
    }
    scene->Instantiate();
    return true;
}

const std::string& Scene::ActiveName() {
    return ActiveSceneName();
}

void Scene::Reset() {
    ActiveSceneName().clear();
}

Ref<Scene> Scene::LoadFile(const std::filesystem::path& file) {
    const std::string source = file.string();
    try {
        return Make<Scene>(source, ParseRoots(ReadJsonFile(file)));
    } catch (const std::exception& error) {
        Log::Error("Could not read the scene {}: {}", source, error.what());
        return nullptr;
    }
}

void Scene::RegisterLoader() {
    Resources::SetLoader(ResourceKind::Scene,
                         [](const std::filesystem::path& file) -> Ref<Object> { return LoadFile(file); });
}

std::vector<Ref<GameObject>> Scene::Instantiate() const {
    Ref<Scene> keep(const_cast<Scene*>(this));
    TemplateBuilder builder(mSource);
    std::vector<Ref<GameObject>> roots;
    // All roots are made before Finish, so a component may refer by path to an object under a root
    // listed later.
    for (const auto& node : mRoots) roots.push_back(builder.AddRoot(node, nullptr));
    builder.Finish();
    return roots;
}

}  // namespace engine
