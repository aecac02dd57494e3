/*
 * Keeps ready-made copies of prefabs named in an XML file and hands them out by name. Loading
 * fills one entry per name; GetObject takes a resting copy or makes a new one, and ReleaseObject
 * puts it back to rest under a holder object. mUsedInstances maps each pooled copy to its entry
 * from creation until it is destroyed, resting or not, and that is how a released object finds its
 * way back. Copies that have lost objects or components are destroyed rather than reused.
 */
#include "world/FLazyPrefabPool.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/FApp.h"
#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "engine/tween/TweenEngine.h"
#include "ui2d/FUtil.h"

namespace game {

using core::FXmlElementExtensions;

namespace {

/// The objects and components of a copy and of everything under it.
std::size_t CountParts(const engine::GameObject& object) {
    // An object with two components and one child carrying a single component counts 5.
    std::size_t parts = 1 + object.Components().size();
    for (int i = 0; i < object.ChildCount(); ++i)
        if (const engine::GameObject* child = object.Child(i)) parts += CountParts(*child);
    return parts;
}

/// Stops every tween that moves the copy, one of its parts or one of its components, without completing it.
void StopTweens(engine::GameObject& object) {
    // Otherwise a tween started by the last user could go on changing the copy while it rests or
    // after it is handed out again.
    engine::TweenEngine::KillTweensOf(&object);
    for (const auto& component : object.Components()) engine::TweenEngine::KillTweensOf(component.Get());
    for (int i = 0; i < object.ChildCount(); ++i)
        if (engine::GameObject* child = object.Child(i)) StopTweens(*child);
}

}  // namespace

std::unique_ptr<FLazyPrefabPool> FLazyPrefabPool::CreateFromXmlFile(std::string_view filename) {
    auto pool = std::make_unique<FLazyPrefabPool>();
    pool->LoadXml(filename);
    return pool;
}

bool FLazyPrefabPool::LoadXml(std::string_view filename) {
    mFilename = std::string(filename);
    // The holder is made once and kept for later loads. It must exist before the entries are read,
    // because prefilled copies are parented to it.
    if (!mHolderObject) {
        auto holder = engine::GameObject::Create(std::string(cHolderName));
        holder->DontDestroyOnLoad();
        mHolderObject = holder.Get();
    }
    const core::FXmlElement root = ui2d::FUtil::LoadXmlAsset(filename);
    if (!root) {
        core::FLog::KilnError("Failed to parse LazyObjectPool file.");
        // Entries from an earlier load stay in place here, since only the other overload clears
        // them.
        mRead = false;
        return false;
    }
    mRead = true;
    return LoadXml(root);
}

bool FLazyPrefabPool::LoadXml(const core::FXmlElement& root) {
    mEntries.clear();
    mFailedPrefabPaths.clear();
    for (const core::FXmlElement& child : FXmlElementExtensions::Elements(root)) {
        const std::string name = FXmlElementExtensions::GetAttrib(child, "Name", "");
        const std::string path = FXmlElementExtensions::GetAttrib(child, "Prefab", "");
        if (name.empty() || path.empty()) continue;
        if (mEntries.contains(name)) {
            core::FLog::KilnError(fmt::format("The object pool names {} twice; the first entry stays", name));
            continue;
        }
        auto prefab = engine::ObjectTemplate::Load(path);
        if (!prefab) {
            // Only the path is remembered, for FailedPrefabPath. The name stays free, so a later
            // row with the same name can still load.
            mFailedPrefabPaths.insert_or_assign(name, path);
            continue;
        }
        auto entry = std::make_unique<FPoolEntry>();
        entry->Prefab = std::move(prefab);
        // Without a positive Count nothing is pooled: GetObject makes a fresh copy each time and
        // ReleaseObject destroys it.
        const int count = FXmlElementExtensions::GetAttrib<std::int32_t>(child, "Count", -1);
        if (count > 0) {
            // Must be set before the first CreateInstance, which registers the copy and records
            // its part count only for pooled entries.
            entry->ActuallyPool = true;
            for (int i = 0; i < count; ++i) {
                auto instance = entry->CreateInstance(*this);
                instance->SetName(fmt::format("{}({})", instance->Name(), i));
                // Returning a new copy at once puts it to rest. Copies are taken from the back, so
                // of three, number 2 goes out first.
                entry->ReturnInstance(*this, *instance);
            }
        }
        mEntries.emplace(name, std::move(entry));
    }
    return true;
}

const FLazyPrefabPool::FPoolEntry* FLazyPrefabPool::Entry(std::string_view name) const {
    const auto found = mEntries.find(name);
    return found == mEntries.end() ? nullptr : found->second.get();
}

std::string FLazyPrefabPool::FailedPrefabPath(std::string_view prefabName) const {
    const auto found = mFailedPrefabPaths.find(prefabName);
    return found == mFailedPrefabPaths.end() ? std::string() : found->second;
}

engine::ObjectTemplate* FLazyPrefabPool::GetPrefab(std::string_view prefabName) const {
    const FPoolEntry* entry = Entry(prefabName);
    return entry ? entry->Prefab.Get() : nullptr;
}

// An unknown name gives null. A pooled entry that has run dry makes another copy, which joins the
// pool when released.
engine::Ref<engine::GameObject> FLazyPrefabPool::GetObject(std::string_view prefabName) {
    const auto found = mEntries.find(prefabName);
    if (found == mEntries.end()) return nullptr;
    return found->second->GetInstance(*this);
}

void FLazyPrefabPool::ReleaseObject(engine::GameObject& object) {
    const auto found = mUsedInstances.find(&object);
    // Objects the pool does not track, including copies of unpooled entries, are simply destroyed.
    if (found == mUsedInstances.end()) {
        object.Destroy();
        return;
    }
    found->second->ReturnInstance(*this, object);
}

// The map is keyed by address, so a destroyed copy must be forgotten before a new object can turn
// up at the same address.
void FLazyPrefabPool::ObjectDestroyed(engine::GameObject& object) {
    const auto found = mUsedInstances.find(&object);
    if (found == mUsedInstances.end()) return;
    auto& resting = found->second->Instances;
    std::erase_if(resting, [&object](const engine::Ref<engine::GameObject>& held) { return held.Get() == &object; });
    mUsedInstances.erase(found);
}

void FLazyPrefabPool::AddUsedInstance(FPoolEntry& entry, engine::GameObject& object) {
    mUsedInstances[&object] = &entry;
}

engine::Ref<engine::GameObject> FLazyPrefabPool::FPoolEntry::CreateInstance(FLazyPrefabPool& pool) {
    auto instance = Prefab->Instantiate();
    instance->DontDestroyOnLoad();
    if (ActuallyPool) {
        // The helper reports the copy's destruction to the pool. It is added before the parts are
        // counted, so it is part of the expected number.
        if (!instance->GetComponent<FLazyPrefabPoolHelper>()) instance->AddComponent<FLazyPrefabPoolHelper>();
        pool.AddUsedInstance(*this, *instance);
        // Parts keeps the largest count seen; a copy with more parts passes the later checks, one
        // with fewer does not.
        Parts = std::max(Parts, CountParts(*instance));
    }
    return instance;
}

engine::Ref<engine::GameObject> FLazyPrefabPool::FPoolEntry::GetInstance(FLazyPrefabPool& pool) {
    // A resting copy that lost parts since it came back (a caller kept hold of it) is not handed out.
    while (!Instances.empty() && (Instances.back()->IsDestroyed() || CountParts(*Instances.back()) < Parts)) {
        engine::Ref<engine::GameObject> spoilt = std::move(Instances.back());
        Instances.pop_back();
        // The copy leaves the list and the map before it is destroyed, so the helper's report
        // finds nothing left to remove.
        pool.mUsedInstances.erase(spoilt.Get());
        spoilt->Destroy();
    }
    if (!ActuallyPool || Instances.empty()) return CreateInstance(pool);
    engine::Ref<engine::GameObject> instance = std::move(Instances.back());
    Instances.pop_back();
    instance->SetActive(true);
    instance->SetParent(nullptr);
    instance->DontDestroyOnLoad();
    return instance;
}

void FLazyPrefabPool::FPoolEntry::ReturnInstance(FLazyPrefabPool& pool, engine::GameObject& object) {
    const bool resting =
        std::any_of(Instances.begin(), Instances.end(),
                    [&object](const engine::Ref<engine::GameObject>& held) { return held.Get() == &object; });
    // A second release of the same copy is ignored; listed twice, it could be handed to two
    // callers at once.
    if (resting) return;
    StopTweens(object);
    // Checked before the copy is stored, so one that was damaged in use never comes to rest.
    if (CountParts(object) < Parts) {
        pool.mUsedInstances.erase(&object);
        object.Destroy();
        return;
    }
    object.SetActive(false);
    object.SetParent(pool.HolderObject());
    // The entry holds its own reference from here on, so the caller may drop theirs.
    Instances.emplace_back(&object);
}

void FLazyPrefabPoolHelper::OnDestroy() {
    // A copy can be destroyed when there is no pool any more, hence the check.
    if (FApp::PrefabPool && Owner()) FApp::PrefabPool->ObjectDestroyed(*Owner());
}

}  // namespace game
