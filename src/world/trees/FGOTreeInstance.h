#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

class FAnimDef;

/// A 3D model that one object-tree build assembled. Its objects belong to whoever asked for the build; interface
/// nodes place it by its anchor offset and scale it by its canonical size.
class FGOTreeInstance {
public:
    /// The root of the model: the holder when the base was mirrored, else the base's clone.
    engine::Ref<engine::GameObject> Base;
    /// The clone of the base template; the same object as Base unless mirrored.
    engine::Ref<engine::GameObject> NonHolderBase;
    engine::Ref<engine::ObjectTemplate> BasePrefab;
    /// The negated anchor point.
    engine::Vector3 AnchorOffset{0.0f};
    FAnimDef* AnimDef = nullptr;
    engine::Vector3 CanonicalSize{1.0f};
};

}  // namespace game
