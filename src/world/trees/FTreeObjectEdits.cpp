/*
 * Stateless edits on scene objects and their descendants. Colour and texture changes walk the tree
 * through ApplyFunctionRecursive and write to each object's own material copy, so other users of
 * the shared material keep their look. Whatever an edit must find or load is resolved before
 * anything is changed, so a failed lookup logs an error and leaves the tree as it was.
 */
#include "world/trees/FTreeObjectEdits.h"

#include "anim/fx/FGameObjectExtensions.h"
#include "core/FLog.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "ui2d/FUtil.h"

namespace game {

engine::Ref<engine::GameObject> FTreeObjectEdits::Clone(const engine::ObjectTemplate& prefab,
                                                        engine::Vector3 position) {
    auto clone = prefab.Instantiate();
    // This overrides any position stored in the template, while the rotation is left as
    // instantiated.
    clone->SetPosition(position);
    return clone;
}

engine::GameObject* FTreeObjectEdits::AddAttachment(engine::GameObject& obj, std::string_view attachPointName,
                                                    std::string_view attachmentPrefabName, bool usePrefabPosition) {
    engine::GameObject* point = obj.FindDeep(attachPointName);
    if (!point) {
        core::FLog::Error("AddAttachment -- could not find attach point " + std::string(attachPointName) + " in " +
                          obj.Name());
        return nullptr;
    }
    engine::ObjectTemplate* prefab = ui2d::FUtil::LoadPrefab(attachmentPrefabName);
    if (!prefab) {
        core::FLog::Error("AddAttachment -- could not load attachment " + std::string(attachmentPrefabName));
        return nullptr;
    }
    auto attachment = prefab->Instantiate(point);
    // Zero offset and identity rotation are relative to `point`, so the attachment sits on it and
    // turns with it; its scale is untouched. With `usePrefabPosition` the template's own offset
    // and rotation stand.
    if (!usePrefabPosition) {
        attachment->SetLocalPosition(engine::Vector3(0.0f));
        attachment->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // The local reference ends here, so the returned pointer relies on the tree under `point` to
    // keep the instance alive.
    return attachment.Get();
}

void FTreeObjectEdits::ResetParticleSystemsRecursive(engine::GameObject* obj, bool includeStopped) {
    if (!obj) return;
    constexpr bool cIncludeInactive = true;
    // Emitters on inactive objects are visited too.
    for (auto* emitter : obj->GetComponentsInChildren<engine::ParticleEmitter>(cIncludeInactive)) {
        if (!includeStopped && !emitter->IsPlaying()) continue;
        // Clear removes the particles still alive after Stop; without it the restarted effect
        // would overlap its old particles. Play comes last so that the emitter ends up running.
        emitter->Stop();
        emitter->Clear();
        emitter->Play();
    }
}

void FTreeObjectEdits::SetMaterialColorRecursive(engine::GameObject& obj, std::string_view name, engine::Color color) {
    FGameObjectExtensions::ApplyFunctionRecursive(obj, [name, color](engine::GameObject& object) {
        // Objects that yield no material copy are skipped, and the walk goes on to the rest.
        if (engine::Material* copy = FGameObjectExtensions::MaterialCopy(object)) copy->SetColor(name, color);
    });
}

void FTreeObjectEdits::ReplaceTextureRecursive(engine::GameObject& obj, std::string_view oldTexture,
                                               std::string_view newTexturePath) {
    auto texture = engine::Resources::Load<engine::Texture>(newTexturePath, engine::ResourceKind::Texture);
    if (!texture) {
        core::FLog::Error("ReplaceTextureRecursive -- could not load texture: " + std::string(newTexturePath));
        return;
    }
    // `texture` is captured by reference and `oldTexture` is only a view, so this function must
    // not be stored for use after the call.
    FGameObjectExtensions::ApplyFunctionRecursive(obj, [oldTexture, &texture](engine::GameObject& object) {
        auto* renderer = object.GetComponent<engine::Renderer>();
        const engine::Material* shared = renderer ? renderer->GetMaterial() : nullptr;
        // The test reads the current material before a copy is requested, so objects that do not
        // match are not given one needlessly. A missing renderer, material or main texture counts
        // as no match, and names must be exactly equal.
        if (!shared || !shared->MainTexture() || shared->MainTexture()->Name() != oldTexture) return;
        FGameObjectExtensions::MaterialCopy(object)->SetMainTexture(texture.Get());
    });
}

void FTreeObjectEdits::ReplaceMaterialRecursive(engine::GameObject& obj, std::string_view oldMaterial,
                                                std::string_view newMaterialPath) {
    core::FLog::Warning("ReplaceMaterialRecursive -- materials cannot be swapped by name: " + std::string(oldMaterial) +
                        " for " + std::string(newMaterialPath) + " in " + obj.Name());
}

float FTreeObjectEdits::PlayAnimRecursive(engine::GameObject* /*obj*/, std::string_view /*animName*/, float /*speed*/,
                                          bool /*crossfade*/, float /*startAnimTimeNormalized*/) {
    return 0.0f;
}

float FTreeObjectEdits::PlayAnim(engine::GameObject* /*obj*/, std::string_view /*animName*/, float /*speed*/,
                                 bool /*crossfade*/, float /*startAnimTimeNormalized*/) {
    return 0.0f;
}

// The result is 0 for every clip and speed, so a caller must not divide by it.
float FTreeObjectEdits::GetAnimLength(engine::GameObject* /*obj*/, std::string_view /*animName*/, float /*speed*/) {
    return 0.0f;
}

void FTreeObjectEdits::SetAnimSpeed(engine::GameObject* /*obj*/, float /*speed*/) {}

void FTreeObjectEdits::PrimeAnimation(engine::GameObject& /*obj*/) {}

}  // namespace game
