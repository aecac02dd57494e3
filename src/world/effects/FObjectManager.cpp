/*
 * Makes copies of templates ahead of time, hands them out by name and takes them back for reuse.
 * Awake makes the component the current instance and loads the pool list, whose elements pass
 * through LoadElement to AddPrefab. AddPrefab, GetObject and ReleaseObject share three tables:
 * names to list index, the lists of resting copies, and made objects to list index. New copies
 * enter their list through ReleaseObject, so fresh and returned ones come to rest the same way.
 * Without an instance, GetObject gives null, ReleaseObject false and AddPrefab -1.
 */
#include "world/effects/FObjectManager.h"

#include <algorithm>

#include "anim/fx/FGameObjectExtensions.h"
#include "app/FApp.h"
#include "core/FLog.h"
#include "core/FParse.h"
#include "core/FXmlElementExtensions.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "ui2d/FUtil.h"
#include "world/effects/FEffectSounds.h"

namespace game {
namespace {

using Xml = core::FXmlElementExtensions;

}  // namespace

void FObjectManager::RegisterFactory() {
    engine::ComponentFactories::Add<FObjectManager>("FObjectManager");
}

void FObjectManager::Awake() {
    // Set before loading, since LoadXml and AddPrefab reach the manager through Instance();
    // otherwise LoadXml would return true having loaded nothing.
    sInstance = this;
    Go().DontDestroyOnLoad();
    const core::FXmlElement root = ui2d::FUtil::LoadXmlAsset(cFileName);
    if (!root || !LoadXml(root)) core::FLog::KilnError("Failed to load/parse object pool file");
}

void FObjectManager::OnDestroy() {
    // A later manager may have taken over in its own Awake, and destroying the older one must not
    // clear that.
    if (sInstance.Get() == this) sInstance = nullptr;
}

bool FObjectManager::LoadXml(const core::FXmlElement& root) {
    auto* manager = Instance();
    if (!manager) return true;
    for (const auto& element : Xml::Elements(root)) manager->LoadElement(element);
    return true;
}

void FObjectManager::LoadElement(const core::FXmlElement& element) {
    const std::string name = Xml::GetAttrib(element, "name", "");
    if (name.empty()) {
        core::FLog::Error("missing name in object pool");
        return;
    }
    int count = 0;
    if (!core::FParse::TryParseInt(Xml::GetAttrib(element, "count", ""), count)) {
        core::FLog::Error("missing count in object pool for " + name);
        return;
    }
    auto prefab = engine::ObjectTemplate::Load(std::string(cPrefabFolder) + name);
    if (!prefab) {
        core::FLog::Error("could not load prefab " + name);
        return;
    }
    const bool keepActive = Xml::GetAttrib(element, "KeepActive", false);
    const bool reparent = Xml::GetAttrib(element, "Reparent", true);
    // "AutoMagnetCount" asks for variations that are not made (CreateAutoMagnetVariation), so it adds none.
    const std::size_t slash = name.rfind('/');
    // The pool name is the last part of the path: "Debris/Rock" is loaded by its full path but
    // asked for as "Rock". Templates need different last parts to have lists of their own. A name
    // whose only slash comes first is kept whole.
    const std::string key = slash != std::string::npos && slash > 0 ? name.substr(slash + 1) : name;
    AddPrefab(key, *prefab, count, keepActive, reparent);
}

// For a known name, keepActive and reparent are ignored and the list keeps its first settings,
// while the new copies come from the template passed now. A count of 0 registers the template and
// its pattern without copies, and GetObject can still grow that list.
int FObjectManager::AddPrefab(std::string_view name, engine::ObjectTemplate& templateObject, int count, bool keepActive,
                              bool reparent) {
    auto* manager = Instance();
    if (!manager) return -1;
    auto found = manager->PrefabIndexNames.find(name);
    if (found == manager->PrefabIndexNames.end()) {
        // The index is the place the new list is about to take. No method here removes a list, so
        // stored indices stay right.
        const int index = static_cast<int>(manager->ObjectLists.size());
        engine::Ref<engine::GameObject> pattern = templateObject.Instantiate(&manager->Go());
        pattern->SetActive(false);
        const auto* body = pattern->GetComponent<engine::Rigidbody3D>();
        manager->ObjectLists.emplace_back(engine::Ref<engine::ObjectTemplate>(&templateObject), keepActive,
                                          body && body->IsKinematic(), reparent);
        // The pattern must be in place before the loop below, because ReleaseObject uses it to
        // reset the materials of each new copy.
        manager->ObjectLists.back().Pattern = pattern;
        found = manager->PrefabIndexNames.emplace(std::string(name), index).first;
    }
    const int index = found->second;
    for (int i = 0; i < count; ++i) {
        engine::Ref<engine::GameObject> made = templateObject.Instantiate(&manager->Go());
        // Recorded before the release, which refuses any object IndexOf cannot find.
        manager->PrefabIndices[made.Get()] = {engine::Weak<engine::GameObject>(made.Get()), index};
        ReleaseObject(*made);
    }
    return index;
}

int FObjectManager::IndexOf(const engine::GameObject& o) {
    const auto found = PrefabIndices.find(&o);
    if (found == PrefabIndices.end()) return -1;
    if (found->second.object.Get() != &o) {
        // Another object now stands where a destroyed copy was.
        PrefabIndices.erase(found);
        return -1;
    }
    return found->second.index;
}

engine::GameObject* FObjectManager::GetObject(std::string_view name, bool growPoolIfNeeded,
                                              std::optional<engine::Vector3> position) {
    auto* manager = Instance();
    if (!manager) return nullptr;
    const auto found = manager->PrefabIndexNames.find(name);
    if (found == manager->PrefabIndexNames.end()) return nullptr;
    FObjectList* list = &manager->ObjectLists[static_cast<std::size_t>(found->second)];
    // Copies the engine destroyed while resting are dropped.
    std::erase_if(list->Objects, [](const auto& held) { return held->IsDestroyed() || held->IsDestroyPending(); });
    if (list->Objects.empty()) {
        if (!growPoolIfNeeded) return nullptr;
        // The new copy comes to rest through ReleaseObject, so its handlers hear a give-back
        // before the taking below.
        AddPrefab(name, *list->Prefab, 1, list->KeepActive, list->Reparent);
        list = &manager->ObjectLists[static_cast<std::size_t>(found->second)];
    }
    // The copy leaves the list before handlers run, so a release from inside a handler counts as a
    // real return, not as one already resting.
    engine::Ref<engine::GameObject> taken = std::move(list->Objects.back());
    list->Objects.pop_back();
    if (list->Reparent) taken->SetParent(nullptr);
    if (position) taken->SetPosition(*position);
    if (list->KeepActive) {
        // Undoes the freeze made in ReleaseObject: a body that was dynamic in the pattern becomes
        // dynamic again, and a kinematic one stays so.
        if (auto* body = taken->GetComponent<engine::Rigidbody3D>()) body->SetKinematic(list->IsKinematic);
    } else {
        taken->SetActive(true);
    }
    constexpr bool cTaken = true;
    // Handlers run last, when the copy already has its parent, its active state and any position
    // passed in.
    RaiseOnTree(*taken, cTaken);
    return taken.Get();
}

bool FObjectManager::ReleaseObject(engine::GameObject& o) {
    auto* manager = Instance();
    if (!manager) return false;
    const int index = manager->IndexOf(o);
    if (index < 0) return false;
    FObjectList& list = manager->ObjectLists[static_cast<std::size_t>(index)];
    const bool resting =
        std::any_of(list.Objects.begin(), list.Objects.end(), [&o](const auto& held) { return held.Get() == &o; });
    // A second release succeeds without effect; a copy listed twice could be handed to two users
    // at once.
    if (resting) return true;
    constexpr bool cGivenBack = false;
    // Raised before parking or deactivation, so handlers still find the copy where its user left
    // it.
    RaiseOnTree(o, cGivenBack);
    if (list.KeepActive) {
        o.SetPosition(ParkingSpot(index, list.Objects.size()));
        if (auto* body = o.GetComponent<engine::Rigidbody3D>(); body && !body->IsKinematic()) {
            // A parked copy stays active, so its body is stopped and made kinematic to keep it
            // from falling or drifting off its spot.
            body->SetVelocity(engine::Vector3(0.0f));
            body->SetAngularVelocity(engine::Vector3(0.0f));
            body->SetKinematic(true);
            body->Sleep();
        }
    } else {
        o.SetActive(false);
    }
    constexpr bool cKeepWorldPlace = true;
    // Keeping the world place stops the manager's own transform from shifting a copy that was just
    // parked.
    if (list.Reparent) o.SetParent(&manager->Go(), cKeepWorldPlace);
    FGameObjectExtensions::ResetMaterialsRecursive(o, list.Pattern.Get());
    list.Objects.emplace_back(&o);
    return true;
}

// The list index sets x and the number already resting sets y, so each list fills its own column.
// List 2 with 3 copies resting gives x = 2 * 2 - 1000 = -996 and y = 3 * 2 - 1000 = -994.
engine::Vector3 FObjectManager::ParkingSpot(int index, std::size_t restingCount) {
    return {static_cast<float>(index) * cParkingSpacing + cParkingOrigin,
            static_cast<float>(restingCount) * cParkingSpacing + cParkingOrigin, 0.0f};
}

engine::GameObject* FObjectManager::Spawn(std::string_view name, engine::Vector3 position, bool playParticles,
                                          std::string_view soundSet) {
    constexpr bool cNoGrowing = false;
    // The pool does not grow here: an unknown name or an empty list gives null, and no sound is
    // played. Handlers run inside this call, before the position is set below.
    engine::GameObject* spawned = GetObject(name, cNoGrowing);
    if (!spawned) return nullptr;
    spawned->SetPosition(position);
    if (playParticles) FGameObjectExtensions::PlayParticleSystemsAndTrailsRecursive(*spawned);
    FEffectSounds::PlayAt(soundSet, position);
    return spawned;
}

FObjectManagerEventHandler* FObjectManager::GetEventHandler(engine::GameObject& target) {
    return ui2d::FUtil::GetOrCreateComponent<FObjectManagerEventHandler>(target);
}

engine::ObjectTemplate* FObjectManager::CreateAutoMagnetVariation(const engine::ObjectTemplate& /*prefab*/) {
    return nullptr;
}

// Walks the tree depth first, raising an object's own handlers before those of its children.
void FObjectManager::RaiseOnTree(engine::GameObject& root, bool taken) {
    for (auto* handler : root.GetComponents<FObjectManagerEventHandler>()) {
        if (taken)
            handler->OnGetObject();
        else
            handler->OnReleaseObject();
    }
    for (int i = 0; i < root.ChildCount(); ++i) RaiseOnTree(*root.Child(i), taken);
}

void FObjectManagerEventHandler::RegisterFactory() {
    engine::ComponentFactories::Add<FObjectManagerEventHandler>("FObjectManagerEventHandler");
}

}  // namespace game
