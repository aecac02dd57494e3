/*
 * Turns JSON text into TemplateNode trees, and those trees into live objects. ReadJsonFile and
 * Parse report every fault in the text by throwing, so no half-read tree reaches a builder.
 * TemplateBuilder then works in two stages: AddRoot, once per root, creates objects and queues
 * their components, and Finish makes and attaches what was queued. The queue points into the
 * nodes, which must therefore stay alive and unmoved until Finish is done.
 */
#include "engine/scene/TemplateNode.h"

#include <exception>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/resources/Files.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/JsonValues.h"
#include "engine/scene/Layers.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
using namespace json_values;

// Deeper trees are surely a mistake, and reading them would risk the stack.
constexpr int cMaxDepth = 64;
// The same holds for the text itself: a field's value is copied whole, which recurses once per level of nesting.
// This leaves room for the deepest object tree with its fields.
constexpr int cMaxJsonDepth = 4 * cMaxDepth;

// An explicit null counts as left out, so "tag": null keeps the default. The pointer aims into
// `object` and is valid only as long as that is.
const Json* Member(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Names are resolved while the file is parsed, not when copies are made: the Layers table must be
// filled before a file that names a layer is read, and renaming layers later does not alter nodes
// already parsed.
int ReadLayer(const Json& value) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        const int index = Layers::IndexOf(name);
        if (index < 0) throw std::runtime_error("no layer is named '" + name + "'");
        return index;
    }
    const int index = ReadInt(value, "layer");
    if (index < 0 || index >= GameObject::cLayerCount) throw std::runtime_error("'layer' should be 0 to 31");
    return index;
}

Vector3 ReadScale(const Json& value) {
    if (value.is_number()) return Vector3(ReadFloat(value, "scale"));
    Vector3 scale = ReadVector(value, "scale");
    // A flat scale leaves depth at 1: [2, 3] gives (2, 3, 1), while the single number 2 scales all
    // three axes.
    if (value.size() == 2) scale.z = 1.0f;
    return scale;
}

std::vector<TemplateNode::ComponentEntry> ReadComponents(const Json& list) {
    if (!list.is_array()) throw std::runtime_error("'components' should be a list");
    std::vector<TemplateNode::ComponentEntry> components;
    for (const Json& written : list) {
        if (!written.is_object()) throw std::runtime_error("a component should be an object");
        const Json* type = Member(written, "type");
        if (!type) throw std::runtime_error("a component has no 'type'");
        // Starting from an empty object rather than null means a component written without fields
        // still gives its factory an object to read.
        TemplateNode::ComponentEntry entry{ReadString(*type, "type"), Json::object()};
        if (const Json* fields = Member(written, "fields")) {
            if (!fields->is_object())
                throw std::runtime_error("the fields of '" + entry.type + "' should be an object");
            // Copied whole, because the parsed JSON is gone once the file has been read while the
            // node lives on.
            entry.fields = *fields;
        }
        components.push_back(std::move(entry));
    }
    return components;
}

TemplateNode ParseNode(const Json& json, std::string_view defaultName, int depth) {
    // The root has depth 0, so a chain of 65 objects passes and the 66th throws.
    if (depth > cMaxDepth) throw std::runtime_error("objects are nested too deeply");
    if (!json.is_object()) throw std::runtime_error("an object should be a JSON object");
    TemplateNode node;
    const Json* name = Member(json, "name");
    node.name = name ? ReadString(*name, "name") : std::string(defaultName);
    try {
        if (const Json* tag = Member(json, "tag")) node.tag = ReadString(*tag, "tag");
        if (const Json* layer = Member(json, "layer")) node.layer = ReadLayer(*layer);
        if (const Json* active = Member(json, "active")) node.active = ReadBool(*active, "active");
        if (const Json* position = Member(json, "position")) node.position = ReadVector(*position, "position");
        if (const Json* rotation = Member(json, "rotation")) {
            const Vector3 degrees = ReadVector(*rotation, "rotation");
            node.rotation = Euler(degrees.x, degrees.y, degrees.z);
        }
        if (const Json* scale = Member(json, "scale")) node.scale = ReadScale(*scale);
        if (const Json* components = Member(json, "components")) node.components = ReadComponents(*components);
    } catch (const std::exception& error) {
        throw std::runtime_error("'" + node.name + "': " + error.what());
    }
    // Read outside the block above, so that a fault in a deep child is not prefixed again with the
    // name of every ancestor.
    if (const Json* children = Member(json, "children")) {
        if (!children->is_array()) throw std::runtime_error("'" + node.name + "': 'children' should be a list");
        constexpr std::string_view cDefaultChildName = "GameObject";
        for (const Json& child : *children) node.children.push_back(ParseNode(child, cDefaultChildName, depth + 1));
    }
    return node;
}

}  // namespace

nlohmann::ordered_json ReadJsonFile(const std::filesystem::path& file) {
    const auto text = Files::ReadAll(file);
    if (!text) throw std::runtime_error("the file cannot be read");
    bool tooDeep = false;
    Json parsed;
    try {
        // Once too deep, nothing more is kept; the text is still read through, without recursing.
        parsed = Json::parse(*text, [&](int depth, Json::parse_event_t, Json&) {
            // The flag stays set once raised: depth sinks again as brackets close, and later
            // values would otherwise be kept as if nothing had been dropped.
            tooDeep = tooDeep || depth > cMaxJsonDepth;
            return !tooDeep;
        });
    } catch (const Json::exception& error) {
        // Rethrown as the one exception type the header promises.
        throw std::runtime_error(error.what());
    }
    if (tooDeep) throw std::runtime_error("the text nests deeper than " + std::to_string(cMaxJsonDepth) + " levels");
    return parsed;
}

TemplateNode TemplateNode::Parse(const Json& json, std::string_view defaultName) {
    return ParseNode(json, defaultName, 0);
}

Ref<GameObject> TemplateBuilder::AddRoot(const TemplateNode& node, GameObject* parent) {
    Ref<GameObject> root = Build(node, parent);
    // Held weakly for FindInInstance, so a root destroyed during the build is passed over instead
    // of kept alive.
    mRoots.emplace_back(root.Get());
    return root;
}

// Goes depth first, so the queue holds a parent's components before its children's and keeps the
// file's order within each object; Finish follows that order.
Ref<GameObject> TemplateBuilder::Build(const TemplateNode& node, GameObject* parent) {
    Ref<GameObject> object = GameObject::Create(node.name, parent);
    if (node.tag) object->SetTag(*node.tag);
    // Must come before the children are built, since a child without a layer of its own takes its
    // parent's.
    if (node.layer) object->SetLayer(*node.layer);
    object->SetLocalPosition(node.position);
    object->SetLocalRotation(node.rotation);
    object->SetLocalScale(node.scale);
    object->SetActive(node.active);
    for (const auto& entry : node.components) mPending.push_back({Weak<GameObject>(object.Get()), &entry, nullptr});
    for (const auto& child : node.children) Build(child, object.Get());
    return object;
}

// The first part of the path names a root and the rest is searched below it: "HUD/Bar" looks for
// "Bar" under the root "HUD", and "HUD" alone is the root itself. Roots may share a name, so when
// the rest is not found under one, the next is tried.
GameObject* TemplateBuilder::FindInInstance(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : mRoots) {
        GameObject* object = root.Get();
        if (!object || object->Name() != rootName) continue;
        if (slash == std::string_view::npos) return object;
        if (GameObject* found = object->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void TemplateBuilder::MakeComponent(Pending& pending) const {
    const std::string& type = pending.entry->type;
    const std::string& objectName = pending.owner->Name();
    const ComponentFactories::Factory* found = ComponentFactories::Find(type);
    if (!found) {
        Log::Error("{}: unknown component '{}' on '{}' left out", mSource, type, objectName);
        return;
    }
    // A copy: the factory may change the table while it runs.
    const ComponentFactories::Factory factory = *found;
    try {
        // The lookup lets a field name another object of the same instance; every root has been
        // built by now, so the order in the file does not matter.
        const ComponentFields fields(pending.entry->fields,
                                     [this](std::string_view path) { return FindInInstance(path); });
        pending.made = factory(fields);
        if (!pending.made) Log::Error("{}: component '{}' on '{}' could not be made", mSource, type, objectName);
    } catch (const std::exception& error) {
        Log::Error("{}: component '{}' on '{}' left out: {}", mSource, type, objectName, error.what());
    }
}

// The owner is tested in both passes, because a factory or the Awake of a component attached
// earlier may destroy it; its component is then dropped without a log line.
void TemplateBuilder::Finish() {
    for (auto& pending : mPending)
        if (pending.owner) MakeComponent(pending);
    for (auto& pending : mPending) {
        GameObject* owner = pending.owner.Get();
        if (!owner || !pending.made || owner->AttachComponent(pending.made)) continue;
        Log::Error("{}: component '{}' on '{}' belongs to another object already", mSource, pending.entry->type,
                   owner->Name());
    }
    // Emptied so that a second call attaches nothing twice and no pointer into the nodes is kept.
    mPending.clear();
}

}  // namespace engine
