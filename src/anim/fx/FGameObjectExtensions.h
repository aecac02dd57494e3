#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class AnimationState;
class Material;
class ObjectTemplate;
class Texture;
struct TemplateNode;
}  // namespace engine

namespace game {

/// A component that runs its own animation at a speed that the object's animation speed sets, such as a
/// scrolling texture: SetAnimSpeed hands it the speed along with the clips and particles.
class IAnimSpeedReceiver {
public:
    virtual ~IAnimSpeedReceiver() = default;
    virtual void SetAnimSpeed(float speed) = 0;
};

/// The toolbox for trees of scene objects (gibs, breakables, part trees, the models of units, beams): walks and
/// searches, clip animations, particles and lights, material edits, attachments and collision ignoring.
///
/// Walks go through the children by index, reading the count again at each step, and include inactive objects.
/// Every material edit goes through the renderer's own copy, which is registered with the object's
/// FMaterialCleanup so that it goes with the object; shared materials are never registered.
class FGameObjectExtensions {
public:
    static constexpr int cParticleLifetimeMaxCount = 500;
    /// The longest an emission colour may be in interface lighting.
    static constexpr float cLDRCutoff = 2.0f;

    // Tree structure and search.
    static engine::GameObject* GetParentGameObject(const engine::GameObject& obj) { return obj.Parent(); }
    /// Whether `obj` itself or one of its ancestors is `ancestor`; false for a missing `obj`.
    static bool HasAncestor(const engine::GameObject* obj, const engine::GameObject* ancestor);
    /// The same without testing `obj` itself.
    static bool HasAncestorStrict(const engine::GameObject* obj, const engine::GameObject* ancestor);
    /// The direct child of that name, or of that path of names joined by "/".
    static engine::GameObject* FindFirstChild(const engine::GameObject& parent, std::string_view name);
    /// The first descendant of that name, depth first; `parent` itself is not compared.
    static engine::GameObject* FindFirstRecursive(const engine::GameObject& parent, std::string_view name);
    /// As FindFirstRecursive, entering only children whose names the template has at the same place.
    static engine::GameObject* FindFirstRecursiveMatchingPrefab(const engine::GameObject& parent, std::string_view name,
                                                                const engine::ObjectTemplate& prefab);
    static engine::GameObject* FindFirstRecursiveMatchingPrefab(const engine::GameObject& parent, std::string_view name,
                                                                const engine::TemplateNode& prefab);
    /// The first descendant, active or not, that carries a T and (when `name` is given) has that name.
    template <class T>
    static T* GetComponentInChildrenWithInactive(const engine::GameObject& parent,
                                                 std::optional<std::string_view> name = std::nullopt) {
        for (int i = 0; i < parent.ChildCount(); ++i) {
            engine::GameObject* child = parent.Child(i);
            T* found = child->GetComponent<T>();
            if (found && (!name || child->Name() == *name)) return found;
            if (T* below = GetComponentInChildrenWithInactive<T>(*child, name)) return below;
        }
        return nullptr;
    }
    static engine::GameObject* FindBoneRecursive(engine::GameObject& obj, std::string_view name);
    /// The names from `root` (or from the top, when `root` is not above it) down to the object, joined by "/".
    static std::string GetPathToGameObject(const engine::GameObject& gameObject, const engine::GameObject* root);
    static bool IsFlippedHolderObject(const engine::GameObject& obj);
    /// Calls `function` for every object of the tree, each child's subtree before the object itself.
    static void ApplyFunctionRecursive(engine::GameObject& obj,
                                       const std::function<void(engine::GameObject&)>& function);
    static void SetLayerRecursive(engine::GameObject& obj, int layer);
    /// A new instance of the template at `position`, turned as the template is.
    static engine::Ref<engine::GameObject> Clone(const engine::ObjectTemplate& obj, engine::Vector3 position);
    /// The same, turned by `rotation` times the template's rotation.
    static engine::Ref<engine::GameObject> Clone(const engine::ObjectTemplate& obj, engine::Vector3 position,
                                                 engine::Quaternion rotation);

    // Clip animations (the first Animation at or below the object, among active objects).
    /// Plays the named clip; its length at that speed, 0 when nothing played. A cross-fade while something plays
    /// lasts half the length at that speed, at most 0.2 s; a start time below 0 leaves the clip's time alone.
    static float PlayAnim(engine::GameObject* gameObj, std::string_view animName, float speed, bool crossfade,
                          float startAnimTimeNormalized);
    /// PlayAnim on the object and on every object below it; the longest length.
    static float PlayAnimRecursive(engine::GameObject* gameObj, std::string_view animName, float speed, bool crossfade,
                                   float startAnimTimeNormalized);
    static float GetAnimLength(engine::GameObject* gameObj, std::string_view animName, float speed);
    static float GetAnimClipLength(engine::GameObject* gameObj, std::string_view animName, float speed);
    static bool HasAnimEnded(engine::GameObject& obj, std::string_view animName, float endTolerance);
    /// Every clip, IAnimSpeedReceiver and particle simulation of the tree runs at `speed`.
    static void SetAnimSpeed(engine::GameObject* gameObj, float speed);
    static void SetAnimTimeAndSpeed(engine::GameObject* gameObj, float time, float speed);
    static void SetAnimNormalizedTime(engine::GameObject* gameObj, std::string_view animName, float normalizedAnimTime);
    /// Applies the current clips of the object's own Animation components.
    static void PrimeAnimation(engine::GameObject& gameObj);
    /// Of the enabled states, the heaviest (the first of equal weights); null when none.
    static engine::AnimationState* GetHighestWeightedAnimationState(engine::GameObject& gameObject);
    static float GetHighestWeightedAnimationTime(engine::GameObject& gameObject);
    static float GetHighestWeightedAnimationTimeNormalized(engine::GameObject& gameObject);

    // Particles and lights.
    /// Restarts every particle system of the tree, advanced by a few milliseconds so that it shows at once.
    static void PlayParticleSystemsAndTrailsRecursive(engine::GameObject& obj);
    /// Stops every particle system emitting; a cap of 0 or more also leaves no live particle longer than that.
    static void StopParticleSystemsAndTrailsRecursive(engine::GameObject& obj, float capParticleLifetime);
    /// Plays every playing system (every one, with `includeStopped`) again from empty.
    static void ResetParticleSystemsRecursive(engine::GameObject* obj, bool includeStopped);
    /// Stops the animations of the objects that carry a light.
    static void StopLightAnimationsRecursive(engine::GameObject& obj);
    static void FadeLightRecursive(engine::GameObject& obj, float ratio);

    // Renderers and materials.
    /// The renderer's own material copy of the object, registered for clean-up; null without a renderer or
    /// material.
    static engine::Material* MaterialCopy(engine::GameObject& obj);
    static void SetRendererEnabledRecursive(engine::GameObject& obj, bool enable);
    static void SetColorRecursive(engine::GameObject& obj, engine::Color color);
    /// Every copy (and projector material, with `affectProjectors`) that has "_Color" keeps its red, green and
    /// blue and takes `alpha`. Objects with particles are left alone unless `affectParticlesOrTrails`.
    static void SetAlphaRecursive(engine::GameObject& obj, float alpha, bool affectParticlesOrTrails,
                                  bool affectProjectors);
    static void SetMaterialColorRecursive(engine::GameObject& obj, std::string_view name, engine::Color color);
    static void SetColorXformRecursive(engine::GameObject& obj, engine::Color xform1, engine::Color xform2,
                                       engine::Color xform3);
    /// The colour property `name` of the first copy that has it, the object before its children, or nothing.
    static std::optional<engine::Color> GetMaterialColorRecursive(engine::GameObject& obj, std::string_view name,
                                                                  bool useProjectors);
    static void SetMaterialTintColorRecursive(engine::GameObject& obj, engine::Color tintColor);
    /// Every copy of the tree draws in `renderQueue`; a `newLayer` of 0 or more also moves every object to it.
    static void SetMaterialRenderQueueRecursive(engine::GameObject& obj, int renderQueue, int newLayer);
    /// Colour and tint of every copy; a queue or layer below 0 is left alone.
    static void SetMaterialMiscRecursive(engine::GameObject& obj, engine::Color color, engine::Color tintColor,
                                         int newRenderQueue, int newLayer);
    static void SetMaterialMiscRecursive(engine::GameObject& obj, int renderQueue, engine::Color color,
                                         engine::Color tintColor, int newLayer);
    /// The texture at a resource path; nothing changes (after an error line) when there is none.
    static void ReplaceTextureRecursive(engine::GameObject& obj, std::string_view oldTexture,
                                        std::string_view newTexturePath);
    /// Every copy whose main texture is named `oldTexture` takes `newTexture`.
    static void ReplaceTextureRecursive(engine::GameObject& obj, std::string_view oldTexture,
                                        engine::Texture* newTexture);
    /// The material at a resource path (FFxFields::LoadMaterial); nothing changes (after an error line) when
    /// there is none.
    static void ReplaceMaterialRecursive(engine::GameObject& obj, std::string_view oldMaterial,
                                         std::string_view newMaterialPath);
    /// Every renderer whose material is named `oldMaterial` (or is a copy of it) draws with `newMaterial`
    /// itself, shared.
    static void ReplaceMaterialRecursive(engine::GameObject& obj, std::string_view oldMaterial,
                                         engine::Material* newMaterial);
    /// Gives the object's renderers back the shared materials of `prefab`, the tree it was made like, walked
    /// child by child. A missing `prefab` logs the object's name.
    static void ResetMaterialsRecursive(engine::GameObject& obj, const engine::GameObject* prefab);
    static void GetObjectsAndMaterialsRecursive(engine::GameObject& obj, std::vector<engine::GameObject*>& outObjects,
                                                std::vector<engine::Material*>& outMaterials);
    /// Lighting as the interface's 3D views need it: no light probes or shadows, emission held to cLDRCutoff.
    static void SetupForUILighting(engine::GameObject& root);
    static void HackSetLDREmissionRecursive(engine::GameObject& obj);

    // Attachments and physics.
    /// `attachment` under `obj`, keeping its local offset, scale and rotation.
    static void AddAttachment(engine::GameObject& obj, engine::GameObject& attachment);
    /// Attaches under the first descendant of that name, which it returns; null (after an error line) when none.
    static engine::GameObject* AddAttachment(engine::GameObject& obj, std::string_view attachToChildName,
                                             engine::GameObject& attachment);
    /// Attaches a new instance of the named template under the first descendant of that name (looked up as in
    /// `basePrefab` when given), and returns it. When either is missing an error line is logged, no instance is
    /// left behind and the result is null.
    static engine::GameObject* AddAttachment(engine::GameObject& obj, std::string_view attachToChildName,
                                             std::string_view attachmentPrefabName,
                                             const engine::ObjectTemplate* basePrefab, bool usePrefabPosition);
    /// Binds a new instance of the named template to the skeleton of `obj` (below) and returns it. When the
    /// template is missing or the instance cannot be bound, an error line is logged, no instance is left behind
    /// and the result is null.
    static engine::GameObject* AddSkinnedAttachment(engine::GameObject& obj, std::string_view attachmentPrefabName,
                                                    std::string_view attachToMeshName, std::string_view remapTagName,
                                                    const std::vector<std::string>* destinationBones);
    /// Puts clothing on `obj`: every skinned mesh of the attachment is bound to the bones of the host's skinned
    /// mesh named `attachToMeshName` (or the one that serves the slot `remapTagName`, or any), and the attachment
    /// hangs under `obj`. False, after an error line and with the attachment left where it is, when either side
    /// has no skinned mesh.
    static bool AddSkinnedAttachment(engine::GameObject& obj, engine::GameObject& attachmentInstance,
                                     std::string_view attachToMeshName, std::string_view remapTagName,
                                     const std::vector<std::string>* destinationBoneOverrides);
    /// `cleanupObj` goes with the object.
    static void AddCleanupObject(engine::GameObject& obj, engine::Object* cleanupObj);
    /// No collider of the one tree touches any collider of the other.
    static void IgnoreCollisionRecursive(engine::GameObject& gameObject, engine::GameObject& ignoreObject);
};

/// The one re-parenting rule of every attachment.
class FTransformExtensions {
public:
    /// Makes `xform` the attachment's parent; the attachment keeps its local position, scale and rotation, so its
    /// place in the world is not kept.
    static void AddAttachment(engine::GameObject& xform, engine::GameObject& attachment);
};

}  // namespace game
