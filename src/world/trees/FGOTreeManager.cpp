/*
 * Assembles 3D models by running a recipe whose steps fill one shared tree under construction.
 * Build resets the shared state, runs the recipe, prepares the base, applies the queued swaps and
 * colours, and starts the animation. The steps that touch the tree find it through static state,
 * not a parameter, so they work only while a recipe is running. Swaps and colours are queued until
 * the recipe is done, so they also reach attachments that it adds after asking for them. Work left
 * for the end of the frame holds its target weakly, because the model may be gone by then.
 */
#include "world/trees/FGOTreeManager.h"

#include <exception>
#include <stdexcept>

#include "anim/defs/FAnimDef.h"
#include "anim/defs/FAnimDefManager.h"
#include "anim/defs/FAnimEntry.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "anim/fx/FSkeletonRemapTracker.h"
#include "anim/fx/FSlotBoneNames.h"
#include "anim/fx/FTrailScaler.h"
#include "app/FGameUtil.h"
#include "core/FAssert.h"
#include "core/FLog.h"
#include "engine/anim/Animation.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "ui2d/FUtil.h"
#include "world/trees/FGOTreeItemInterface.h"

namespace game {

namespace {

constexpr std::string_view cHolderSuffix = " holder";
constexpr std::string_view cPlayerColorName = "PlayerColor";
constexpr std::string_view cPlayerColorBName = "PlayerColorB";
constexpr std::string_view cSummonAnimType = "Summon";
// Also the type StartAnimation falls back to when the model has no animation of the requested
// type.
constexpr int cIdleAnimType = 0;
constexpr float cNormalSpeed = 1.0f;
constexpr bool cNoCrossfade = false;

}  // namespace

void FGOTreeManager::Init() {
    // The registration tables of the game's own recipes. The game ships none yet: models come whole from their
    // templates, so this registers nothing and every build by name reports its missing recipe.
}

void FGOTreeManager::Define(std::string name, BuildMethodDelegate buildMethod) {
    // Tested before the emplace so that the duplicate is reported; the map alone would drop it
    // silently.
    if (mBuilders.contains(name)) {
        core::FLog::Error("duplicate GOTree define, ignoring: " + name);
        return;
    }
    mBuilders.emplace(std::move(name), FGOTreeBuilder(std::move(buildMethod)));
}

// The pointer refers into the map. A std::map does not move its entries, so it stays valid while
// further recipes are defined, until Clear.
const FGOTreeBuilder* FGOTreeManager::GetBuilder(std::string_view name) {
    const auto found = mBuilders.find(name);
    if (found != mBuilders.end()) return &found->second;
    core::FAssert::Fail("Could not finder GOTree builder: " + std::string(name));
    return nullptr;
}

void FGOTreeManager::Clear() {
    mBuilders.clear();
    ForgetBuildState();
}

std::unique_ptr<FGOTreeInstance> FGOTreeManager::Build(std::string_view name, FGOTreeItemInterface* item,
                                                       math::FRandom& random, engine::Vector3 position,
                                                       int playAnimType, float startAnimTimeNormalized) {
    const FGOTreeBuilder* builder = GetBuilder(name);
    if (!builder) {
        core::FLog::Error("could not create GOTree: " + std::string(name));
        return nullptr;
    }
    return Build(*builder, item, random, position, playAnimType, startAnimTimeNormalized);
}

// A recipe that finishes without making a base still yields an instance, after an assertion, with
// Base null. Callers therefore have to look at Base as well as at the returned pointer.
std::unique_ptr<FGOTreeInstance> FGOTreeManager::Build(const FGOTreeBuilder& builder, FGOTreeItemInterface* item,
                                                       math::FRandom& random, engine::Vector3 position,
                                                       int playAnimType, float startAnimTimeNormalized) {
    // A non-null instance doubles as the sign that a recipe is running. Without this test, a
    // recipe that called Build would wipe the outer build's tree and its queued requests.
    if (mTempTreeInstance) {
        core::FAssert::Fail("A GOTree build cannot start another one");
        return nullptr;
    }
    // Requests that a failed build left behind must not reach this one.
    ForgetBuildState();
    mTempTreeInstance = std::make_unique<FGOTreeInstance>();
    mTempItem = item;
    mPosition = position;

    if (!RunBuildMethod(builder, item)) {
        // Nobody would own what the recipe made before it failed.
        if (mTempTreeInstance->Base) mTempTreeInstance->Base->Destroy();
        ForgetBuildState();
        return nullptr;
    }
    // Moving the instance out ends the recipe phase: from here on, a step that needs the tree
    // raises an error, since Tree finds none.
    std::unique_ptr<FGOTreeInstance> tree = std::move(mTempTreeInstance);
    if (!tree->Base) {
        core::FAssert::Fail("No base prefab created!");
    } else {
        FinishBase(*tree);
        ApplyRequests(*tree->NonHolderBase);
        StartAnimation(*tree, random, playAnimType, startAnimTimeNormalized);
    }
    // Also drops the item pointer, which is not owned here and may not outlive the caller's use of
    // it.
    ForgetBuildState();
    return tree;
}

// Contains whatever a recipe throws, including the errors raised by Base and Tree, so a broken
// recipe costs one model and Build can still clean up. An empty method counts as success; Build
// then finds no base and reports that instead.
bool FGOTreeManager::RunBuildMethod(const FGOTreeBuilder& builder, FGOTreeItemInterface* item) {
    try {
        const BuildMethodDelegate method = builder.BuildMethod();
        if (method) method(item);
        return true;
    } catch (const std::exception& error) {
        core::FLog::Warning(std::string("Exception while making GOTree: ") + error.what());
    } catch (...) {
        // Catches thrown values that do not derive from std::exception and so carry no message to
        // log.
        core::FLog::Warning("Exception while making GOTree: unknown error");
    }
    return false;
}

void FGOTreeManager::FinishBase(FGOTreeInstance& tree) {
    engine::GameObject& clone = *tree.NonHolderBase;
    // A mirrored base has a negative x scale. The engine measures box colliders by the absolute scale, so their
    // sizes stay as they are: turned over, they would be clamped to nothing.
    FTrailScalerHelper::AddTrailScalerRecursive(clone);

    // Particles start again once the model stands where its owner puts it this frame.
    const engine::Weak<engine::GameObject> target(&clone);
    // The lambda outlives this call, so it captures the weak target by value; a model destroyed
    // before the frame ends is simply skipped.
    auto reset = FGameUtil::DoExecuteAtEndOfFrame([target] {
        constexpr bool cPlayingOnly = false;
        if (target) FGameObjectExtensions::ResetParticleSystemsRecursive(target.Get(), cPlayingOnly);
    });
    FGameUtil::StartCoroutine(std::move(reset));
}

void FGOTreeManager::ApplyRequests(engine::GameObject& nonHolderBase) {
    // A request whose root is null, or has been destroyed since, applies to the base's whole
    // clone. This is also how a swap requested before Base was called finds its model.
    const auto rootOf = [&nonHolderBase](const engine::Weak<engine::GameObject>& root) -> engine::GameObject& {
        return root ? *root : nonHolderBase;
    };
    // Materials are swapped first, so that the texture swaps and colours below act on the
    // materials now in place rather than on ones about to be replaced.
    for (const auto& swap : mTempReplaceMaterials)
        FGameObjectExtensions::ReplaceMaterialRecursive(rootOf(swap.Root), swap.OldMaterial,
                                                        std::string_view(swap.NewMaterial));
    mTempReplaceMaterials.clear();
    for (const auto& swap : mTempReplaceTextures)
        FGameObjectExtensions::ReplaceTextureRecursive(rootOf(swap.Root), swap.OldTexture,
                                                       std::string_view(swap.NewTexture));
    mTempReplaceTextures.clear();
    constexpr int cTransformCount = static_cast<int>(std::size(cTransformColorProperties));
    for (const auto& request : mTempTransformColors) {
        // Indices count from 1 while the array counts from 0: index 2 writes "_Xform2", held at
        // position 1. Anything outside 1 to 3 is skipped, which keeps the array access in bounds.
        if (request.TransformIndex < 1 || request.TransformIndex > cTransformCount) continue;
        FGameObjectExtensions::SetMaterialColorRecursive(
            rootOf(request.Root), cTransformColorProperties[request.TransformIndex - 1], request.TransformColor);
    }
    mTempTransformColors.clear();
}

// Picks an entry of the requested type, plays it from the given normalised time and, unless the
// model has a summon animation, queues the same entry to play again at the end of the frame. A
// model without an animation definition, or without a usable entry, is left as it stands.
void FGOTreeManager::StartAnimation(FGOTreeInstance& tree, math::FRandom& random, int playAnimType,
                                    float startAnimTimeNormalized) {
    const FAnimDef* animDef = tree.AnimDef;
    if (!animDef) return;
    const bool hasSummon = animDef->HasAnim(FAnimDefManager::GetAnimTypeID(cSummonAnimType));
    const FAnimEntry* entry = animDef->SelectForType(playAnimType, random);
    // Type 0 is not tried twice: if it was the type requested and has no entry, the model stays
    // unanimated. Asking for type 3 on a model that only has type 0 plays type 0.
    if (!entry && playAnimType != cIdleAnimType) entry = animDef->SelectForType(cIdleAnimType, random);
    if (!entry) return;

    engine::GameObject* clone = tree.NonHolderBase.Get();
    FGameObjectExtensions::PlayAnimRecursive(clone, entry->Name, cNormalSpeed, cNoCrossfade, startAnimTimeNormalized);
    // The first pose shows at once, not a frame late.
    for (auto* animation : clone->GetComponentsInChildren<engine::Animation>())
        if (animation->Enabled()) animation->Sample();
    // A summoning model plays its entrance once; any other plays again when the frame ends, after whatever set
    // it up this frame has had its say.
    if (!hasSummon)
        FGameUtil::StartCoroutine(
            PlayAnimAtEndOfFrame(engine::Weak<engine::GameObject>(clone), entry->Name, startAnimTimeNormalized));
}

// The target and the name are taken by value because the coroutine resumes after its caller has
// returned; references to the caller's variables would dangle.
engine::Task FGOTreeManager::PlayAnimAtEndOfFrame(engine::Weak<engine::GameObject> target, std::string anim,
                                                  float startAnimTimeNormalized) {
    co_await engine::WaitEndOfFrame{};
    // Tested after the wait, not before it, since the model can be destroyed while the frame
    // finishes.
    if (!target) co_return;
    FGameObjectExtensions::PlayAnimRecursive(target.Get(), anim, cNormalSpeed, cNoCrossfade, startAnimTimeNormalized);
}

// Runs before and after each recipe, and when the registry is cleared. Resetting the instance is
// what lets the next build start. The position is left alone because Build sets it before the
// recipe runs.
void FGOTreeManager::ForgetBuildState() {
    mTempTreeInstance.reset();
    mTempItem = nullptr;
    mDefaultMeshName.reset();
    mTempReplaceTextures.clear();
    mTempReplaceMaterials.clear();
    mTempTransformColors.clear();
}

std::size_t FGOTreeManager::PendingRequestCount() {
    return mTempReplaceTextures.size() + mTempReplaceMaterials.size() + mTempTransformColors.size();
}

// Throws because a reference cannot express "no tree". Inside a recipe RunBuildMethod would catch
// the error; outside a build it reaches the caller of the step.
FGOTreeInstance& FGOTreeManager::Tree() {
    if (!mTempTreeInstance) throw std::logic_error("GOTree step called outside a build");
    return *mTempTreeInstance;
}

// g++ 12 warns that copying an empty optional name reads its unset text (-Wmaybe-uninitialized); an empty
// optional's text is never read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
engine::GameObject* FGOTreeManager::Base(std::string_view name, bool mirrorX, const char* attachToMeshName) {
    FGOTreeInstance& tree = Tree();
    engine::ObjectTemplate* prefab = ui2d::FUtil::LoadPrefab(name);
    tree.BasePrefab = prefab;
    if (!prefab) {
        // The assertion reports the missing template; the throw then leaves the recipe, so no
        // later step runs on a tree without a base.
        core::FAssert::Fail("Could not load prefab named '" + std::string(name) + "'");
        throw std::runtime_error("Can't build GOTree with missing prefab: " + std::string(name));
    }
    if (!mirrorX) {
        // Unmirrored, both references name one object, so steps that act on Base and steps that
        // act on NonHolderBase reach the same place.
        tree.NonHolderBase = FGameObjectExtensions::Clone(*prefab, mPosition);
        tree.Base = tree.NonHolderBase;
    } else {
        // The holder carries the world position and the clone only the flip, so an owner can move
        // or scale the holder without undoing the mirroring.
        tree.NonHolderBase = FGameObjectExtensions::Clone(*prefab, engine::Vector3(0.0f));
        tree.Base = engine::GameObject::Create(tree.NonHolderBase->Name() + std::string(cHolderSuffix));
        tree.Base->SetPosition(mPosition);
        tree.NonHolderBase->SetParent(tree.Base.Get());
        engine::Vector3 scale = tree.NonHolderBase->LocalScale();
        // Only x changes sign, so the template's own scale survives: (2, 1, 1) becomes (-2, 1, 1).
        scale.x = -scale.x;
        tree.NonHolderBase->SetLocalScale(scale);
        // Set after parenting, so that the clone sits exactly at the holder's origin.
        tree.NonHolderBase->SetLocalPosition(engine::Vector3(0.0f));
    }
    // Skinned attachments bind to the base's first skinned mesh (on an object of that name, when given) when
    // they name none.
    const auto meshName = attachToMeshName ? std::optional<std::string_view>(attachToMeshName) : std::nullopt;
    // When no skinned mesh matches, the default name stays unset and SkinnedAttachment passes on
    // an empty name.
    if (const auto* skin = FGameObjectExtensions::GetComponentInChildrenWithInactive<engine::SkinnedMeshRenderer>(
            *tree.NonHolderBase, meshName))
        mDefaultMeshName = skin->Go().Name();
    return tree.Base.Get();
}
#pragma GCC diagnostic pop

engine::GameObject* FGOTreeManager::SkinnedAttachmentOrBase(std::string_view attachmentName,
                                                            const char* /*attachToMeshName*/) {
    return Base(attachmentName, false, nullptr);
}

engine::GameObject* FGOTreeManager::Attachment(std::string_view attachPointName, std::string_view attachmentName) {
    FGOTreeInstance& tree = Tree();
    // Null when the recipe has not called Base yet, as there is nothing to attach to.
    if (!tree.NonHolderBase) return nullptr;
    constexpr bool cKeepTemplatePosition = false;
    return FGameObjectExtensions::AddAttachment(*tree.NonHolderBase, attachPointName, attachmentName,
                                                tree.BasePrefab.Get(), cKeepTemplatePosition);
}

engine::GameObject* FGOTreeManager::SkinnedAttachment(std::string_view attachmentName, const char* attachToMeshName,
                                                      const std::vector<std::string>& tags) {
    FGOTreeInstance& tree = Tree();
    // An explicit name wins, then the mesh that Base found, then an empty string. With a base
    // whose first skinned mesh sits on "Body", a null name gives "Body".
    const std::string meshName = attachToMeshName ? std::string(attachToMeshName) : mDefaultMeshName.value_or("");
    engine::GameObject* attachment =
        tree.NonHolderBase ? FGameObjectExtensions::AddSkinnedAttachment(*tree.NonHolderBase, attachmentName, meshName,
                                                                         std::string_view(), nullptr)
                           : nullptr;
    // Covers both a step called before Base and a template that could not be bound. The build goes
    // on without the attachment, as nothing is thrown here.
    if (!attachment) {
        core::FAssert::Fail("Can't find attachment: " + std::string(attachmentName));
        return nullptr;
    }
    for (const std::string& tag : tags) FSkeletonRemapTrackerExtensions::AddSkinnedAttachmentTag(*attachment, tag);
    // The first tag serves as the slot name. Tags "Hat" and "Red" both mark the attachment, but
    // only "Hat" is recorded against the mesh name; without a tag or a mesh name nothing is
    // recorded.
    if (!meshName.empty() && !tags.empty())
        ui2d::FUtil::GetOrCreateComponent<FSlotBoneNames>(*tree.NonHolderBase)->AddSlotMeshName(tags.front(), meshName);
    return attachment;
}

engine::GameObject* FGOTreeManager::SlotBoneNames(std::string_view slotName,
                                                  const std::vector<std::string>& boneNameList) {
    FGOTreeInstance& tree = Tree();
    // Bone names go on the holder of a mirrored base, mesh names on its clone.
    if (tree.Base) ui2d::FUtil::GetOrCreateComponent<FSlotBoneNames>(*tree.Base)->AddSlotInfo(slotName, boneNameList);
    return nullptr;
}

// Queued until ApplyRequests runs, hence the string copies: the caller's views may no longer be
// valid by then. The root is the holder of a mirrored base.
void FGOTreeManager::ReplaceTexture(std::string_view oldTexture, std::string_view newTexture) {
    mTempReplaceTextures.push_back({Tree().Base, std::string(oldTexture), std::string(newTexture), {}});
}

void FGOTreeManager::ReplaceMaterial(std::string_view oldMaterial, std::string_view newMaterial) {
    mTempReplaceMaterials.push_back({Tree().Base, std::string(oldMaterial), std::string(newMaterial), {}});
}

void FGOTreeManager::QueueColor(int index, engine::Color color, engine::GameObject* root) {
    // Called only for its check: it raises an error outside a build, so no colour is queued that
    // no build would apply.
    Tree();
    mTempTransformColors.push_back({index, color, engine::Weak<engine::GameObject>(root)});
}

void FGOTreeManager::TransformColor1(engine::Color color, engine::GameObject* root) {
    QueueColor(1, color, root);
}
void FGOTreeManager::TransformColor1(std::string_view hexColor, engine::GameObject* root) {
    // The name is resolved at once, while the item is still set; the queue holds a plain colour,
    // not the text.
    QueueColor(1, GetColorByNameOrHex(hexColor), root);
}
void FGOTreeManager::TransformColor2(engine::Color color, engine::GameObject* root) {
    QueueColor(2, color, root);
}
void FGOTreeManager::TransformColor2(std::string_view hexColor, engine::GameObject* root) {
    QueueColor(2, GetColorByNameOrHex(hexColor), root);
}
void FGOTreeManager::TransformColor3(engine::Color color, engine::GameObject* root) {
    QueueColor(3, color, root);
}
void FGOTreeManager::TransformColor3(std::string_view hexColor, engine::GameObject* root) {
    QueueColor(3, GetColorByNameOrHex(hexColor), root);
}

// The two names are matched exactly, including case; any other spelling is parsed as hex. Outside
// a build there is no item, so both names give white.
engine::Color FGOTreeManager::GetColorByNameOrHex(std::string_view str) {
    if (str == cPlayerColorName) return mTempItem ? mTempItem->PlayerColor() : engine::Color::White();
    if (str == cPlayerColorBName) return mTempItem ? mTempItem->PlayerColorB() : engine::Color::White();
    return ui2d::FUtil::ColorFromHex(str);
}

void FGOTreeManager::Anchor(float x, float y, float z) {
    // Negated here once, so that users of the tree can add the offset directly: an anchor of (0.5,
    // 1, 0) is stored as (-0.5, -1, 0).
    Tree().AnchorOffset = engine::Vector3(-x, -y, -z);
}

void FGOTreeManager::CanonicalSize(float x, float y, float z) {
    Tree().CanonicalSize = engine::Vector3(x, y, z);
}

void FGOTreeManager::AnimDef(std::string_view animDefName) {
    // A null result is allowed: StartAnimation then does nothing and the model stands still.
    Tree().AnimDef = FAnimDefManager::GetAnimDef(animDefName);
}

void FGOTreeManager::ScaleRelative(float scale) {
    FGOTreeInstance& tree = Tree();
    // Multiplies the current scale, so calls add up: 2 followed by 1.5 gives 3 times the starting
    // scale. Before Base is called it has no effect.
    if (tree.Base) tree.Base->SetLocalScale(tree.Base->LocalScale() * scale);
}

void FGOTreeManager::ScaleAbsolute(float scale) {
    FGOTreeInstance& tree = Tree();
    // Replaces the scale on all three axes, including the template's own when the base is
    // unmirrored. A mirrored model stays mirrored, because its negative x is on the clone below
    // the holder.
    if (tree.Base) tree.Base->SetLocalScale(engine::Vector3(scale));
}

bool FGOTreeManager::IsLeftFacing() {
    // False without an item, so a recipe may ask this even when the model is built for nothing in
    // particular.
    return mTempItem && mTempItem->IsLeftFacing();
}

}  // namespace game
