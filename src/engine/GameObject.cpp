/*
 * Keeps the tree of game objects and steps their components. A shared list owns the roots and each
 * parent owns its children, while other shared lists hold weak references to the components, in
 * the order they were added, and to whatever waits for destruction. Activation, parenting and
 * enabling go through flags on each component, so that OnEnable and OnDisable alternate. Destroy
 * merely queues; ProcessDestroys later carries the queue out through DestroyNow. World matrices
 * are cached, and rebuilt on demand after a transform on the way up has changed.
 */
#include "engine/GameObject.h"

#include <exception>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"

namespace engine {
namespace {

// These references keep the roots alive. An object is listed either here or among its parent's
// children, so every change of parent must update both sides.
std::vector<Ref<GameObject>>& RootList() {
    static std::vector<Ref<GameObject>> roots;
    return roots;
}

// Every component in the order it was added; stepped in that order.
std::vector<Weak<Component>>& ComponentList() {
    static std::vector<Weak<Component>> components;
    return components;
}

// The components not started yet, in the same order: the start pass looks at these alone.
std::vector<Weak<Component>>& UnstartedList() {
    static std::vector<Weak<Component>> components;
    return components;
}

// Weak, so that an object already gone by another route, such as with its parent, is skipped when
// the queue is worked off.
std::vector<Weak<GameObject>>& PendingObjectDestroys() {
    static std::vector<Weak<GameObject>> pending;
    return pending;
}

std::vector<Weak<Component>>& PendingComponentDestroys() {
    static std::vector<Weak<Component>> pending;
    return pending;
}

template <class Call>
void Guarded(const char* what, Call call) {
    Log::Guarded(what, call);
}

// May drop the last owning reference, so callers hold a Ref of their own while they go on using
// the object.
void RemoveRoot(GameObject* object) {
    std::erase_if(RootList(), [object](const Ref<GameObject>& root) { return root.Get() == object; });
}

// Splits "A/B/C" into "A" and a rest of "B/C". Both "A" and "A/" leave the rest empty, which the
// searches take as the end of the path.
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}

}  // namespace

// ---- GameObject --------------------------------------------------------------------------------------------------

Ref<GameObject> GameObject::Create(std::string name, GameObject* parent) {
    Ref<GameObject> object = Make<GameObject>(std::move(name));
    if (parent) {
        object->mParent = parent;
        parent->mChildren.push_back(object);
        // Taken over once, at creation: a later SetLayer on the parent or a SetParent leaves this
        // layer as it is.
        object->mLayer = parent->mLayer;
    } else {
        RootList().push_back(object);
    }
    return object;
}

const std::vector<Ref<GameObject>>& GameObject::Roots() {
    return RootList();
}

// Out-of-range layers go to the nearest end: 40 becomes 31 and -3 becomes 0.
void GameObject::SetLayer(int layer) {
    mLayer = std::clamp(layer, 0, cLayerCount - 1);
}

void GameObject::SetLayerRecursive(int layer) {
    SetLayer(layer);
    for (const auto& child : mChildren) child->SetLayerRecursive(layer);
}

// Walks up to the root on each call. Since a destroyed ancestor counts as inactive, everything
// below an object reads as inactive as soon as its DestroyNow has begun.
bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object; object = object->mParent.Get())
        if (!object->mActive || object->mDestroyed) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (mActive == active) return;
    // Must be read before the flag changes, because the propagation compares the state before with
    // the state after.
    const bool wasActive = ActiveInHierarchy();
    mActive = active;
    PropagateActiveChange(wasActive);
}

// Sends callbacks only if the effective state changed. Switching an object off beneath an inactive
// parent goes from inactive to inactive, so nothing is called here or below.
void GameObject::PropagateActiveChange(bool wasActive) {
    const bool isActive = ActiveInHierarchy();
    if (wasActive == isActive) return;
    // Snapshots: a callback may add or remove components and children.
    auto components = mComponents;
    for (auto& component : components) {
        if (component->mDestroyed) continue;
        // A component added while its object was inactive wakes on the first activation.
        if (isActive && !component->mAwoken) {
            component->mAwoken = true;
            Guarded("Awake", [&] { component->Awake(); });
        }
        // Tested again after Awake, which may have destroyed or disabled the component.
        if (component->mDestroyed || !component->mEnabled) continue;
        if (isActive && !component->mEnabledCalled) {
            component->mEnabledCalled = true;
            Guarded("OnEnable", [&] { component->OnEnable(); });
        } else if (!isActive && component->mEnabledCalled) {
            component->mEnabledCalled = false;
            Guarded("OnDisable", [&] { component->OnDisable(); });
        }
    }
    // A child that is itself active shared this object's earlier state, so the same wasActive
    // holds for it. A child switched off by itself was inactive before and after, and is passed
    // over.
    auto children = mChildren;
    for (auto& child : children)
        if (child->mActive && child->mParent.Get() == this) child->PropagateActiveChange(wasActive);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == mParent.Get() || parent == this) return;
    for (GameObject* up = parent; up; up = up->Parent())
        if (up == this) return;  // no cycles
    // The matrix and the active state both depend on the old parent, so they are taken before the
    // link changes.
    const Matrix4 world = LocalToWorld();
    const bool wasActive = ActiveInHierarchy();
    // Leaving the old list could otherwise free the object before it joins the new one.
    Ref<GameObject> keep(this);
    if (GameObject* old = mParent.Get()) {
        std::erase_if(old->mChildren, [this](const Ref<GameObject>& child) { return child.Get() == this; });
    } else {
        RemoveRoot(this);
    }
    mParent = parent;
    if (parent) {
        parent->mChildren.push_back(keep);
    } else {
        RootList().push_back(keep);
    }
    if (keepWorld) {
        // The local matrix that gives the same world matrix under the new parent. Under an
        // unrotated, unscaled parent at (10, 0, 0), an object at world (12, 0, 0) gets the local
        // position (2, 0, 0).
        const Matrix4 local = parent ? glm::inverse(parent->LocalToWorld()) * world : world;
        mLocalPosition = Vector3(local[3]);
        Vector3 scale(glm::length(Vector3(local[0])), glm::length(Vector3(local[1])), glm::length(Vector3(local[2])));
        mLocalScale = scale;
        // Dividing each axis by its length leaves the rotation alone. An axis of length zero is
        // divided by 1 instead, which avoids a division by zero.
        glm::mat3 rotation(Vector3(local[0]) / (scale.x != 0 ? scale.x : 1.0f),
                           Vector3(local[1]) / (scale.y != 0 ? scale.y : 1.0f),
                           Vector3(local[2]) / (scale.z != 0 ? scale.z : 1.0f));
        mLocalRotation = glm::quat_cast(rotation);
    }
    InvalidateWorld();
    PropagateActiveChange(wasActive);
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return mChildren[static_cast<std::size_t>(index)].Get();
}

// Gives -1 for an object in neither list, as after its destruction; SetSiblingIndex then does
// nothing.
int GameObject::SiblingIndex() const {
    const auto& siblings = mParent ? mParent->mChildren : RootList();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].Get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = mParent ? mParent->mChildren : RootList();
    const int current = SiblingIndex();
    if (current < 0) return;
    Ref<GameObject> keep(this);
    siblings.erase(siblings.begin() + current);
    // Clamped after the removal, so the index means the final place. In A, B, C, moving A to 2
    // first leaves B, C and then gives B, C, A; an index of 9 ends the same way.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, keep);
}

GameObject* GameObject::Find(std::string_view path) const {
    std::string_view rest;
    const std::string_view name = FirstSegment(path, rest);
    for (const auto& child : mChildren) {
        if (child->mDestroyed || child->mName != name) continue;
        if (rest.empty()) return child.Get();
        // A child whose name fits but which lacks the rest of the path does not end the search: a
        // later sibling of the same name is tried too.
        if (GameObject* found = child->Find(rest)) return found;
    }
    return nullptr;
}

// Looks at a child, then at everything below it, before the next sibling. The object itself is not
// a candidate.
GameObject* GameObject::FindDeep(std::string_view name) const {
    for (const auto& child : mChildren) {
        if (child->mDestroyed) continue;
        if (child->mName == name) return child.Get();
        if (GameObject* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

// Only the root has to be active; below it Find takes inactive objects as well.
GameObject* GameObject::FindGlobal(std::string_view path) {
    std::string_view rest;
    const std::string_view name = FirstSegment(path, rest);
    for (const auto& root : RootList()) {
        // A root that a scene load has given up is no longer found, though it lasts until the frame ends.
        if (root->mDestroyed || root->mDestroyPending || root->mName != name || !root->mActive) continue;
        if (rest.empty()) return root.Get();
        if (GameObject* found = root->Find(rest)) return found;
    }
    return nullptr;
}

void GameObject::SetLocalPosition(Vector3 position) {
    mLocalPosition = position;
    InvalidateWorld();
}

void GameObject::SetLocalRotation(Quaternion rotation) {
    mLocalRotation = rotation;
    InvalidateWorld();
}

void GameObject::SetLocalScale(Vector3 scale) {
    mLocalScale = scale;
    InvalidateWorld();
}

Vector3 GameObject::Position() const {
    return Vector3(LocalToWorld()[3]);
}

void GameObject::SetPosition(Vector3 position) {
    // Goes through the inverse of the parent's whole matrix, so the parent needs a scale other
    // than zero on each axis.
    SetLocalPosition(mParent ? mParent->InverseTransformPoint(position) : position);
}

Quaternion GameObject::Rotation() const {
    return mParent ? mParent->Rotation() * mLocalRotation : mLocalRotation;
}

void GameObject::SetRotation(Quaternion rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left; quaternion products depend on their order.
    SetLocalRotation(mParent ? glm::inverse(mParent->Rotation()) * rotation : rotation);
}

// Multiplies the scales axis by axis and ignores the rotations between them. It is exact while no
// rotated object lies under an unevenly scaled one.
Vector3 GameObject::LossyScale() const {
    return mParent ? mParent->LossyScale() * mLocalScale : mLocalScale;
}

const Matrix4& GameObject::LocalToWorld() const {
    if (mWorldDirty) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
        Matrix4 local = glm::translate(Matrix4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation) *
                        glm::scale(Matrix4(1.0f), mLocalScale);
        // Asking the parent cleans its matrix first, which keeps the rule that InvalidateWorld
        // relies on for stopping early.
        mLocalToWorld = mParent ? mParent->LocalToWorld() * local : local;
        mWorldDirty = false;
    }
    return mLocalToWorld;
}

Matrix4 GameObject::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vector3 GameObject::TransformPoint(Vector3 point) const {
    return Vector3(LocalToWorld() * Vector4(point, 1.0f));
}

Vector3 GameObject::InverseTransformPoint(Vector3 point) const {
    return Vector3(WorldToLocal() * Vector4(point, 1.0f));
}

void GameObject::InvalidateWorld() const {
    // A child's matrix is only ever made from a clean parent, so a dirty parent has dirty descendants.
    if (mWorldDirty) return;
    mWorldDirty = true;
    for (const auto& child : mChildren) child->InvalidateWorld();
}

void GameObject::Attach(Ref<Component> component) {
    // The owner is set before any callback, so Awake can already use it. Under an inactive object
    // the work ends after the listing, and PropagateActiveChange calls Awake later.
    component->Bind(this);
    mComponents.push_back(component);
    ComponentList().push_back(Weak<Component>(component.Get()));
    UnstartedList().push_back(Weak<Component>(component.Get()));
    if (!ActiveInHierarchy()) return;
    component->mAwoken = true;
    Guarded("Awake", [&] { component->Awake(); });
    // Awake may have disabled or destroyed the component, or switched it off and on again, in
    // which case SetEnabled has already called OnEnable.
    if (component->mEnabled && !component->mDestroyed && !component->mEnabledCalled) {
        component->mEnabledCalled = true;
        Guarded("OnEnable", [&] { component->OnEnable(); });
    }
}

Component* GameObject::AttachComponent(Ref<Component> component) {
    if (!component || component->mOwner || component->mDestroyed) return nullptr;
    Component* raw = component.Get();
    Attach(std::move(component));
    return raw;
}

void GameObject::DetachComponent(Component* component) {
    std::erase_if(mComponents, [component](const Ref<Component>& own) { return own.Get() == component; });
}

void GameObject::Destroy() {
    if (mDestroyed || mDestroyPending) return;
    // The mark leaves the active state alone, so callbacks go on until the destruction step. It
    // also keeps a second Destroy from queueing the object twice.
    mDestroyPending = true;
    PendingObjectDestroys().push_back(Weak<GameObject>(this));
}

void GameObject::DontDestroyOnLoad() {
    // DestroySceneObjects looks at the keep flag on roots alone, so the object has to become one.
    if (mParent) SetParent(nullptr, true);
    mKeep = true;
}

void GameObject::DestroyNow() {
    if (mDestroyed) return;
    Ref<GameObject> keep(this);
    const bool wasActive = ActiveInHierarchy();
    // Set before the callbacks, so that a nested DestroyNow returns at once.
    mDestroyed = true;
    // A copy, since each component takes itself out of the member list as it is destroyed; the
    // children below are copied for the same reason.
    auto components = mComponents;
    for (auto& component : components) {
        if (wasActive && component->mEnabledCalled) {
            component->mEnabledCalled = false;
            Guarded("OnDisable", [&] { component->OnDisable(); });
        }
        component->DestroyNow();
    }
    auto children = mChildren;
    for (auto& child : children)
        if (child->mParent.Get() == this) child->DestroyNow();
    if (GameObject* parent = mParent.Get()) {
        std::erase_if(parent->mChildren, [this](const Ref<GameObject>& child) { return child.Get() == this; });
    } else {
        RemoveRoot(this);
    }
    mComponents.clear();
    mChildren.clear();
    ClearWeakLinks();
}

void GameObject::ProcessDestroys() {
    // Destroying may ask for more destroys (OnDestroy callbacks); carry those out too.
    while (!PendingObjectDestroys().empty() || !PendingComponentDestroys().empty()) {
        // Taking the queue out first lets callbacks add to an empty one without disturbing this
        // loop; the outer loop picks the additions up.
        auto components = std::move(PendingComponentDestroys());
        PendingComponentDestroys().clear();
        for (auto& component : components)
            if (Component* live = component.Get()) live->DestroyNow();
        auto objects = std::move(PendingObjectDestroys());
        PendingObjectDestroys().clear();
        for (auto& object : objects)
            if (GameObject* live = object.Get()) live->DestroyNow();
    }
    // Dead entries are cleared here, not as each component dies, so that the indexes of a running
    // step stay valid.
    std::erase_if(ComponentList(), [](const Weak<Component>& component) { return !component; });
}

void GameObject::DestroySceneObjects() {
    // Marked, not destroyed at once: a scene may be loaded from inside a callback, whose objects must stay whole
    // until the frame's destruction step.
    auto roots = RootList();
    for (auto& root : roots)
        if (!root->mKeep) root->Destroy();
}

void GameObject::DestroyAll() {
    // Kept roots go too. The copy is needed because DestroyNow removes each root from the list.
    auto roots = RootList();
    for (auto& root : roots) root->DestroyNow();
    RootList().clear();
    PendingObjectDestroys().clear();
    PendingComponentDestroys().clear();
    ComponentList().clear();
    UnstartedList().clear();
}

// ---- Component ---------------------------------------------------------------------------------------------------

void Component::Bind(GameObject* owner) {
    mOwner = owner;
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // The new setting is stored even while the object is inactive; the next activation acts on it.
    if (mDestroyed || !mOwner || !mOwner->ActiveInHierarchy()) return;
    if (enabled && !mEnabledCalled) {
        mEnabledCalled = true;
        Guarded("OnEnable", [&] { OnEnable(); });
    } else if (!enabled && mEnabledCalled) {
        mEnabledCalled = false;
        Guarded("OnDisable", [&] { OnDisable(); });
    }
}

bool Component::IsActiveAndEnabled() const {
    return mEnabled && !mDestroyed && mOwner && mOwner->ActiveInHierarchy();
}

void Component::Destroy() {
    if (mDestroyed || mDestroyPending) return;
    mDestroyPending = true;
    PendingComponentDestroys().push_back(Weak<Component>(this));
}

void Component::DestroyNow() {
    if (mDestroyed) return;
    // Detaching may drop the last owning reference while this method is still running.
    Ref<Component> keep(this);
    if (mEnabledCalled) {
        mEnabledCalled = false;
        Guarded("OnDisable", [&] { OnDisable(); });
    }
    // Set after OnDisable and before OnDestroy, both of which still see the owner because
    // detaching follows. OnDestroy runs even if Awake never did.
    mDestroyed = true;
    Guarded("OnDestroy", [&] { OnDestroy(); });
    if (GameObject* owner = mOwner.Get()) owner->DetachComponent(this);
    ClearWeakLinks();
}

namespace {

/// Visits the components present when the step began, starting any that have not started, so that Start comes
/// after the code that made a component and before its first step. `passBy` asks whether a component is known to
/// have nothing to do in this step.
template <class PassBy, class Step>
void StepComponents(const char* what, PassBy passBy, Step step) {
    auto& list = ComponentList();
    // Components added during the step lie beyond this count and wait for a later one. The second
    // bound in the loop covers a callback that empties the list through DestroyAll.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        Component* component = list[i].Get();
        // The cheap flag test comes before the walk up the hierarchy, which sits out components
        // without this step.
        if (!component || passBy(*component) || !component->IsActiveAndEnabled()) continue;
        Ref<Component> keep(component);
        Guarded(what, [&] { step(*component); });
    }
}

bool PassNobody(const Component&) {
    return false;
}

/// Start passes under way: one started from inside a Start leaves the list's tidying to the outer one.
int sStartPasses = 0;

}  // namespace

void Component::RunStarts() {
    auto& list = UnstartedList();
    ++sStartPasses;
    // Components made by a Start are started in the same pass.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i].Get();
        if (!component || component->mStarted || !component->IsActiveAndEnabled()) continue;
        // Set before the call, so a nested pass cannot start the component twice, and a Start that
        // throws is not tried again.
        component->mStarted = true;
        Ref<Component> keep(component);
        Guarded("Start", [&] { component->Start(); });
    }
    // Components that are still inactive or disabled stay listed for the next pass. Erasing in a
    // nested pass would shift the entries under the outer loop's index.
    if (--sStartPasses == 0)
        std::erase_if(list, [](const Weak<Component>& component) {
            return !component || component->mStarted || component->mDestroyed;
        });
}

void Component::RunFixedUpdates() {
    RunStarts();
    StepComponents(
        "FixedUpdate",
        [](const Component& component) { return !component.mStarted || component.mWithoutSteps & cWithoutFixedUpdate; },
        [](Component& component) { component.FixedUpdate(); });
}

// A component that becomes active during the updates has missed this start pass, so it is passed
// over until the next pass, before the late updates, has started it.
void Component::RunUpdates() {
    RunStarts();
    StepComponents(
        "Update",
        [](const Component& component) { return !component.mStarted || component.mWithoutSteps & cWithoutUpdate; },
        [](Component& component) { component.Update(); });
}

void Component::RunLateUpdates() {
    RunStarts();
    StepComponents(
        "LateUpdate",
        [](const Component& component) { return !component.mStarted || component.mWithoutSteps & cWithoutLateUpdate; },
        [](Component& component) { component.LateUpdate(); });
}

// Unlike the frame steps, the broadcasts also reach active components that have not started yet.
void Component::BroadcastPause(bool paused) {
    StepComponents("OnApplicationPause", PassNobody,
                   [paused](Component& component) { component.OnApplicationPause(paused); });
}

void Component::BroadcastFocus(bool focused) {
    StepComponents("OnApplicationFocus", PassNobody,
                   [focused](Component& component) { component.OnApplicationFocus(focused); });
}

void Component::BroadcastQuit() {
    StepComponents("OnApplicationQuit", PassNobody, [](Component& component) { component.OnApplicationQuit(); });
}

// Counts disabled and inactive components too. The list may still hold dead entries until the next
// ProcessDestroys, hence the test on each.
std::size_t Component::LiveComponentCount() {
    std::size_t count = 0;
    for (const auto& component : ComponentList())
        if (component && !component->mDestroyed) ++count;
    return count;
}

}  // namespace engine
