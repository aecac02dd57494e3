#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

/// One object of a template or scene file, as read: what a GameObject is made from.
///
/// In the file an object is a JSON object; every member may be left out: "name", "tag", "layer" (0..31 or a
/// layer's name), "active", "position" and "scale" (two or three numbers; a scale may be one number),
/// "rotation" (degrees about x, y and z), "components" (a list of {"type": name, "fields": {...}}) and
/// "children" (a list of objects).
struct TemplateNode {
    struct ComponentEntry {
        std::string type;
        nlohmann::ordered_json fields;
    };

    std::string name;
    std::optional<std::string> tag;
    /// Left out: the layer of the parent, as for any new object.
    std::optional<int> layer;
    bool active = true;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    std::vector<ComponentEntry> components;
    std::vector<TemplateNode> children;

    /// Reads one object and everything below it; throws std::runtime_error saying where the file is wrong.
    static TemplateNode Parse(const nlohmann::ordered_json& json, std::string_view defaultName);
};

/// Reads a template or scene file as JSON; throws std::runtime_error when it cannot be read or parsed.
nlohmann::ordered_json ReadJsonFile(const std::filesystem::path& file);

/// Makes GameObjects from template nodes, then their components: every factory runs before any component is
/// attached, so that a component's Awake finds its fields set and the other objects of the instance made.
class TemplateBuilder {
public:
    /// `source` names the file in log lines.
    explicit TemplateBuilder(std::string source) : mSource(std::move(source)) {}

    /// Makes the objects of `node` under `parent` (null: a new root) and notes their components.
    Ref<GameObject> AddRoot(const TemplateNode& node, GameObject* parent);
    /// Makes and attaches the noted components. A component that is unknown or cannot be made is left out with
    /// one log line naming the file and the component.
    void Finish();

private:
    struct Pending {
        Weak<GameObject> owner;
        const TemplateNode::ComponentEntry* entry;
        Ref<Component> made;
    };

    Ref<GameObject> Build(const TemplateNode& node, GameObject* parent);
    GameObject* FindInInstance(std::string_view path) const;
    void MakeComponent(Pending& pending) const;

    std::string mSource;
    std::vector<Weak<GameObject>> mRoots;
    std::vector<Pending> mPending;
};

}  // namespace engine
