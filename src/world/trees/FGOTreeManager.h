#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "anim/fx/FModelTreeEntries.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Task.h"
#include "world/trees/FGOTreeBuilder.h"
#include "world/trees/FGOTreeInstance.h"

namespace math {
class FRandom;
}

namespace game {

class FGOTreeItemInterface;

/// The registry of object trees: named recipes that assemble a 3D model from object templates (a base, mirrored
/// or not, attachments, material and texture swaps, colour transforms, an animation definition, and the anchor
/// and size by which interface nodes show it). A build runs its recipe's method, whose steps below act on the
/// tree under construction, then applies the swaps and colours it asked for and starts the model's animation.
///
/// Main thread only. The build state is shared, so builds do not nest.
class FGOTreeManager {
public:
    using BuildMethodDelegate = FGOTreeBuilder::BuildMethodDelegate;

    /// Material colour properties that the three colour transforms write.
    static constexpr const char* cTransformColorProperties[] = {"_Xform1", "_Xform2", "_Xform3"};

    FGOTreeManager() = default;

    /// Runs the registration tables. The game ships no recipes of its own, so they register none.
    static void Init();
    /// Registers a recipe; a name registered before keeps its first recipe, with an error line.
    static void Define(std::string name, BuildMethodDelegate buildMethod);
    /// The recipe, or null after an assertion.
    static const FGOTreeBuilder* GetBuilder(std::string_view name);
    /// Forgets every recipe; for tests and shut-down.
    static void Clear();

    /// Builds the named tree at `position`, playing an animation of type `playAnimType` (else of type 0) from
    /// its normalised start time. Null when no tree was built: the name is unknown, the recipe raised an error,
    /// or a build is running already.
    static std::unique_ptr<FGOTreeInstance> Build(std::string_view name, FGOTreeItemInterface* item,
                                                  math::FRandom& random, engine::Vector3 position, int playAnimType,
                                                  float startAnimTimeNormalized);
    static std::unique_ptr<FGOTreeInstance> Build(const FGOTreeBuilder& builder, FGOTreeItemInterface* item,
                                                  math::FRandom& random, engine::Vector3 position, int playAnimType,
                                                  float startAnimTimeNormalized);

    // The steps of a recipe, acting on the tree under construction.

    /// Clones the named template as the base; mirrored, it hangs in a holder and its x scale is negated. Raises an
    /// error, which ends the build, when there is no such template.
    static engine::GameObject* Base(std::string_view name, bool mirrorX, const char* attachToMeshName);
    /// The same as an unmirrored Base; the mesh name is not used.
    static engine::GameObject* SkinnedAttachmentOrBase(std::string_view attachmentName, const char* attachToMeshName);
    /// A clone of the named template under the base's attach point; null after an error line when either is
    /// missing.
    static engine::GameObject* Attachment(std::string_view attachPointName, std::string_view attachmentName);
    /// Binds the named template onto the base's skeleton, tagging it; null after an assertion when it cannot be
    /// bound. A null mesh name is the base's first skinned mesh.
    static engine::GameObject* SkinnedAttachment(std::string_view attachmentName, const char* attachToMeshName,
                                                 const std::vector<std::string>& tags);
    /// Records the bones of a slot on the base; null.
    static engine::GameObject* SlotBoneNames(std::string_view slotName, const std::vector<std::string>& boneNameList);
    static void ReplaceTexture(std::string_view oldTexture, std::string_view newTexture);
    static void ReplaceMaterial(std::string_view oldMaterial, std::string_view newMaterial);
    /// A colour written into "_Xform1" of every material of `root`'s tree (the base's clone when null).
    static void TransformColor1(engine::Color color, engine::GameObject* root);
    static void TransformColor1(std::string_view hexColor, engine::GameObject* root);
    static void TransformColor2(engine::Color color, engine::GameObject* root);
    static void TransformColor2(std::string_view hexColor, engine::GameObject* root);
    static void TransformColor3(engine::Color color, engine::GameObject* root);
    static void TransformColor3(std::string_view hexColor, engine::GameObject* root);
    /// "PlayerColor" and "PlayerColorB" are the item's colours (white without an item); other texts are hex.
    static engine::Color GetColorByNameOrHex(std::string_view str);
    static void Anchor(float x, float y, float z);
    static void CanonicalSize(float x, float y, float z);
    static void AnimDef(std::string_view animDefName);
    /// Scales the base (the holder of a mirrored one).
    static void ScaleRelative(float scale);
    static void ScaleAbsolute(float scale);
    static bool IsLeftFacing();

    /// Plays the animation on the whole tree again once the frame has ended, when the target still exists.
    static engine::Task PlayAnimAtEndOfFrame(engine::Weak<engine::GameObject> target, std::string anim,
                                             float startAnimTimeNormalized);

    /// Swaps and colours asked for by the build under way; for tests.
    static std::size_t PendingRequestCount();

private:
    static bool RunBuildMethod(const FGOTreeBuilder& builder, FGOTreeItemInterface* item);
    static void FinishBase(FGOTreeInstance& tree);
    static void ApplyRequests(engine::GameObject& nonHolderBase);
    static void StartAnimation(FGOTreeInstance& tree, math::FRandom& random, int playAnimType,
                               float startAnimTimeNormalized);
    static void ForgetBuildState();
    static void QueueColor(int index, engine::Color color, engine::GameObject* root);
    /// The tree under construction; raises an error outside a build.
    static FGOTreeInstance& Tree();

    static inline std::map<std::string, FGOTreeBuilder, std::less<>> mBuilders;
    static inline std::unique_ptr<FGOTreeInstance> mTempTreeInstance;
    static inline std::optional<std::string> mDefaultMeshName;
    static inline engine::Vector3 mPosition{0.0f};
    static inline std::vector<FReplaceTextureEntry> mTempReplaceTextures;
    static inline std::vector<FReplaceMaterialEntry> mTempReplaceMaterials;
    static inline std::vector<FTransformColorEntry> mTempTransformColors;
    static inline FGOTreeItemInterface* mTempItem = nullptr;
};

}  // namespace game
