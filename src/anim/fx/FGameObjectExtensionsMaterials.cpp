/*
 * Changes colours, textures, materials, render queues and layers over whole object trees. Most
 * edits go through MaterialCopy, which gives an object's renderer its own material and registers
 * that copy for cleanup, so that other users of the shared material keep their look. Small walkers
 * visit the tree and hand each copy to an edit function; objects without a renderer or material
 * are skipped, but their children are still visited. Projectors hold their material apart from
 * renderers and are handled separately. ResetMaterialsRecursive goes the other way and puts a
 * template's materials back.
 */
#include "anim/fx/FGameObjectExtensions.h"

#include <cmath>

#include "anim/fx/FEffectMarkers.h"
#include "anim/fx/FFxFields.h"
#include "anim/fx/FMaterialCleanup.h"
#include "core/FLog.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

constexpr std::string_view cTintColor = "_AdditiveTintColor";
constexpr std::string_view cEmissionColor = "_EmissionColor";
constexpr std::string_view cInstanceSuffix = " (Instance)";

// The function runs before the child count is read, so children it adds to the object are visited
// as well.
void NodeFirst(engine::GameObject& obj, const std::function<void(engine::GameObject&)>& function) {
    function(obj);
    for (int i = 0; i < obj.ChildCount(); ++i) NodeFirst(*obj.Child(i), function);
}

/// Calls `edit` with the registered copy of every renderer of the tree, the object before its children.
void EachCopyNodeFirst(engine::GameObject& obj, const std::function<void(engine::Material&)>& edit) {
    NodeFirst(obj, [&edit](engine::GameObject& object) {
        if (engine::Material* copy = FGameObjectExtensions::MaterialCopy(object)) edit(*copy);
    });
}

void EachCopyChildrenFirst(engine::GameObject& obj, const std::function<void(engine::Material&)>& edit) {
    FGameObjectExtensions::ApplyFunctionRecursive(obj, [&edit](engine::GameObject& object) {
        if (engine::Material* copy = FGameObjectExtensions::MaterialCopy(object)) edit(*copy);
    });
}

// Reads the colour, replaces its alpha and writes it back: (1, 0.5, 0, 1) with alpha 0.25 becomes
// (1, 0.5, 0, 0.25). Materials without a main colour are left as they are.
void SetAlphaOnly(engine::Material& material, float alpha) {
    if (!material.HasProperty(engine::Material::cColor)) return;
    engine::Color color = material.MainColor();
    color.a = alpha;
    material.SetMainColor(color);
}

// Cuts at the first suffix, so "Gold (Instance) (Instance)" and "Gold" both give "Gold". The
// result is a view into the argument and must not outlive its characters.
std::string_view WithoutInstanceSuffix(std::string_view name) {
    const std::size_t at = name.find(cInstanceSuffix);
    return at == std::string_view::npos ? name : name.substr(0, at);
}

// A negative layer means the object keeps its own; 0 is a real layer and is set.
void SetLayerUnlessNegative(engine::GameObject& object, int newLayer) {
    if (newLayer >= 0) object.SetLayer(newLayer);
}

}  // namespace

// Every edit of a renderer's material should start here, since changing the shared material would
// show on its other users too. Even a caller that only reads makes the renderer take its own
// instance. One renderer per object is served, and the result is null when there is no renderer or
// it has no material.
engine::Material* FGameObjectExtensions::MaterialCopy(engine::GameObject& obj) {
    auto* renderer = obj.GetComponent<engine::Renderer>();
    if (!renderer || !renderer->GetMaterial()) return nullptr;
    engine::Material* copy = renderer->InstanceMaterial();
    FMaterialCleanupHelper::TrackMaterialForCleanup(obj, copy);
    return copy;
}

// This handles each renderer on an object, not just the one that MaterialCopy would pick, and it
// touches no material.
void FGameObjectExtensions::SetRendererEnabledRecursive(engine::GameObject& obj, bool enable) {
    ApplyFunctionRecursive(obj, [enable](engine::GameObject& object) {
        for (auto* renderer : object.GetComponents<engine::Renderer>()) renderer->SetEnabled(enable);
    });
}

void FGameObjectExtensions::SetColorRecursive(engine::GameObject& obj, engine::Color color) {
    EachCopyChildrenFirst(obj, [color](engine::Material& copy) {
        if (copy.HasProperty(engine::Material::cColor)) copy.SetMainColor(color);
    });
}

void FGameObjectExtensions::SetAlphaRecursive(engine::GameObject& obj, float alpha, bool affectParticlesOrTrails,
                                              bool affectProjectors) {
    ApplyFunctionRecursive(obj, [alpha, affectParticlesOrTrails, affectProjectors](engine::GameObject& object) {
        auto* projector = object.GetComponent<engine::Projector>();
        // Projectors come before the particle and trail test below, because that test leaves the
        // function early. A projector on a particle object therefore still fades when particles
        // are excluded.
        if (affectProjectors && projector && projector->GetMaterial()) {
            // The projector's material is shared until it is copied once; the marker remembers the copy.
            if (!object.GetComponent<FProjectorMaterialIsUnique>()) {
                object.AddComponent<FProjectorMaterialIsUnique>();
                auto copy = engine::Material::Copy(*projector->GetMaterial());
                projector->SetMaterial(copy.Get());
                FMaterialCleanupHelper::TrackMaterialForCleanup(object, copy.Get());
            }
            SetAlphaOnly(*projector->GetMaterial(), alpha);
        }
        const bool particlesOrTrails =
            object.GetComponent<engine::ParticleEmitter>() || object.GetComponent<engine::TrailRenderer>();
        // The return ends the work for this object alone; its children still get their turn.
        if (!affectParticlesOrTrails && particlesOrTrails) return;
        if (engine::Material* copy = MaterialCopy(object)) SetAlphaOnly(*copy, alpha);
    });
}

void FGameObjectExtensions::SetMaterialColorRecursive(engine::GameObject& obj, std::string_view name,
                                                      engine::Color color) {
    // The name is captured as a view, which is enough because the walk finishes before this call
    // returns.
    EachCopyChildrenFirst(obj, [name, color](engine::Material& copy) { ui2d::FUtil::SafeSetColor(copy, name, color); });
}

void FGameObjectExtensions::SetColorXformRecursive(engine::GameObject& obj, engine::Color xform1, engine::Color xform2,
                                                   engine::Color xform3) {
    EachCopyChildrenFirst(obj, [&](engine::Material& copy) {
        ui2d::FUtil::SafeSetColor(copy, "_Xform1", xform1);
        ui2d::FUtil::SafeSetColor(copy, "_Xform2", xform2);
        ui2d::FUtil::SafeSetColor(copy, "_Xform3", xform3);
    });
}

std::optional<engine::Color> FGameObjectExtensions::GetMaterialColorRecursive(engine::GameObject& obj,
                                                                              std::string_view name,
                                                                              bool useProjectors) {
    // The search is depth first and stops at the first match: the object's renderer, then its
    // projector, then each child's whole subtree in order. Objects visited on the way get their
    // own material copy, although this is a query. An empty result means that no visited material
    // has the property.
    if (engine::Material* copy = MaterialCopy(obj); copy && copy->HasProperty(name)) return copy->GetColor(name);
    auto* projector = obj.GetComponent<engine::Projector>();
    if (useProjectors && projector && projector->GetMaterial() && projector->GetMaterial()->HasProperty(name))
        return projector->GetMaterial()->GetColor(name);
    // Below the first object projectors always count.
    constexpr bool cChildrenUseProjectors = true;
    for (int i = 0; i < obj.ChildCount(); ++i)
        if (auto found = GetMaterialColorRecursive(*obj.Child(i), name, cChildrenUseProjectors)) return found;
    return std::nullopt;
}

void FGameObjectExtensions::SetMaterialTintColorRecursive(engine::GameObject& obj, engine::Color tintColor) {
    EachCopyNodeFirst(obj, [tintColor](engine::Material& copy) { copy.SetColor(cTintColor, tintColor); });
}

void FGameObjectExtensions::SetMaterialRenderQueueRecursive(engine::GameObject& obj, int renderQueue, int newLayer) {
    NodeFirst(obj, [renderQueue, newLayer](engine::GameObject& object) {
        // The layer is set before the material is looked up, so objects without a renderer change
        // layer too.
        SetLayerUnlessNegative(object, newLayer);
        if (engine::Material* copy = MaterialCopy(object)) copy->SetRenderQueue(renderQueue);
    });
}

void FGameObjectExtensions::SetMaterialMiscRecursive(engine::GameObject& obj, engine::Color color,
                                                     engine::Color tintColor, int newRenderQueue, int newLayer) {
    NodeFirst(obj, [=](engine::GameObject& object) {
        SetLayerUnlessNegative(object, newLayer);
        engine::Material* copy = MaterialCopy(object);
        if (!copy) return;
        // In this overload a negative queue leaves the material's queue alone, just as a negative
        // layer leaves the layer.
        if (newRenderQueue >= 0) copy->SetRenderQueue(newRenderQueue);
        copy->SetMainColor(color);
        copy->SetColor(cTintColor, tintColor);
    });
}

// This overload differs from the one above by the place of the queue argument, which comes before
// the colours. Here the queue is written whatever its sign, so swapping the argument order at a
// call also changes what -1 does.
void FGameObjectExtensions::SetMaterialMiscRecursive(engine::GameObject& obj, int renderQueue, engine::Color color,
                                                     engine::Color tintColor, int newLayer) {
    NodeFirst(obj, [=](engine::GameObject& object) {
        SetLayerUnlessNegative(object, newLayer);
        engine::Material* copy = MaterialCopy(object);
        if (!copy) return;
        copy->SetRenderQueue(renderQueue);
        copy->SetMainColor(color);
        copy->SetColor(cTintColor, tintColor);
    });
}

void FGameObjectExtensions::ReplaceTextureRecursive(engine::GameObject& obj, std::string_view oldTexture,
                                                    std::string_view newTexturePath) {
    // The texture is loaded once for the whole tree, and this reference holds it while the walk
    // hands out the raw pointer. If loading fails, an error is logged and no object is changed.
    auto texture = engine::Resources::Load<engine::Texture>(newTexturePath, engine::ResourceKind::Texture);
    if (!texture) {
        core::FLog::KilnError("Could not load texture: " + std::string(newTexturePath));
        return;
    }
    ReplaceTextureRecursive(obj, oldTexture, texture.Get());
}

void FGameObjectExtensions::ReplaceTextureRecursive(engine::GameObject& obj, std::string_view oldTexture,
                                                    engine::Texture* newTexture) {
    EachCopyNodeFirst(obj, [oldTexture, newTexture](engine::Material& copy) {
        engine::Texture* current = copy.MainTexture();
        // Textures are matched by exact name, not by identity. Materials without a main texture
        // never match.
        if (current && current->Name() == oldTexture) copy.SetMainTexture(newTexture);
    });
}

void FGameObjectExtensions::ReplaceMaterialRecursive(engine::GameObject& obj, std::string_view oldMaterial,
                                                     std::string_view newMaterialPath) {
    // Loading comes first, so a bad path leaves the tree as it was.
    auto material = FFxFields::LoadMaterial(newMaterialPath);
    if (!material) {
        core::FLog::KilnError("ReplaceMaterialRecursive -- could not load material: " + std::string(newMaterialPath));
        return;
    }
    ReplaceMaterialRecursive(obj, oldMaterial, material.Get());
}

void FGameObjectExtensions::ReplaceMaterialRecursive(engine::GameObject& obj, std::string_view oldMaterial,
                                                     engine::Material* newMaterial) {
    NodeFirst(obj, [oldMaterial, newMaterial](engine::GameObject& object) {
        engine::Material* copy = MaterialCopy(object);
        // An instanced material's name carries the suffix, so it is cut off before comparing. The
        // caller must pass the plain name: "Gold" matches "Gold (Instance)", but passing "Gold
        // (Instance)" matches nothing.
        if (!copy || WithoutInstanceSuffix(copy->Name()) != oldMaterial) return;
        // The renderer cannot be null here, since MaterialCopy has just found one on the same
        // object. Matching objects all receive the same material, and a later edit through
        // MaterialCopy separates them again.
        object.GetComponent<engine::Renderer>()->SetMaterial(newMaterial);
    });
}

// Walks the object and its template side by side, pairing children by index and not by name, so
// the child order must still agree with the template. With three children against two, the first
// two are reset and the third keeps its materials. The template is read through GetMaterial rather
// than MaterialCopy, so it gets no instance of its own.
void FGameObjectExtensions::ResetMaterialsRecursive(engine::GameObject& obj, const engine::GameObject* prefab) {
    if (!prefab) {
        core::FLog::KilnError(obj.Name());
        return;
    }
    auto* renderer = obj.GetComponent<engine::Renderer>();
    auto* original = prefab->GetComponent<engine::Renderer>();
    // A tree of another shape than its template keeps what has no counterpart.
    if (renderer && original) renderer->SetMaterial(original->GetMaterial());
    for (int i = 0; i < obj.ChildCount() && i < prefab->ChildCount(); ++i)
        ResetMaterialsRecursive(*obj.Child(i), prefab->Child(i));
}

void FGameObjectExtensions::GetObjectsAndMaterialsRecursive(engine::GameObject& obj,
                                                            std::vector<engine::GameObject*>& outObjects,
                                                            std::vector<engine::Material*>& outMaterials) {
    NodeFirst(obj, [&](engine::GameObject& object) {
        // Both lists are appended to, never cleared, and their indexes do not correspond: three
        // objects of which one has no material add three objects and two materials.
        outObjects.push_back(&object);
        if (engine::Material* copy = MaterialCopy(object)) outMaterials.push_back(copy);
    });
}

// Turns off light probes and shadows on each renderer, then limits the emission of the materials.
void FGameObjectExtensions::SetupForUILighting(engine::GameObject& root) {
    ApplyFunctionRecursive(root, [](engine::GameObject& object) {
        for (auto* renderer : object.GetComponents<engine::Renderer>()) {
            renderer->UseLightProbes = false;
            renderer->CastShadows = false;
            renderer->ReceiveShadows = false;
        }
    });
    HackSetLDREmissionRecursive(root);
}

void FGameObjectExtensions::HackSetLDREmissionRecursive(engine::GameObject& obj) {
    EachCopyNodeFirst(obj, [](engine::Material& copy) {
        if (!copy.HasProperty(cEmissionColor)) return;
        const engine::Color c = copy.GetColor(cEmissionColor);
        const float length = std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b);
        // The length of the colour vector is limited, not each channel, so the hue stays the same.
        // With a cutoff of 1, for example, (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
        // Dimmer colours leave here unchanged, alpha included, while scaled ones get alpha 1. For
        // a cutoff of zero or more, black also leaves here, before its zero length could become a
        // divisor.
        if (length <= cLDRCutoff) return;
        const float scale = cLDRCutoff / length;
        copy.SetColor(cEmissionColor, engine::Color(c.r * scale, c.g * scale, c.b * scale, 1.0f));
    });
}

}  // namespace game
