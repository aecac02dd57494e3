#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace game {

/// A skinned mesh of an attachment as it was before it was bound to another skeleton.
struct FRemapSkinEntry {
    engine::Weak<engine::SkinnedMeshRenderer> Skin;
    engine::Weak<engine::GameObject> OriginalRootBone;
    std::vector<engine::Weak<engine::GameObject>> OriginalBoneList;
};

/// Remembers what was rebound when clothing was put on a character (skins, pieces moved onto the character's
/// bones, the bones it hangs on), so that the clothing can later fall off as loose debris.
class FSkeletonRemapTracker final : public engine::Component {
public:
    struct RigidAttachment {
        engine::Weak<engine::GameObject> attachment;
        engine::Weak<engine::GameObject> originalParent;
    };

    void TrackSkin(engine::SkinnedMeshRenderer& skin);
    /// Records where a moved piece hung before; a later record of the same piece replaces the earlier.
    void TrackRigidAttachment(engine::GameObject& attachment, engine::GameObject* originalParent);
    void AddTag(std::string_view tag) { mTags.emplace(tag); }
    bool HasTag(std::string_view tag) const { return mTags.find(tag) != mTags.end(); }
    bool HasAnyTag(const std::vector<std::string>& tags) const;

    const std::vector<RigidAttachment>& RigidAttachments() const { return mRigidAttachments; }
    const std::vector<FRemapSkinEntry>& SkinEntries() const { return mSkinEntries; }

    /// Lets the clothing fall off as loose debris: it moves under `newParent` (a root when null) with its pieces,
    /// its skins become plain meshes in their present shape, it gets a falling body, passes through
    /// `ignoreCollisionsObject`, moves to `newPhysicsLayer` when that is 0 or more, and goes to the debris tracker.
    void Detach(engine::GameObject* ignoreCollisionsObject, int newPhysicsLayer, engine::GameObject* newParent);

    static void RegisterFactory();

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FSkeletonRemapTracker() = default;

    void BakeSkin(const FRemapSkinEntry& entry, engine::Vector3 scale);

    std::vector<RigidAttachment> mRigidAttachments;
    std::vector<FRemapSkinEntry> mSkinEntries;
    std::set<std::string, std::less<>> mTags;
};

class FSkeletonRemapTrackerExtensions {
public:
    /// Adds the tag to the object's tracker; an object without one is reported and left alone.
    static void AddSkinnedAttachmentTag(engine::GameObject& obj, std::string_view tag);
};

}  // namespace game
