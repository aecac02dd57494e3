/*
 * Switches backdrop areas through static calls that forward to the one registered manager. The
 * requested name and the registration are static, so ActivateArea can record a name with no
 * manager present. With one, ActivateAreaInternal hides the old area, looks up the new one and
 * then matches the shared object to the result. Start registers the instance and OnDestroy
 * withdraws it.
 */
#include "world/trees/FPregameSceneManager.h"

#include "core/FAssert.h"
#include "engine/scene/ComponentFactories.h"

namespace game {

void FPregameSceneManager::RegisterFactory() {
    engine::ComponentFactories::Add("FPregameSceneManager", [](const engine::ComponentFields& fields) {
        auto manager = engine::Make<FPregameSceneManager>();
        // The roots are held weakly, so the manager does not keep them alive and each use checks
        // for null.
        for (engine::GameObject* root : fields.Objects("AreaRoots")) manager->AreaRoots.emplace_back(root);
        manager->Scene = fields.Object("Scene");
        return engine::Ref<engine::Component>(manager);
    });
}

void FPregameSceneManager::ActivateArea(std::string_view name) {
    mLastRequestedAreaName = std::string(name);
    if (auto* manager = Instance()) manager->ActivateAreaInternal(name);
}

void FPregameSceneManager::DeactivateAll() {
    mLastRequestedAreaName.reset();
    auto* manager = Instance();
    if (!manager) return;
    for (const auto& root : manager->AreaRoots)
        if (root) root->SetActive(false);
    manager->mActiveArea = nullptr;
    if (manager->Scene) manager->Scene->SetActive(false);
}

void FPregameSceneManager::ActivateAreaInternal(std::string_view name) {
    if (mActiveArea && mActiveArea->Name() == name) return;
    if (mActiveArea) mActiveArea->SetActive(false);
    // An unknown name yields null after the old area was hidden, so no area shows and the shared
    // object is hidden too.
    mActiveArea = FindArea(name);
    if (mActiveArea) mActiveArea->SetActive(true);
    ShowSceneWhileAnAreaShows();
}

engine::GameObject* FPregameSceneManager::FindArea(std::string_view name) const {
    for (const auto& root : AreaRoots)
        if (root && root->Name() == name) return root.Get();
    return nullptr;
}

void FPregameSceneManager::ShowSceneWhileAnAreaShows() {
    if (Scene) Scene->SetActive(static_cast<bool>(mActiveArea));
}

void FPregameSceneManager::Start() {
    DeactivateAll();
    if (Instance()) core::FAssert::Fail("Two pregame scene managers!");
    mInstance = this;
}

void FPregameSceneManager::OnDestroy() {
    // A manager that another has taken over from leaves the newer registration alone.
    if (Instance() == this) mInstance = nullptr;
}

}  // namespace game
