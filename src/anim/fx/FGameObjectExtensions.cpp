#include "anim/fx/FGameObjectExtensions.h"

#include "anim/fx/FMaterialCleanup.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"

namespace game {

void FGameObjectExtensions::ApplyFunctionRecursive(engine::GameObject& obj,
                                                   const std::function<void(engine::GameObject&)>& function) {
    // The count is read again at every step: a function may add or remove children.
    for (int i = 0; i < obj.ChildCount(); ++i) ApplyFunctionRecursive(*obj.Child(i), function);
    function(obj);
}

engine::Material* FGameObjectExtensions::MaterialCopy(engine::GameObject& obj) {
    auto* renderer = obj.GetComponent<engine::Renderer>();
    if (!renderer || !renderer->GetMaterial()) return nullptr;
    engine::Material* copy = renderer->InstanceMaterial();
    FMaterialCleanupHelper::TrackMaterialForCleanup(obj, copy);
    return copy;
}

void FGameObjectExtensions::SetAlphaRecursive(engine::GameObject& obj, float alpha, bool affectParticlesOrTrails,
                                              bool /*affectProjectors*/) {
    ApplyFunctionRecursive(obj, [alpha, affectParticlesOrTrails](engine::GameObject& object) {
        if (!affectParticlesOrTrails && object.GetComponent<engine::ParticleEmitter>()) return;
        engine::Material* copy = MaterialCopy(object);
        if (!copy || !copy->HasProperty(engine::Material::cColor)) return;
        engine::Color color = copy->MainColor();
        color.a = alpha;
        copy->SetMainColor(color);
    });
}

std::optional<engine::Color> FGameObjectExtensions::GetMaterialColorRecursive(engine::GameObject& obj,
                                                                              std::string_view name,
                                                                              bool useProjectors) {
    if (engine::Material* copy = MaterialCopy(obj); copy && copy->HasProperty(name)) return copy->GetColor(name);
    for (int i = 0; i < obj.ChildCount(); ++i)
        if (auto found = GetMaterialColorRecursive(*obj.Child(i), name, useProjectors)) return found;
    return std::nullopt;
}

void FGameObjectExtensions::SetMaterialRenderQueueRecursive(engine::GameObject& obj, int renderQueue, int newLayer) {
    if (newLayer >= 0) obj.SetLayer(newLayer);
    if (engine::Material* copy = MaterialCopy(obj)) copy->SetRenderQueue(renderQueue);
    for (int i = 0; i < obj.ChildCount(); ++i) SetMaterialRenderQueueRecursive(*obj.Child(i), renderQueue, newLayer);
}

}  // namespace game
