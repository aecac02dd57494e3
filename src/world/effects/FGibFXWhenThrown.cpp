/*
 * Keeps a destructible part's attached effects switched off until the part is flung, then switches
 * them on and adds one more. The factory fills the component from template fields, Awake hides the
 * listed objects, and Thrown shows them and clones the optional spawn template under the part.
 * PartStaysInPlace is only stored here, for whoever handles the part.
 */
#include "world/effects/FGibFXWhenThrown.h"

#include "anim/fx/FFxFields.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {
namespace {

/// The centre of the world box around the part's mesh; the part's place for a renderer of no mesh.
engine::Vector3 DrawingCentre(const engine::GameObject& part, const engine::Renderer& renderer) {
    const auto* meshRenderer = dynamic_cast<const engine::MeshRenderer*>(&renderer);
    const engine::Mesh* mesh = meshRenderer ? meshRenderer->GetMesh() : nullptr;
    if (!mesh || mesh->Vertices().empty()) return part.Position();
    // Seeding both corners with the first vertex keeps the world origin out of the box when the
    // mesh lies far from it.
    engine::Vector3 low = part.TransformPoint(mesh->Vertices().front());
    engine::Vector3 high = low;
    for (const auto& vertex : mesh->Vertices()) {
        const engine::Vector3 world = part.TransformPoint(vertex);
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    return (low + high) * 0.5f;
}

}  // namespace

void FGibFXWhenThrown::RegisterFactory() {
    engine::ComponentFactories::Add("FGibFXWhenThrown", [](const engine::ComponentFields& fields) {
        auto thrown = engine::Make<FGibFXWhenThrown>();
        for (auto* object : fields.Objects("FXObjects")) thrown->FXObjects.emplace_back(object);
        thrown->SpawnPrefab = FFxFields::TemplateOf(fields, "SpawnPrefab");
        thrown->PartStaysInPlace = fields.Bool("PartStaysInPlace", false);
        return engine::Ref<engine::Component>(thrown);
    });
}

void FGibFXWhenThrown::Awake() {
    SetFXActive(false);
}

void FGibFXWhenThrown::Thrown() {
    SetFXActive(true);
    if (!SpawnPrefab) return;
    auto effect = FGameObjectExtensions::Clone(*SpawnPrefab, engine::Vector3(0.0f));
    if (!effect) return;
    // Parented before it is placed, so the zero local position below lands on the part's own
    // origin rather than the world's.
    effect->SetParent(&Go());
    if (auto* renderer = Go().GetComponent<engine::Renderer>())
        effect->SetPosition(DrawingCentre(Go(), *renderer));
    else
        effect->SetLocalPosition(engine::Vector3(0.0f));
}

void FGibFXWhenThrown::SetFXActive(bool active) {
    // An object destroyed since loading comes back null from its weak reference and is passed
    // over.
    for (auto& object : FXObjects)
        if (auto* go = object.Get()) go->SetActive(active);
}

}  // namespace game
