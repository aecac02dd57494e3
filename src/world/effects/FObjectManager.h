#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FXmlElement.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

/// The resting copies of one template in the object manager, and how they rest.
class FObjectList {
public:
    FObjectList(engine::Ref<engine::ObjectTemplate> prefab, bool keepActive, bool kinematic, bool reparent)
        : Prefab(std::move(prefab)), KeepActive(keepActive), IsKinematic(kinematic), Reparent(reparent) {}

    /// The most recently given back last.
    std::vector<engine::Ref<engine::GameObject>> Objects;
    engine::Ref<engine::ObjectTemplate> Prefab;
    /// Resting copies stay active, parked far away (for bodies that should not leave the physics world).
    bool KeepActive = false;
    /// Whether the template's body is kinematic; false without one.
    bool IsKinematic = false;
    /// Resting copies hang under the manager; copies handed out go to the top of the scene.
    bool Reparent = true;
    /// An inactive copy kept as the pattern whose shared materials a returning copy takes back.
    engine::Ref<engine::GameObject> Pattern;
};

/// A second pool of scene objects, by template name, read from "ObjectPool": it can park given-back copies out of
/// sight while they stay active (for physics objects), and tells the copies' event handlers when they are taken
/// and given back. It is there only while a scene holds its component, which then serves as the one manager for
/// the rest of the run.
class FObjectManager final : public engine::Component {
public:
    static constexpr std::string_view cFileName = "ObjectPool";
    static constexpr std::string_view cPrefabFolder = "Prefabs/";
    /// Parking spots start here and lie two units apart.
    static constexpr float cParkingOrigin = -1000.0f;
    static constexpr float cParkingSpacing = 2.0f;

    std::vector<FObjectList> ObjectLists;
    std::map<std::string, int, std::less<>> PrefabIndexNames;
    /// Every copy the manager made, by template index; a copy the engine destroyed reads as unknown.
    struct MadeCopy {
        engine::Weak<engine::GameObject> object;
        int index = 0;
    };
    std::unordered_map<const engine::GameObject*, MadeCopy> PrefabIndices;

    /// The manager of the run, or null.
    static FObjectManager* Instance() { return sInstance.Get(); }

    /// One template per element ("name", "count", "KeepActive", "Reparent", "AutoMagnetCount"); a bad one is
    /// logged and skipped.
    static bool LoadXml(const core::FXmlElement& root);
    /// Registers the name once and makes `count` more copies; the template index, or -1 without a manager.
    static int AddPrefab(std::string_view name, engine::ObjectTemplate& templateObject, int count, bool keepActive,
                         bool reparent);
    /// A copy, or null for an unknown name or an empty list (unless it may grow by one).
    static engine::GameObject* GetObject(std::string_view name, bool growPoolIfNeeded,
                                         std::optional<engine::Vector3> position = std::nullopt);
    /// False for an object the manager did not make.
    static bool ReleaseObject(engine::GameObject& o);
    /// A copy placed at `position`, its particles restarted when asked and the sound set played there.
    static engine::GameObject* Spawn(std::string_view name, engine::Vector3 position, bool playParticles,
                                     std::string_view soundSet);
    static class FObjectManagerEventHandler* GetEventHandler(engine::GameObject& target);
    /// Auto-magnet variations of a template are not made; always null.
    static engine::ObjectTemplate* CreateAutoMagnetVariation(const engine::ObjectTemplate& prefab);

    /// Where a resting copy of list `index` is parked when `restingCount` copies rest already.
    static engine::Vector3 ParkingSpot(int index, std::size_t restingCount);

    static void RegisterFactory();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FObjectManager() = default;

    static void RaiseOnTree(engine::GameObject& root, bool taken);
    /// The template index of a copy the manager made, or -1.
    int IndexOf(const engine::GameObject& o);
    void LoadElement(const core::FXmlElement& element);

    static inline engine::Weak<FObjectManager> sInstance;
};

/// On a pooled object of the object manager: tells whoever listens when the object is taken and given back.
class FObjectManagerEventHandler final : public engine::Component {
public:
    engine::Signal<> GetObject;
    engine::Signal<> ReleaseObject;

    void OnGetObject() { GetObject.Raise(); }
    void OnReleaseObject() { ReleaseObject.Raise(); }

    static void RegisterFactory();

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FObjectManagerEventHandler() = default;
};

}  // namespace game
