#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class Material;
}

namespace game {

/// Walks over trees of scene objects that edit how they are drawn. Every edit goes through the renderer's own
/// material copy, which is registered with the object's FMaterialCleanup so that it goes with the object.
class FGameObjectExtensions {
public:
    /// Calls `function` for every object of the tree, each child's subtree before the object itself; inactive
    /// objects are included.
    static void ApplyFunctionRecursive(engine::GameObject& obj,
                                       const std::function<void(engine::GameObject&)>& function);
    /// The renderer's own material copy of the object, registered for clean-up; null without a renderer or
    /// material.
    static engine::Material* MaterialCopy(engine::GameObject& obj);
    /// Every copy that has "_Color" keeps its red, green and blue and takes `alpha`. Objects with particles are
    /// left alone unless `affectParticlesOrTrails`. The engine has no projectors, so `affectProjectors` finds none.
    static void SetAlphaRecursive(engine::GameObject& obj, float alpha, bool affectParticlesOrTrails,
                                  bool affectProjectors);
    /// The colour property `name` of the first copy that has it, the object before its children, or nothing.
    static std::optional<engine::Color> GetMaterialColorRecursive(engine::GameObject& obj, std::string_view name,
                                                                  bool useProjectors);
    /// Every copy of the tree draws in `renderQueue`; a `newLayer` of 0 or more also moves every object to it.
    static void SetMaterialRenderQueueRecursive(engine::GameObject& obj, int renderQueue, int newLayer);
};

}  // namespace game
