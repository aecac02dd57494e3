/*
 * Loads named impact effects from XML and plays them on demand. FImpactEffectManager::Init fills a
 * shared table with the effects it reads, which are then found by name, also when a saved
 * reference is read back. An effect may carry a spawn tag, a sound set, a camera shake and an item
 * type. The SpawnAtPosition overloads play it at a world position, while SpawnNode builds a visual
 * node for the 2D tree from the tag's GOTree or prefab. The table must be loaded before lookups
 * find anything.
 */
#include "world/effects/FImpactEffect.h"

#include "anim/audio/FSoundManager.h"
#include "anim/defs/FAnimTagKinds.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "engine/scene/ObjectTemplate.h"
#include "math/FRandom.h"
#include "ui2d/FGameObjectNode.h"
#include "ui2d/FUtil.h"
#include "world/effects/FEffectSounds.h"
#include "world/trees/FGOTreeInstance.h"
#include "world/trees/FGOTreeManager.h"

namespace game {
namespace {

using Xml = core::FXmlElementExtensions;

/// Where the middle of the world's view lies on its near plane, when there is a world with a camera.
std::optional<engine::Vector3> WorldViewCentre() {
    auto* world = FApp::World.Get();
    engine::Camera* camera = world ? world->Camera() : nullptr;
    if (!camera) return std::nullopt;
    constexpr float cMiddle = 0.5f;
    return camera->ViewportToWorldPoint({cMiddle, cMiddle, camera->NearClip()});
}

/// The first hosted 3D object in the node's subtree, the node itself first.
ui2d::FGameObjectNode* FirstGameObjectNode(ui2d::FNode& node) {
    if (auto* hosted = dynamic_cast<ui2d::FGameObjectNode*>(&node)) return hosted;
    // Depth first: a child's whole subtree is searched before its next sibling.
    for (const auto& child : node.Children())
        if (auto* found = FirstGameObjectNode(*child)) return found;
    return nullptr;
}

/// The named spot of the first hosted object below `node`, searched along its template's tree when it has one.
engine::GameObject* FindSpawnSpot(ui2d::FNode& node, std::string_view name) {
    if (name.empty()) return nullptr;
    // Only the first hosted object is searched, so a spot on a second one below the same node is
    // not found.
    auto* hosted = FirstGameObjectNode(node);
    engine::GameObject* object = hosted ? hosted->GameObj() : nullptr;
    if (!object) return nullptr;
    if (auto* prefab = hosted->BasePrefab())
        return FGameObjectExtensions::FindFirstRecursiveMatchingPrefab(*object, name, *prefab);
    return FGameObjectExtensions::FindFirstRecursive(*object, name);
}

engine::Ref<ui2d::FGameObjectNode> MakeVisual(const FAnimTagSpawn& spawn) {
    // A GOTree name takes precedence; a prefab set beside it is not tried, even when the tree
    // fails to build.
    if (!spawn.GOTree.empty()) {
        constexpr int cIdleAnimType = 0;
        constexpr float cFromStart = 0.0f;
        const auto tree = FGOTreeManager::Build(spawn.GOTree, nullptr, math::FRandom::Generic(), engine::Vector3(0.0f),
                                                cIdleAnimType, cFromStart);
        if (!tree || !tree->Base) return nullptr;
        auto visual = engine::Make<ui2d::FGameObjectNode>(spawn.GOTree);
        visual->SetGameObject(tree->Base.Get());
        visual->SetBasePrefab(tree->BasePrefab.Get());
        visual->SetAnchor(tree->AnchorOffset);
        visual->SetCanonicalSize(tree->CanonicalSize);
        return visual;
    }
    engine::Ref<engine::ObjectTemplate> prefab = spawn.Prefab;
    // A template set directly wins over the name, which is loaded only as a fallback.
    if (!prefab && !spawn.PrefabName.empty()) prefab = engine::ObjectTemplate::Load(spawn.PrefabName);
    engine::Ref<engine::GameObject> made = prefab ? prefab->Instantiate() : nullptr;
    if (!made) return nullptr;
    auto visual = engine::Make<ui2d::FGameObjectNode>(spawn.PrefabName);
    visual->SetGameObject(made.Get());
    visual->SetBasePrefab(prefab.Get());
    return visual;
}

}  // namespace

FImpactEffect::FImpactEffect() = default;
FImpactEffect::~FImpactEffect() = default;

// Unknown child elements are ignored and the result is always true. Of repeated Sound, CameraShake
// or Item elements the last one wins, while for Spawn the first is kept.
bool FImpactEffect::LoadXml(const core::FXmlElement& root) {
    mName = Xml::GetAttrib(root, "Name", "");
    for (const auto& child : Xml::Elements(root)) {
        const std::string_view kind = child.Name();
        if (kind == "Spawn") {
            if (mSpawn) {
                core::FLog::Error("Impact effect '" + mName +
                                  "' trying to define multiple spawn tags, which is not supported.  You currently "
                                  "have to use more than one impact effect for that.");
                continue;
            }
            mSpawn = std::make_unique<FAnimTagSpawn>();
            mSpawn->LoadXml(child);
        } else if (kind == "Sound") {
            mSoundSet = Xml::GetAttrib(child, "Name", "");
        } else if (kind == "CameraShake") {
            // A later shake replaces an earlier one whole, fields it leaves out included.
            mCameraShake.emplace();
            mCameraShake->LoadXml(child);
        } else if (kind == "Item") {
            mItemType = Xml::GetAttrib(child, "Name", "");
        }
    }
    return true;
}

void FImpactEffect::PlaySoundAndShake(engine::Vector3 soundPos, engine::Vector3 shakePos) {
    FEffectSounds::PlayAt(mSoundSet, soundPos);
    if (mCameraShake) mCameraShake->Apply(shakePos);
}

FVisObject* FImpactEffect::SpawnAtPosition(engine::Vector3 pos, bool fakeCameraShakePos) {
    if (mSpawn) ProcessSpawnTag(mSpawn.get(), pos, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Vector3 shakePos = pos;
    // Moves only the shake to the view's centre; the sound stays at pos, and so does the shake
    // when there is no world camera.
    if (fakeCameraShakePos)
        if (auto centre = WorldViewCentre()) shakePos = *centre;
    PlaySoundAndShake(pos, shakePos);
    return nullptr;
}

FVisObject* FImpactEffect::SpawnAtPosition(engine::Vector3 pos, engine::Quaternion rotation) {
    if (mSpawn) ProcessSpawnTag(mSpawn.get(), pos, rotation);
    PlaySoundAndShake(pos, pos);
    return nullptr;
}

FVisObject* FImpactEffect::ProcessSpawnTag(const FAnimTagSpawn* /*spawn*/, engine::Vector3 /*pos*/,
                                           engine::Quaternion /*rotation*/) {
    return nullptr;
}

// Makes the effect's visual and takes its place and sort order from the given node, without making
// it a child of that node; the visual is returned to the caller instead. No spawn tag means an
// early return, with neither sound nor shake. If only the making of the visual fails, both still
// happen and null is returned.
engine::Ref<ui2d::FNode> FImpactEffect::SpawnNode(ui2d::FNode* node, float lifespan) {
    if (!mSpawn) return nullptr;
    auto visual = MakeVisual(*mSpawn);
    engine::GameObject* spot = nullptr;
    if (visual && node) {
        visual->SetSortZ(node->sortZ() + mSpawn->UIZOffset);
        // A named spot on the node's hosted object wins over the node's own position. Only its x
        // and y are used, the drawing order having been set through the sort z above.
        spot = FindSpawnSpot(*node, mSpawn->SpawnAt);
        if (spot) {
            const engine::Vector3 world = spot->Position();
            visual->SetPosition({world.x, world.y});
        } else {
            visual->SetPosition(node->Position());
        }
    }
    if (visual) {
        // The caller's lifespan wins from 0 upwards, the tag's comes next, and if both are
        // negative none is started: -1 with a tag of 2 gives 2, while 0 with the same tag gives 0.
        if (lifespan >= 0.0f)
            visual->BeginLifespan(lifespan);
        else if (mSpawn->Lifespan >= 0.0f)
            visual->BeginLifespan(mSpawn->Lifespan);
    }
    // Only a found spot gives the sound a place in the world; otherwise it is played without a
    // position.
    if (spot)
        FEffectSounds::PlayAt(mSoundSet, spot->Position());
    else if (!mSoundSet.empty() && FApp::SoundManager)
        FApp::SoundManager->PlaySoundSet(mSoundSet);
    // Without a spot the shake is applied at the world origin, not at the node's position.
    if (mCameraShake) mCameraShake->Apply(spot ? spot->Position() : engine::Vector3(0.0f));
    return visual ? engine::Ref<ui2d::FNode>(visual.Get()) : nullptr;
}

// An effect without a spawn tag counts as not centred and, in GetOffset, as having a zero offset.
bool FImpactEffect::GetCenteredOnTarget() const {
    return mSpawn && mSpawn->AttachMode == FAttachMode::CenteredOnTarget;
}

engine::Vector3 FImpactEffect::GetOffset() const {
    return mSpawn ? mSpawn->Offset : engine::Vector3(0.0f);
}

// An effect is saved as its name alone, with an empty string for none; LoadRef reads the same
// string back.
void FImpactEffect::SaveRef(core::FBinWriter& writer, const FImpactEffect* impactEffect) {
    writer.Write(impactEffect ? std::string_view(impactEffect->mName) : std::string_view());
}

const FImpactEffect* FImpactEffect::LoadRef(core::FBinReader& reader) {
    const std::string name = reader.ReadString();
    if (name.empty()) return nullptr;
    // Looked up in the manager's table, so the effects must be loaded before any saved reference
    // is read; a name that is not defined gives null.
    return FImpactEffectManager::GetImpactEffect(name);
}

bool FImpactEffectManager::Init() {
    const core::FXmlElement root = ui2d::FUtil::LoadXmlAsset(cFileName);
    // Fails only when the document itself is missing, as LoadXml reports true even when it skips
    // single effects.
    if (!root || !LoadXml(root)) {
        core::FLog::KilnError("Failed to load/parse impact effects");
        return false;
    }
    return true;
}

bool FImpactEffectManager::LoadXml(const core::FXmlElement& root) {
    for (const auto& element : Xml::Elements(root)) {
        auto effect = std::make_unique<FImpactEffect>();
        // Parsed before the checks below, since it is this call that reads the name from the
        // element.
        effect->LoadXml(element);
        const std::string name = effect->Name();
        if (name.empty()) {
            core::FLog::Error("An impact effect has no name");
            continue;
        }
        if (sImpactEffects.contains(name)) {
            core::FLog::Error("Impact effect '" + name + "' is defined twice; the first stays");
            continue;
        }
        sImpactEffects.emplace(name, std::move(effect));
    }
    return true;
}

// Null for an unknown name. The table keeps ownership of the effect, so callers must not delete
// what they get.
FImpactEffect* FImpactEffectManager::GetImpactEffect(std::string_view name) {
    const auto found = sImpactEffects.find(name);
    return found == sImpactEffects.end() ? nullptr : found->second.get();
}

}  // namespace game
