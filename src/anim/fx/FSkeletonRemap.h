#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Mesh.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

class FSkeletonRemapTracker;

/// What one skinned mesh of an attachment is bound to on its host.
struct FSkeletonRemapInfo {
    /// A copy of the attachment's mesh, for the attachment to own.
    engine::Ref<engine::Mesh> RemapMesh;
    /// The host's bone that takes the place of the mesh's root bone, or null.
    engine::GameObject* RootBone = nullptr;
    /// One host bone per bone of the mesh, in order; null where a bone did not map.
    std::vector<engine::GameObject*> BoneList;
};

/// Binds the skinned meshes of clothing made for one skeleton to the matching bones of another.
class FSkeletonRemap {
public:
    /// Maps every bone of `source` by name (or through the override lists) onto the bones of `dest`. Pieces hung
    /// on the clothing's bones move onto the matching host bones; a bone that carries a collider moves there
    /// itself. The tracker, when given, records all of it.
    static FSkeletonRemapInfo CreateSkeletonRemap(engine::SkinnedMeshRenderer& source,
                                                  engine::SkinnedMeshRenderer& dest, FSkeletonRemapTracker* tracker,
                                                  const std::vector<std::string>* attachmentBoneOverrides,
                                                  const std::vector<std::string>* destinationBoneOverrides);
    /// No remap is kept for reuse: always null.
    static const FSkeletonRemapInfo* GetSkeletonRemap(const engine::SkinnedMeshRenderer& /*source*/,
                                                      const engine::SkinnedMeshRenderer& /*dest*/) {
        return nullptr;
    }
};

}  // namespace game
