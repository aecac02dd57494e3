/*
 * Turns a set of debris settings into one burst of pieces. SelectGibs picks the templates, then
 * SpawnGibs gives each a start point, force and spin and hands it to FGibManager, which makes the
 * piece, or holds it back or drops it when the frame's budget is spent. FromFields reads the
 * settings from a template's JSON. Picks and rolls come from one shared random generator.
 */
#include "world/effects/FGibInfo.h"

#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "engine/Log.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateNode.h"
#include "math/FRandom.h"
#include "world/effects/FGibManager.h"

namespace game {
namespace {

// Looks at the root's own components only; a body on a child object does not count.
bool HasRigidbody(const engine::ObjectTemplate& prefab) {
    for (const auto& component : prefab.Root().components)
        if (component.type == "Rigidbody3D") return true;
    return false;
}

}  // namespace

void FGibInfo::SelectGibs(std::vector<engine::ObjectTemplate*>& result) const {
    if (GibPrefabs.empty()) return;
    math::FRandom& random = math::FRandom::Generic();
    const int count = random.RangeInt(GibMinCount, GibMaxCount);
    const int kinds = static_cast<int>(GibPrefabs.size());
    for (int i = 0; i < count; ++i) {
        // In order, the kinds repeat from the first: 3 kinds and a count of 5 give 0, 1, 2, 0, 1.
        // An empty slot is skipped without a second pick, so the burst can come out smaller than
        // the count.
        const int index = GibMode == Mode::Random ? random.RangeInt(0, kinds - 1) : i % kinds;
        if (auto* prefab = GibPrefabs[static_cast<std::size_t>(index)].Get()) result.push_back(prefab);
    }
}

void FGibInfo::SpawnGibs(engine::GameObject* source, const engine::GameObject& launchPointTransform,
                         engine::Vector3 simpleForceDirection, std::optional<engine::Color> xform1,
                         std::optional<engine::Color> xform2) const {
    // Debris counts as enabled when there is no player data to ask.
    if (FApp::PlayerData && !FApp::PlayerData->EnableGibs()) return;
    std::vector<engine::ObjectTemplate*> selected;
    SelectGibs(selected);
    math::FRandom& random = math::FRandom::Generic();
    const engine::Vector3 center = launchPointTransform.Position() + GibCenterOffset;
    const engine::Quaternion rotation = launchPointTransform.Rotation();
    const engine::Vector3& r = GibStartRadius;
    for (auto* prefab : selected) {
        engine::Vector3 position = center;
        // Pieces with a body always scatter; those without one do so only when
        // ForceNonRigidBodyToCenter is off. The offsets run along the world axes, not the launch
        // point's.
        if (HasRigidbody(*prefab) || !ForceNonRigidBodyToCenter) {
            // Each axis is rolled in its own statement because C++ leaves the evaluation order of
            // function arguments open, which could swap the x, y and z draws.
            const float x = random.RangeFloat(-r.x, r.x);
            const float y = random.RangeFloat(-r.y, r.y);
            const float z = random.RangeFloat(-r.z, r.z);
            position += engine::Vector3(x, y, z);
        }
        const float force = random.RangeFloat(GibForceMin, GibForceMax);
        const float tx = random.RangeFloat(GibTorqueMin.x, GibTorqueMax.x);
        const float ty = random.RangeFloat(GibTorqueMin.y, GibTorqueMax.y);
        const float tz = random.RangeFloat(GibTorqueMin.z, GibTorqueMax.z);
        const engine::Vector3 torque(tx, ty, tz);
        // An explosion pushes outwards from the shared centre, while a simple push follows the
        // given direction. That direction is not normalised here, so its length scales the force:
        // length 0.5 with force 300 pushes with 150.
        if (ForceMode == ForceModes::Explosion)
            FGibManager::SpawnExplosionForce(source, *prefab, position, rotation, GibScale, center, force,
                                             GibExplosionRadius, GibForceUpwardsOffset, torque, xform1, xform2);
        else
            FGibManager::SpawnSimpleForce(source, *prefab, position, rotation, GibScale, simpleForceDirection * force,
                                          GibCenterOfMassOffsetRadius, torque, xform1, xform2);
    }
}

FGibInfo FGibInfo::FromFields(const engine::ComponentFields& outer, std::string_view key) {
    FGibInfo info;
    const auto& json = outer.Json();
    const auto found = json.find(std::string(key));
    // A missing or null entry gives the default settings, which name no templates and so throw
    // nothing; any other value that is not an object raises an error.
    if (found == json.end() || found->is_null()) return info;
    if (!found->is_object()) throw std::runtime_error("\"" + std::string(key) + "\" is not a set of debris settings");
    const engine::ComponentFields fields(*found, nullptr);
    if (fields.Has("GibPrefabs")) {
        const auto& list = (*found)["GibPrefabs"];
        if (!list.is_array()) throw std::runtime_error("\"GibPrefabs\" is not a list of template paths");
        for (const auto& path : list) {
            if (!path.is_string()) throw std::runtime_error("\"GibPrefabs\" holds something that is not a path");
            // A path that names nothing is logged by the loader and left out.
            if (auto prefab = engine::ObjectTemplate::Load(path.get<std::string>())) info.GibPrefabs.push_back(prefab);
        }
    }
    // Each field falls back to the value info already has, so the defaults live in the class
    // alone.
    info.GibScale = fields.Float("GibScale", info.GibScale);
    info.GibMinCount = fields.Int("GibMinCount", info.GibMinCount);
    info.GibMaxCount = fields.Int("GibMaxCount", info.GibMaxCount);
    info.LootTableName = fields.String("LootTableName", info.LootTableName);
    info.GibStartRadius = fields.Vector("GibStartRadius", info.GibStartRadius);
    info.GibForceMin = fields.Float("GibForceMin", info.GibForceMin);
    info.GibForceMax = fields.Float("GibForceMax", info.GibForceMax);
    info.GibForceUpwardsOffset = fields.Float("GibForceUpwardsOffset", info.GibForceUpwardsOffset);
    info.GibExplosionRadius = fields.Float("GibExplosionRadius", info.GibExplosionRadius);
    info.GibCenterOfMassOffsetRadius = fields.Float("GibCenterOfMassOffsetRadius", info.GibCenterOfMassOffsetRadius);
    info.GibTorqueMin = fields.Vector("GibTorqueMin", info.GibTorqueMin);
    info.GibTorqueMax = fields.Vector("GibTorqueMax", info.GibTorqueMax);
    info.GibCenterOffset = fields.Vector("GibCenterOffset", info.GibCenterOffset);
    // Only 1 selects the second mode; every other number falls back to the first, so no undefined
    // enum value can arise.
    info.GibMode = static_cast<Mode>(fields.Int("GibMode", static_cast<int>(info.GibMode)) == 1 ? 1 : 0);
    info.ForceMode = static_cast<ForceModes>(fields.Int("ForceMode", static_cast<int>(info.ForceMode)) == 1 ? 1 : 0);
    info.ForceNonRigidBodyToCenter = fields.Bool("ForceNonRigidBodyToCenter", info.ForceNonRigidBodyToCenter);
    return info;
}

}  // namespace game
