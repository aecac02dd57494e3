/*
 * Searches and walks trees of scene objects, makes instances of templates, ties clean-up objects
 * to an owner and hangs attachments in place. The recursive searches go depth first and give the
 * first match or null. The attachment overloads use them to find the attachment point, and they
 * all re-parent through FTransformExtensions::AddAttachment. Nothing is remembered here between
 * calls: lasting effects live in the objects, as a new parent, a layer or an FCleanupHelper
 * component.
 */
#include "anim/fx/FGameObjectExtensions.h"

#include "anim/fx/FMaterialCleanup.h"
#include "core/FLog.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateNode.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

// Looks at direct children alone and takes the first of that name, so when template siblings share
// a name, the first one guides the search for all of them.
const engine::TemplateNode* TemplateChild(const engine::TemplateNode& node, std::string_view name) {
    for (const auto& child : node.children)
        if (child.name == name) return &child;
    return nullptr;
}

}  // namespace

bool FGameObjectExtensions::HasAncestor(const engine::GameObject* obj, const engine::GameObject* ancestor) {
    // The walk starts at `obj` itself and stops before a null parent, so a null `ancestor` never
    // matches, not even for a null `obj`.
    for (const engine::GameObject* at = obj; at; at = at->Parent())
        if (at == ancestor) return true;
    return false;
}

bool FGameObjectExtensions::HasAncestorStrict(const engine::GameObject* obj, const engine::GameObject* ancestor) {
    // Starting from the parent leaves `obj` out of the test; a top-level object has no parent and
    // gives false.
    return obj && HasAncestor(obj->Parent(), ancestor);
}

engine::GameObject* FGameObjectExtensions::FindFirstChild(const engine::GameObject& parent, std::string_view name) {
    return parent.Find(name);
}

engine::GameObject* FGameObjectExtensions::FindFirstRecursive(const engine::GameObject& parent, std::string_view name) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::GameObject* child = parent.Child(i);
        // A child is compared before its own subtree, but that subtree comes before the next
        // sibling. With children "arm" (holding a "tip") and "tip", a search for "tip" finds the
        // one under "arm".
        if (child->Name() == name) return child;
        if (engine::GameObject* found = FindFirstRecursive(*child, name)) return found;
    }
    return nullptr;
}

engine::GameObject* FGameObjectExtensions::FindFirstRecursiveMatchingPrefab(const engine::GameObject& parent,
                                                                            std::string_view name,
                                                                            const engine::ObjectTemplate& prefab) {
    return FindFirstRecursiveMatchingPrefab(parent, name, prefab.Root());
}

engine::GameObject* FGameObjectExtensions::FindFirstRecursiveMatchingPrefab(const engine::GameObject& parent,
                                                                            std::string_view name,
                                                                            const engine::TemplateNode& prefab) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::GameObject* child = parent.Child(i);
        // Objects added to the instance since it was made (attachments, effects) are not searched.
        const engine::TemplateNode* guide = TemplateChild(prefab, child->Name());
        // Skipping the child skips everything under it too. If the template has body/arm and a hat
        // was added under the body, a "tip" inside the hat is never found.
        if (!guide) continue;
        if (child->Name() == name) return child;
        // The template node moves down together with the child, so names are always compared at
        // the same depth and under the same parents.
        if (engine::GameObject* found = FindFirstRecursiveMatchingPrefab(*child, name, *guide)) return found;
    }
    return nullptr;
}

engine::GameObject* FGameObjectExtensions::FindBoneRecursive(engine::GameObject& obj, std::string_view name) {
    return ui2d::FUtil::FindBoneRecursive(name, &obj);
}

std::string FGameObjectExtensions::GetPathToGameObject(const engine::GameObject& gameObject,
                                                       const engine::GameObject* root) {
    std::string path = gameObject.Name();
    // Needed because the loop starts at the parent: without it, asking for the path of `root`
    // itself would climb past it to the top.
    if (&gameObject == root) return path;
    for (const engine::GameObject* at = gameObject.Parent(); at; at = at->Parent()) {
        path = at->Name() + "/" + path;
        // The root's name is added before the walk stops. For a/b/c with `root` at b the result is
        // "b/c"; with a null `root` it is "a/b/c".
        if (at == root) break;
    }
    return path;
}

bool FGameObjectExtensions::IsFlippedHolderObject(const engine::GameObject& obj) {
    // The match is case-sensitive and at the end of the name: "left_holder" passes, "left_Holder"
    // and "holder2" do not.
    return obj.Name().ends_with("holder");
}

void FGameObjectExtensions::ApplyFunctionRecursive(engine::GameObject& obj,
                                                   const std::function<void(engine::GameObject&)>& function) {
    // The count is read again at every step: a function may add or remove children.
    for (int i = 0; i < obj.ChildCount(); ++i) ApplyFunctionRecursive(*obj.Child(i), function);
    function(obj);
}

void FGameObjectExtensions::SetLayerRecursive(engine::GameObject& obj, int layer) {
    obj.SetLayer(layer);
    for (int i = 0; i < obj.ChildCount(); ++i) SetLayerRecursive(*obj.Child(i), layer);
}

engine::Ref<engine::GameObject> FGameObjectExtensions::Clone(const engine::ObjectTemplate& obj,
                                                             engine::Vector3 position) {
    // The identity rotation, with w first, so the template's own rotation comes through unchanged.
    return Clone(obj, position, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

engine::Ref<engine::GameObject> FGameObjectExtensions::Clone(const engine::ObjectTemplate& obj,
                                                             engine::Vector3 position, engine::Quaternion rotation) {
    auto copy = obj.Instantiate();
    copy->SetPosition(position);
    // The order matters: the template's own rotation is applied first and `rotation` turns the
    // result.
    copy->SetRotation(rotation * obj.Rotation());
    return copy;
}

void FGameObjectExtensions::AddCleanupObject(engine::GameObject& obj, engine::Object* cleanupObj) {
    // One helper per object collects all its clean-up objects; a second call finds the existing
    // helper and adds to it.
    auto* helper = obj.GetComponent<FCleanupHelper>();
    if (!helper) helper = obj.AddComponent<FCleanupHelper>();
    helper->AddCleanupObject(cleanupObj);
}

void FGameObjectExtensions::IgnoreCollisionRecursive(engine::GameObject& gameObject, engine::GameObject& ignoreObject) {
    // Both lists are gathered once and every pair is set, so 3 colliders against 4 make 12 calls.
    // Colliders added to either tree later are not covered and need another call.
    const auto ours = gameObject.GetComponentsInChildren<engine::Collider3D>();
    const auto theirs = ignoreObject.GetComponentsInChildren<engine::Collider3D>();
    for (engine::Collider3D* one : ours)
        for (engine::Collider3D* other : theirs) engine::Physics3D::IgnoreCollision(one, other);
}

// ---- Attachments ----

void FTransformExtensions::AddAttachment(engine::GameObject& xform, engine::GameObject& attachment) {
    // The local values are read before SetParent and written back after it, so whatever
    // re-parenting does to them is undone. An attachment with local position (0, 1, 0) ends up at
    // that offset from its new parent, wherever it stood before.
    const engine::Vector3 position = attachment.LocalPosition();
    const engine::Vector3 scale = attachment.LocalScale();
    const engine::Quaternion rotation = attachment.LocalRotation();
    attachment.SetParent(&xform);
    attachment.SetLocalPosition(position);
    attachment.SetLocalScale(scale);
    attachment.SetLocalRotation(rotation);
}

void FGameObjectExtensions::AddAttachment(engine::GameObject& obj, engine::GameObject& attachment) {
    FTransformExtensions::AddAttachment(obj, attachment);
}

engine::GameObject* FGameObjectExtensions::AddAttachment(engine::GameObject& obj, std::string_view attachToChildName,
                                                         engine::GameObject& attachment) {
    // The point is looked up before anything is changed, so on failure the attachment keeps its
    // old parent and stays the caller's concern.
    engine::GameObject* point = FindFirstRecursive(obj, attachToChildName);
    if (!point) {
        core::FLog::KilnError("Could not find attachment point: " + std::string(attachToChildName));
        return nullptr;
    }
    FTransformExtensions::AddAttachment(*point, attachment);
    return point;
}

engine::GameObject* FGameObjectExtensions::AddAttachment(engine::GameObject& obj, std::string_view attachToChildName,
                                                         std::string_view attachmentPrefabName,
                                                         const engine::ObjectTemplate* basePrefab,
                                                         bool usePrefabPosition) {
    constexpr engine::Vector3 cOrigin{0.0f};
    // The instance is made before the point is searched for, which is why the failure path further
    // down has to destroy it. Its position matters after attaching as well: AddAttachment keeps
    // local values, so the position it has now becomes its offset from the point.
    engine::Ref<engine::GameObject> clone = usePrefabPosition
                                                ? ui2d::FUtil::ClonePrefabUsePrefabPos(attachmentPrefabName)
                                                : ui2d::FUtil::ClonePrefab(attachmentPrefabName, cOrigin);
    if (!clone) {
        core::FLog::KilnError("Could not find attachment prefab: " + std::string(attachmentPrefabName));
        return nullptr;
    }
    // With `basePrefab`, an object of the same name inside something attached earlier under a name
    // the template lacks is not mistaken for the point.
    engine::GameObject* point = basePrefab ? FindFirstRecursiveMatchingPrefab(obj, attachToChildName, *basePrefab)
                                           : FindFirstRecursive(obj, attachToChildName);
    if (!point) {
        core::FLog::KilnError("Could not find attachment point: " + std::string(attachToChildName));
        // Nobody would own the instance: it goes rather than stand about in the scene.
        clone->Destroy();
        return nullptr;
    }
    FTransformExtensions::AddAttachment(*point, *clone);
    // Unlike the overload that takes a ready attachment, this returns the new instance and not the
    // point. It is a plain pointer: the instance now hangs in the tree of `obj`, and the caller
    // gets no owning reference.
    return clone.Get();
}

}  // namespace game
