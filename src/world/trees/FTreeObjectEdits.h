#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

/// The edits that object trees and visuals make to the scene objects they assemble: clones of templates,
/// attachments, particle restarts, colour and texture swaps, and the clip animations they play.
class FTreeObjectEdits {
public:
    /// A new instance of the template at `position`, turned as the template is.
    static engine::Ref<engine::GameObject> Clone(const engine::ObjectTemplate& prefab, engine::Vector3 position);
    /// A new instance of the named template under the first descendant of `obj` named `attachPointName`, at that
    /// point itself unless `usePrefabPosition`. Null, with an error line and nothing left behind, when either is
    /// missing.
    static engine::GameObject* AddAttachment(engine::GameObject& obj, std::string_view attachPointName,
                                             std::string_view attachmentPrefabName, bool usePrefabPosition);
    /// Plays every playing particle system of the tree again from empty (every one, with `includeStopped`).
    static void ResetParticleSystemsRecursive(engine::GameObject* obj, bool includeStopped);
    /// The colour property `name` of every renderer's own material copy in the tree.
    static void SetMaterialColorRecursive(engine::GameObject& obj, std::string_view name, engine::Color color);
    /// Every material copy whose main texture is named `oldTexture` takes the texture at `newTexturePath`;
    /// nothing changes, after an error line, when there is none.
    static void ReplaceTextureRecursive(engine::GameObject& obj, std::string_view oldTexture,
                                        std::string_view newTexturePath);
    /// Every renderer whose material is named `oldMaterial` takes the material at `newMaterialPath`. The engine's
    /// materials have no names or files yet, so this logs what it was asked and changes nothing.
    static void ReplaceMaterialRecursive(engine::GameObject& obj, std::string_view oldMaterial,
                                         std::string_view newMaterialPath);

    /// The engine has no clip animations yet: nothing plays, and every length is 0.
    static float PlayAnimRecursive(engine::GameObject* obj, std::string_view animName, float speed, bool crossfade,
                                   float startAnimTimeNormalized);
    static float PlayAnim(engine::GameObject* obj, std::string_view animName, float speed, bool crossfade,
                          float startAnimTimeNormalized);
    static float GetAnimLength(engine::GameObject* obj, std::string_view animName, float speed);
    static void SetAnimSpeed(engine::GameObject* obj, float speed);
    static void PrimeAnimation(engine::GameObject& obj);
};

}  // namespace game
