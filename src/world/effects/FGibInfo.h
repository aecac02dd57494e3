#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
class ComponentFields;
}  // namespace engine

namespace game {

/// The debris a thing throws when it breaks: which pieces, how many, from how large a box around the launch
/// point, with which push, spin and colours. Destructible objects, breakable pieces and debris spawners carry one.
class FGibInfo {
public:
    enum class Mode { Random = 0, InOrder = 1 };
    enum class ForceModes { Explosion = 0, Simple = 1 };

    std::vector<engine::Ref<engine::ObjectTemplate>> GibPrefabs;
    /// Factor on each piece's own scale.
    float GibScale = 1.0f;
    /// Pieces per burst, both ends included.
    int GibMinCount = 8;
    int GibMaxCount = 12;
    /// Marks the settings as having debris; spawning does not read it.
    std::string LootTableName;
    /// Half-extents of the box around the centre in which pieces start.
    engine::Vector3 GibStartRadius{1.0f};
    float GibForceMin = 200.0f;
    float GibForceMax = 400.0f;
    /// The explosion's upward modifier.
    float GibForceUpwardsOffset = 0.5f;
    float GibExplosionRadius = 2.0f;
    /// For straight pushes, half-extent of the random offset of the point the push is given at.
    float GibCenterOfMassOffsetRadius = 0.0f;
    /// Per-axis range of each piece's spin, in the piece's own axes.
    engine::Vector3 GibTorqueMin{0.0f};
    engine::Vector3 GibTorqueMax{0.0f};
    /// Offset of the burst's centre from the launch point.
    engine::Vector3 GibCenterOffset{0.0f};
    Mode GibMode = Mode::Random;
    ForceModes ForceMode = ForceModes::Explosion;
    /// Pieces without a rigid body start exactly at the centre.
    bool ForceNonRigidBodyToCenter = true;

    bool HasGibs() const { return !LootTableName.empty() || !GibPrefabs.empty(); }

    /// Throws one burst from the launch point. The pieces pass through every collider of `source` (when given);
    /// the direction is the straight push's; the colours go to the pieces' "_Xform1" and "_Xform2".
    void SpawnGibs(engine::GameObject* source, const engine::GameObject& launchPointTransform,
                   engine::Vector3 simpleForceDirection, std::optional<engine::Color> xform1 = std::nullopt,
                   std::optional<engine::Color> xform2 = std::nullopt) const;
    /// Appends the templates of one burst.
    void SelectGibs(std::vector<engine::ObjectTemplate*>& result) const;
    /// The box a level editor would show around the position: where the pieces start. The game has no editor
    /// view, so the box is only given back.
    engine::Vector3 DrawSpawnGizmo(engine::Vector3 position) const { return position + GibCenterOffset; }

    /// The settings as a template writes them: the fields above by name, "GibPrefabs" a list of template paths,
    /// the two modes as numbers.
    static FGibInfo FromFields(const engine::ComponentFields& fields, std::string_view key);
};

}  // namespace game
