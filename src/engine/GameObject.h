#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LoadedObjects.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {

class Component;

/// A thing in the scene: named, tagged, on one of 32 layers, active or not, with ordered children, a transform and
/// components. Destroy is carried out at the frame's destruction step; children moved away meanwhile are spared.
class GameObject final : public Object {
public:
    static constexpr int cLayerCount = 32;

    static Ref<GameObject> Create(std::string name = "GameObject", GameObject* parent = nullptr);

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    int Layer() const { return mLayer; }
    void SetLayer(int layer);
    void SetLayerRecursive(int layer);

    bool ActiveSelf() const { return mActive; }
    /// Active itself and all its ancestors.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    GameObject* Parent() const { return mParent.Get(); }
    /// Moves under a new parent (null: a root), last among its children. Keeps the local transform unless
    /// `keepWorld`.
    void SetParent(GameObject* parent, bool keepWorld = false);
    const std::vector<Ref<GameObject>>& Children() const { return mChildren; }
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    GameObject* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// A direct child by name, or by a path of names separated by "/".
    GameObject* Find(std::string_view path) const;
    /// The first object of this name anywhere below, depth first.
    GameObject* FindDeep(std::string_view name) const;
    /// The first active object of this name or path among the roots not marked for destruction.
    static GameObject* FindGlobal(std::string_view path);
    static const std::vector<Ref<GameObject>>& Roots();

    // Transform. Local values are relative to the parent; world values are derived.
    Vector3 LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return mLocalScale; }
    void SetLocalScale(Vector3 scale);
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 LossyScale() const;
    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;

    // Components.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = Make<T>(std::forward<A>(args)...);
        T* raw = component.Get();
        Attach(std::move(component));
        return raw;
    }
    /// Adds a component made beforehand, as a template does once it has set the component's fields. A component
    /// that already has an owner is not moved: the result is then null.
    Component* AttachComponent(Ref<Component> component);
    template <class T>
    T* GetComponent() const {
        for (const auto& component : mComponents)
            if (auto* found = dynamic_cast<T*>(component.Get())) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : mComponents)
            if (auto* typed = dynamic_cast<T*>(component.Get())) found.push_back(typed);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (const auto& child : mChildren)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    const std::vector<Ref<Component>>& Components() const { return mComponents; }

    /// Marks this object (and what lies below it now) for destruction at the frame's destruction step.
    void Destroy();
    bool IsDestroyed() const { return mDestroyed; }
    bool IsDestroyPending() const { return mDestroyPending; }
    /// Keeps the object, as a root, across scene loads.
    void DontDestroyOnLoad();
    bool KeptAcrossScenes() const { return mKeep; }

    /// Carries out the Destroy calls of this frame; the main loop calls it after the end-of-frame tasks.
    static void ProcessDestroys();
    /// Marks every root not kept across scenes for destruction at the frame's destruction step; the scene loader
    /// calls it.
    static void DestroySceneObjects();
    /// Destroys every root, at once; for shut-down and between tests.
    static void DestroyAll();

private:
    friend class Component;
    explicit GameObject(std::string name) : mName(std::move(name)) {}
    template <class T, class... A>
    friend auto Make(A&&... args);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* component : GetComponents<T>()) found.push_back(component);
        for (const auto& child : mChildren) child->CollectInChildren<T>(found, includeInactive);
    }

    void Attach(Ref<Component> component);
    void DetachComponent(Component* component);
    void InvalidateWorld() const;
    void PropagateActiveChange(bool wasActive);
    void DestroyNow();

    std::string mName;
    std::string mTag = "Untagged";
    int mLayer = 0;
    bool mActive = true;
    bool mDestroyed = false;
    bool mDestroyPending = false;
    bool mKeep = false;

    Weak<GameObject> mParent;
    std::vector<Ref<GameObject>> mChildren;
    std::vector<Ref<Component>> mComponents;

    Vector3 mLocalPosition{0.0f};
    Quaternion mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 mLocalScale{1.0f};
    mutable Matrix4 mLocalToWorld{1.0f};
    mutable bool mWorldDirty = true;

    LoadedObjectEntry mLoaded{LoadedKind::GameObject, this};
};

/// Behaviour attached to a GameObject. The engine calls its callbacks at their places in the frame: Awake when
/// added, Start after the code that made it and before its first step, then FixedUpdate, Update, LateUpdate;
/// OnApplicationPause, OnApplicationFocus and OnApplicationQuit when the application changes; OnDestroy last.
/// Callbacks run only while the component is enabled and its object active; each is guarded, so an exception is
/// logged and the frame goes on.
class Component : public Object {
public:
    GameObject* Owner() const { return mOwner.Get(); }
    GameObject& Go() const { return *mOwner.Get(); }

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled, not destroyed, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Removes this component at the frame's destruction step.
    void Destroy();
    bool IsDestroyed() const { return mDestroyed; }

    /// Starts a task that belongs to this component and dies with it.
    TaskHandle StartTask(Task task) { return engine::StartTask(this, std::move(task)); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base steps do nothing but mark the component as not having them, so that later frames pass it by.
    // An override therefore never calls the base's step.
    virtual void FixedUpdate() { mWithoutSteps |= cWithoutFixedUpdate; }
    virtual void Update() { mWithoutSteps |= cWithoutUpdate; }
    virtual void LateUpdate() { mWithoutSteps |= cWithoutLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    /// The frame's component steps; the main loop calls them in order.
    static void RunStarts();
    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();
    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();
    /// Live components, in the order they were added.
    static std::size_t LiveComponentCount();

protected:
    Component() = default;

private:
    friend class GameObject;
    void Bind(GameObject* owner);
    void DestroyNow();

    Weak<GameObject> mOwner;
    bool mEnabled = true;
    bool mStarted = false;
    bool mDestroyed = false;
    bool mDestroyPending = false;
    bool mEnabledCalled = false;
    bool mAwoken = false;

    static constexpr std::uint8_t cWithoutFixedUpdate = 1;
    static constexpr std::uint8_t cWithoutUpdate = 2;
    static constexpr std::uint8_t cWithoutLateUpdate = 4;
    /// The steps whose base (empty) version this component has been seen to run.
    std::uint8_t mWithoutSteps = 0;
};

}  // namespace engine
