/*
 * Blends the ambient light at a world point from the probes of all active groups, and builds
 * groups from content. Constructors and destructors keep the shared list of groups that the blend
 * walks.
 */
#include "engine/render/LightProbeGroup.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace engine {
namespace {

/// Closer than this to a probe, a point takes the probe's colour alone.
constexpr float cOnProbe = 1e-4f;

std::vector<LightProbeGroup*>& Registry() {
    static std::vector<LightProbeGroup*> groups;
    return groups;
}

}  // namespace

LightProbeGroup::LightProbeGroup() {
    Registry().push_back(this);
}

LightProbeGroup::~LightProbeGroup() {
    std::erase(Registry(), this);
}

std::optional<Color> LightProbeGroup::AmbientAt(Vector3 world) {
    Vector3 sum(0.0f);
    float weights = 0.0f;
    for (const LightProbeGroup* group : Registry()) {
        if (!group->IsActiveAndEnabled()) continue;
        for (const Probe& probe : group->Probes) {
            // Probes are stored in the group's space, so moving the object moves its probes.
            const Vector3 at = group->Go().TransformPoint(probe.position);
            const Vector3 colour(probe.ambient.r, probe.ambient.g, probe.ambient.b);
            const float distanceSquared = glm::dot(at - world, at - world);
            // Returning here also avoids dividing by a zero distance below. The first such probe
            // found wins.
            if (distanceSquared < cOnProbe * cOnProbe) return Color(colour.x, colour.y, colour.z, 1.0f);
            // Probes at distances 1 and 2 weigh 1 and 0.25, which after the division by their sum
            // are shares of 0.8 and 0.2.
            const float weight = 1.0f / distanceSquared;
            sum += colour * weight;
            weights += weight;
        }
    }
    // No weight means no active group had a probe; returning nothing, not black, lets the caller
    // tell the difference.
    if (weights <= 0.0f) return std::nullopt;
    sum /= weights;
    return Color(sum.x, sum.y, sum.z, 1.0f);
}

void LightProbeGroup::RegisterFactory() {
    ComponentFactories::Add("LightProbeGroup", [](const ComponentFields& fields) -> Ref<Component> {
        auto group = Make<LightProbeGroup>();
        // {"probes": [{"position": [x, y, z], "ambient": colour}, ...]}
        if (fields.Has("probes"))
            for (const auto& entry : fields.Json().at("probes")) {
                const ComponentFields probe(entry, nullptr);
                group->Probes.push_back(
                    {probe.Vector("position", Vector3(0.0f)), probe.Colour("ambient", Color::Black())});
            }
        return group;
    });
}

}  // namespace engine
