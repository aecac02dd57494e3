// The content check's rules for the unit templates and the first scene.
#include "content/ContentChecker.h"

#include <cmath>

namespace content_tests::check {

namespace {

// The collider radius that unit templates must have; the message in CheckTemplates spells the
// figure out again, so the two change together.
constexpr double cUnitRadius = 0.45;
// Leaves room for rounding only: a radius of 0.5 is off by 0.05 and is reported.
constexpr double cRadiusTolerance = 1e-6;

}  // namespace

// Looks at direct children only and gives null if there is no list or no such name. The pointer
// leads into the object passed in, which must outlive it.
const Json* ContentChecker::Child(const Json& object, const std::string& name) {
    const auto children = object.find("children");
    if (children == object.end() || !children->is_array()) return nullptr;
    for (const Json& child : *children)
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

void ContentChecker::CheckTemplates() {
    for (const char* needed : {"HUD", "AudioHelper"})
        if (!mPool.count(needed)) Problem(cPoolFile, std::string("no entry '") + needed + "'");
    // Prototypes name their template by its pool entry, so these are compared with the pool's
    // names and not with its paths.
    std::set<std::string> unitTemplates;
    for (const auto& [name, proto] : mPrototypes) unitTemplates.insert(proto.Prefab);
    for (const auto& [name, prefab] : mPool) {
        const std::optional<Json> object = ReadJson(prefab + ".json");
        if (!object) {
            Problem(cPoolFile, "the entry '" + name + "' names '" + prefab + "', which is missing");
            continue;
        }
        // Entries that no prototype uses only have to exist; the rules below are for units.
        if (!unitTemplates.count(name)) continue;
        if (!Child(*object, "Vis")) Problem(prefab + ".json", "the unit template '" + name + "' has no child 'Vis'");
        bool circle = false;
        for (const Json& component : object->value("components", Json::array())) {
            if (component.value("type", "") != "CircleCollider2D") continue;
            circle = true;
            // A collider without a radius counts as 0 and so is reported.
            const double radius = component.value("fields", Json::object()).value("radius", 0.0);
            if (std::abs(radius - cUnitRadius) > cRadiusTolerance)
                Problem(prefab + ".json", "the unit template '" + name + "' has a collider of radius " +
                                              std::to_string(radius) + ", not 0.45");
        }
        if (!circle) Problem(prefab + ".json", "the unit template '" + name + "' has no CircleCollider2D");
    }
    const std::optional<Json> scene = ReadJson(cSceneFile);
    // Points into the scene, which lives to the end of the method. An absent scene, camera, canvas
    // or title all end in the one line below.
    const Json* camera = nullptr;
    if (scene && scene->contains("objects"))
        for (const Json& object : (*scene)["objects"])
            if (object.value("name", "") == "TitleCamera") camera = &object;
    const Json* canvas = camera ? Child(*camera, "Canvas") : nullptr;
    if (!canvas || !Child(*canvas, "Title") || !Child(*canvas, "SubTitle"))
        Problem(cSceneFile, "no title camera 'TitleCamera' with Canvas/Title and Canvas/SubTitle");
}

}  // namespace content_tests::check
