#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FXmlElement.h"
#include "engine/GameObject.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

/// Hands out engine objects made from named object templates and takes them back. A template listed with a count
/// is pooled: that many copies are made when the pool loads, released copies rest inactive for reuse, and more are
/// made when all are out. Other templates give a new copy at each request and destroy it at its release. Units,
/// sounds, effects and the HUD take their objects from the application's one pool.
class FLazyPrefabPool {
public:
    static constexpr std::string_view cHolderName = "PrefabPoolHolder";

    struct FPoolEntry {
        engine::Ref<engine::ObjectTemplate> Prefab;
        bool ActuallyPool = false;
        /// Resting copies, the most recently returned last.
        std::vector<engine::Ref<engine::GameObject>> Instances;
        /// Objects and components of a fresh copy; a copy that comes back with fewer has lost parts.
        std::size_t Parts = 0;

        engine::Ref<engine::GameObject> CreateInstance(FLazyPrefabPool& pool);
        engine::Ref<engine::GameObject> GetInstance(FLazyPrefabPool& pool);
        /// A copy comes back to rest with its tweens stopped; one that has lost parts is destroyed instead.
        void ReturnInstance(FLazyPrefabPool& pool, engine::GameObject& object);
    };

    FLazyPrefabPool() = default;
    FLazyPrefabPool(const FLazyPrefabPool&) = delete;
    FLazyPrefabPool& operator=(const FLazyPrefabPool&) = delete;

    /// A pool read from the file, returned also when reading failed.
    static std::unique_ptr<FLazyPrefabPool> CreateFromXmlFile(std::string_view filename);
    bool LoadXml(std::string_view filename);
    bool LoadXml(const core::FXmlElement& root);

    /// Null for an unknown name.
    engine::ObjectTemplate* GetPrefab(std::string_view prefabName) const;
    /// An active copy, or null for an unknown name. The caller places and parents it.
    engine::Ref<engine::GameObject> GetObject(std::string_view prefabName);
    /// Gives a copy back: a pooled one rests; anything else is destroyed.
    void ReleaseObject(engine::GameObject& object);
    /// Forgets a copy the engine destroyed.
    void ObjectDestroyed(engine::GameObject& object);

    engine::GameObject* HolderObject() const { return mHolderObject.Get(); }
    const FPoolEntry* Entry(std::string_view name) const;
    /// The file the pool was read from, as its loader was given it.
    const std::string& Filename() const { return mFilename; }
    /// Whether the pool's own file was read.
    bool Read() const { return mRead; }
    /// The template path an entry of that name named when that template could not be loaded; empty otherwise.
    std::string FailedPrefabPath(std::string_view prefabName) const;

private:
    void AddUsedInstance(FPoolEntry& entry, engine::GameObject& object);

    std::map<std::string, std::unique_ptr<FPoolEntry>, std::less<>> mEntries;
    std::unordered_map<engine::GameObject*, FPoolEntry*> mUsedInstances;
    std::string mFilename;
    bool mRead = false;
    std::map<std::string, std::string, std::less<>> mFailedPrefabPaths;
    engine::Weak<engine::GameObject> mHolderObject;
};

/// Marks a copy of a pooled template: when the engine destroys it, the application's pool forgets it.
class FLazyPrefabPoolHelper final : public engine::Component {
public:
    void OnDestroy() override;
};

}  // namespace game
