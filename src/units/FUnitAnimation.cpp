/*
 * Plays a unit's animations and carries out what their tags ask for. Names pass through the
 * behaviour, which may replace them, and are then turned into type numbers for the animation
 * controller. Extra layers such as emotes and the countdown are controllers on child objects,
 * owned by the layer map; the current emote and countdown refer to entries made there. Tags lead
 * back into the unit, its behaviour, the world and the player's stats.
 */
#include <fmt/format.h>

#include "anim/defs/FAnimDefManager.h"
#include "anim/defs/FAnimTagKinds.h"
#include "anim/sprites/FAnimationController.h"
#include "anim/sprites/FAnimator.h"
#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "core/FAssert.h"
#include "core/FLog.h"
#include "data/FProtoUnitStartData.h"
#include "engine/render/SpriteRenderer.h"
#include "ui2d/FUtil.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/FUnitActionBase.h"
#include "units/FUnitActionMakers.h"
#include "world/FWorld.h"
#include "world/IWorldPage.h"

namespace game {

namespace {

constexpr int cEffectSortingOrder = 200;
constexpr int cEmoteSortingOrder = 200;
// Added to the order the layer already has, unlike the emote's order, which is set outright.
constexpr int cCountdownSortingRaise = 300;
/// The sorting layer drawn over the ground and the units.
constexpr int cForegroundSortingLayer = 1;
constexpr engine::Vector2 cCountdownOffset{0, 0.5f};
constexpr float cCountdownScale = 0.75f;
constexpr engine::Vector2 cEmoteViewBox{1, 1};
constexpr std::string_view cEmotesDef = "Emotes";
constexpr std::string_view cCountdownDef = "CountdownTimer";
constexpr std::string_view cCountdownAnim = "Play";

// Null when the tag is not of the class its type claims, so each case below skips a mismatched
// tag.
template <class T>
const T* As(const FAnimTag& tag) {
    return dynamic_cast<const T*>(&tag);
}

}  // namespace

// ---- Tags ----

void FUnit::FireTag(const FAnimTag& tag, int /*actionID*/) {
    // May be null; the cases that need the world test it first.
    FWorld* world = World();
    switch (tag.TagType) {
        case AnimTagTypes::Attack:
            if (As<FAnimTagAttack>(tag)) Attack();
            break;
        case AnimTagTypes::Sound:
            if (const auto* sound = As<FAnimTagSound>(tag))
                if (!sound->SoundToPlay().empty()) PlaySoundSet(sound->SoundToPlay());
            break;
        case AnimTagTypes::CallMethod:
            if (const auto* call = As<FAnimTagCallMethod>(tag)) CallMethodByName(call->Name);
            break;
        case AnimTagTypes::RemoveUnit:
            if (world) world->RemoveUnit(this, 0);
            break;
        case AnimTagTypes::DropLoot: DropLoot(false); break;
        case AnimTagTypes::SetAlive:
            if (const auto* alive = As<FAnimTagSetAlive>(tag)) SetAlive(alive->Alive);
            break;
        case AnimTagTypes::MoveToPatrolPoint:
            if (const auto* patrol = As<FAnimTagMoveToPatrolPoint>(tag)) MoveToPatrolPoint(patrol->Index);
            break;
        case AnimTagTypes::GrantQuest:
            if (const auto* quest = As<FAnimTagGrantQuest>(tag))
                if (FApp::PlayerStats) FApp::PlayerStats->StartQuest(quest->DBID);
            break;
        case AnimTagTypes::ProcessMessage:
            // The unit is passed as the first argument of its own message.
            if (const auto* message = As<FAnimTagProcessMessage>(tag)) SendMessage(this, message->Name, message->Data);
            break;
        case AnimTagTypes::CompleteQuest:
            if (const auto* quest = As<FAnimTagCompleteQuest>(tag)) CompleteQuestAndDropReward(quest->DBID);
            break;
        case AnimTagTypes::PlayAnimation:
            if (const auto* play = As<FAnimTagPlayAnimation>(tag)) PlayAnim(play->Name, true);
            break;
        case AnimTagTypes::TriggerUnit:
            if (const auto* trigger = As<FAnimTagTriggerUnit>(tag))
                if (FUnit* target = world ? world->GetUnitByName(trigger->Name) : nullptr) target->Trigger(ID);
            break;
        case AnimTagTypes::SpawnEffect:
            if (const auto* effect = As<FAnimTagSpawnEffect>(tag))
                if (world) world->SpawnEffect(effect->Name, Position2(), cEffectSortingOrder);
            break;
        case AnimTagTypes::FillPlayerHealth:
            if (world) world->FillPlayerHealth();
            break;
        // Tag types not listed are ignored.
        default: break;
    }
}

void FUnit::MoveToPatrolPoint(int index) {
    FWorld* world = World();
    // The index comes from animation data, so it is checked against both ends: with three points
    // only 0 to 2 pass.
    if (!mAI || index < 0 || index >= static_cast<int>(mAI->PatrolPoints().size()) || !world) return;
    // The walk queued below is straight and checks no units, so obstruction is switched off before
    // it begins.
    SetObstructs(false);
    // Earlier actions are stopped first, so that they do not run ahead of the walk.
    mAI->StopActions();
    const math::FPoint2 point = mAI->PatrolPoints()[static_cast<std::size_t>(index)];
    if (FUnitActionMakers::MakeMove)
        if (auto move = FUnitActionMakers::MakeMove(world->GetNextActionID(), *this, point, false, false))
            mAI->AddAction(move);
}

void FUnit::CompleteQuestAndDropReward(int questDBID) {
    if (!FApp::PlayerStats || !mStartData) return;
    std::string reward;
    FApp::PlayerStats->CompleteQuest(questDBID, reward);
    // The reward table stands in for the unit's own loot for this one drop; an empty one leaves the unit's.
    const std::string kept = mStartData->LootTableOverride;
    // DropLoot takes no table as an argument, so the reward is passed through the start data. The
    // old value must be put back after the drop, or later drops would use the quest's table.
    mStartData->LootTableOverride = reward;
    DropLoot(false);
    mStartData->LootTableOverride = kept;
}

// Runs a method named in animation data. Only the names in the table can be called, and they must
// match exactly, including case. To make another method callable, add it here; it must take no
// arguments and return nothing.
bool FUnit::CallMethodByName(std::string_view methodName) {
    using Method = void (FUnit::*)();
    // The cast on SetIdle picks the overload without arguments, as the bare name would be
    // ambiguous.
    static const std::pair<std::string_view, Method> cMethods[] = {
        {"Show", &FUnit::Show},
        {"Hide", &FUnit::Hide},
        {"SetInteractable", &FUnit::SetInteractable},
        {"SetNonInteractable", &FUnit::SetNonInteractable},
        {"StunAttackTarget", &FUnit::StunAttackTarget},
        {"ResetObstructs", &FUnit::ResetObstructs},
        {"SnapToTileCenter", &FUnit::SnapToTileCenter},
        {"RefreshAnimation", &FUnit::RefreshAnimation},
        {"SetIdle", static_cast<Method>(&FUnit::SetIdle)},
        {"SyncTilePosition", &FUnit::SyncTilePosition},
        {"RemoveFromTile", &FUnit::RemoveFromTile},
        {"SyncWeaponWithProto", &FUnit::SyncWeaponWithProto},
        {"FullReset", &FUnit::FullReset},
        {"DoLoot", &FUnit::DoLoot},
        {"Die", &FUnit::Die},
        {"ClearEmote", &FUnit::ClearEmote},
        {"RemoveAnimationLayers", &FUnit::RemoveAnimationLayers},
        {"OpenDoorImmediate", &FUnit::OpenDoorImmediate},
        {"CloseDoorImmediate", &FUnit::CloseDoorImmediate},
        {"TryAwardDungeonItem", &FUnit::TryAwardDungeonItem},
        {"HackWinPrototype", &FUnit::HackWinPrototype},
        {"HackStartEnding", &FUnit::HackStartEnding},
    };
    for (const auto& [name, method] : cMethods)
        if (name == methodName) {
            (this->*method)();
            return true;
        }
    // An unknown name is an error in the data, so it is reported through the assert before false
    // is returned.
    core::FAssert::Fail(
        fmt::format("Could not find method '{}' with the right parameter types for Action", methodName));
    return false;
}

// Does nothing at once: the world's method is added to the page's dialogue-complete action and
// waits for that. Without a page or a world nothing is added.
void FUnit::HackWinPrototype() {
    FWorld* world = World();
    if (IWorldPage* page = FWorld::WorldPage(); page && world)
        page->DialogueCompleteAction().Add(world, &FWorld::HackWinPrototype);
}

// Works like the method above, but hooks up the ending.
void FUnit::HackStartEnding() {
    FWorld* world = World();
    if (IWorldPage* page = FWorld::WorldPage(); page && world)
        page->DialogueCompleteAction().Add(world, &FWorld::HackDoEnding);
}

// ---- Playing ----

bool FUnit::PlayAnim(std::string_view animType, bool loop, std::optional<int> startFrame, bool fireTags) {
    // The behaviour has the last word on the name; without one it is used as given.
    const std::string name = mAI ? mAI->GetAnimName(animType) : std::string(animType);
    const int type = FAnimDefManager::GetAnimTypeID(name);
    // A negative type means that the name is unknown; nothing changes and the caller gets false.
    if (type < 0 || !mAnimController) return false;
    return mAnimController->PlayAnim(type, loop, startFrame, false, fireTags);
}

// A type number skips the behaviour's renaming, so it must already be the final animation.
bool FUnit::PlayAnim(int type, bool loop, std::optional<int> startFrame, bool fireTags) {
    if (!mAnimController) return false;
    return mAnimController->PlayAnim(type, loop, startFrame, false, fireTags);
}

// Resolves the name as PlayAnim does, so an animation and its follow-up get the same renaming.
bool FUnit::QueueAnim(std::string_view animType, bool loop) {
    const std::string name = mAI ? mAI->GetAnimName(animType) : std::string(animType);
    const int type = FAnimDefManager::GetAnimTypeID(name);
    if (type < 0 || !mAnimController) return false;
    return mAnimController->QueueAnim(type, loop);
}

bool FUnit::QueueAnim(int type, bool loop) {
    return mAnimController && mAnimController->QueueAnim(type, loop);
}

bool FUnit::IsPlayingAnim(std::string_view animType) const {
    if (!mAnimController || !mAnimController->IsAnimating() || !mAnimController->Animator()) return false;
    // The name is looked up as given, without the behaviour's renaming, so it has to be the one
    // that is really playing.
    const int type = FAnimDefManager::GetAnimTypeID(animType);
    return type >= 0 && mAnimController->Animator()->CurrentAnimTypeID == type;
}

float FUnit::GetCurrentAnimLength() const {
    // With nothing playing the length is 0, so a caller that waits for it does not wait.
    if (!mAnimController || !mAnimController->IsAnimating() || !mAnimController->Animator()) return 0;
    return mAnimController->Animator()->GetCurrentAnimLength();
}

// ---- Idle ----

void FUnit::SetIdle() {
    // Queued animations go first; idling now would cut them off.
    if (!mAnimController || mAnimController->HasAnimsInQueue()) return;
    // A unit that cannot be interacted with shows its special idle, but only if its animations
    // include one.
    if (!mInteractable && mAnimController->HasAnimation("Idle_NoInteract")) {
        PlayAnim("Idle_NoInteract", true);
        return;
    }
    PlayAnim(mIdleAnim, true, 0, true);
}

void FUnit::SetIdle(std::string idle, bool force, bool setAnimImmediate) {
    // The same idle is not set again unless forced, which keeps a running idle from starting over.
    if (idle == mIdleAnim && !force) return;
    mIdleAnim = std::move(idle);
    // Without this flag only the name is stored, and it shows the next time the unit goes idle.
    if (setAnimImmediate) SetIdle();
}

void FUnit::RefreshAnimation() {
    FAnimator* animator = mAnimController ? mAnimController->Animator() : nullptr;
    if (!animator) return;
    const std::string name = FAnimDefManager::GetAnimTypeByID(animator->CurrentAnimTypeID);
    if (name.empty()) return;
    // Any name containing "Idle" goes back through SetIdle, which chooses afresh between the
    // normal and the non-interactable idle.
    if (name.find("Idle") != std::string::npos) {
        SetIdle();
        return;
    }
    // Other animations resume at the current frame with their looping and tag settings kept, so
    // the refresh does not restart them.
    PlayAnim(name, animator->Loop(), animator->CurrentFrame(), animator->FireTags);
}

// ---- Layers ----

std::string FUnit::GetAnimLayerName(std::string_view animDefName, std::string_view animName) {
    return std::string(animDefName) + "_" + std::string(animName);
}

FAnimationController* FUnit::AddAnimationLayer(std::string_view animDefName, std::string_view animName, bool topmost,
                                               engine::Vector2 offset, float scale, bool loop) {
    // The layer hangs below the unit's game object, so without one there is nothing to attach it
    // to.
    if (!mGO) {
        core::FLog::Warning("Trying to add animlayer to null GO.");
        return nullptr;
    }
    FAnimDef* def = FAnimDefManager::GetAnimDef(animDefName);
    if (!def) {
        core::FLog::Warning(fmt::format("No anim def for visual layer '{}' found.", animDefName));
        return nullptr;
    }
    // Checked before any object is created, so a failure leaves no empty child behind.
    const int type = FAnimDefManager::GetAnimTypeID(animName);
    if (type < 0) return nullptr;

    engine::Ref<engine::GameObject> layerGO =
        engine::GameObject::Create(fmt::format("{}_AnimationLayer_{}", Name, mAnimLayers.size()), mGO.Get());
    auto* renderer = layerGO->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayer(cForegroundSortingLayer);
    layerGO->SetLocalPosition({offset.x, offset.y, 0});
    layerGO->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    // Multiplies the scale the new object already has instead of replacing it.
    layerGO->SetLocalScale(layerGO->LocalScale() * scale);

    // The number after the bar lets the same animation be layered more than once: "Emotes_Spawn|7"
    // and "Emotes_Spawn|8" can both exist. Lookups by name match the part before it.
    const std::string key = fmt::format("{}|{}", GetAnimLayerName(animDefName, animName), GetNextAnimID());
    auto layer = engine::Make<FAnimationController>(std::string(animDefName), def, layerGO.Get());
    mAnimLayers[key] = layer;
    layer->SetFacing(Facing);
    layer->PlayAnim(type, loop, std::nullopt, false, true);

    if (topmost) layerGO->SetSiblingIndex(0);
    // Applied again now that the new renderer is among the unit's children.
    SetSortingOrder(mBaseSortingOrder);
    // The map keeps the owning reference; the caller's pointer is good only while the layer stays
    // in it.
    return layer.Get();
}

// Finds the layer by identity, as its key is not known here. A null or unknown pointer removes
// nothing.
void FUnit::RemoveAnimationLayer(FAnimationController* animLayer) {
    for (auto it = mAnimLayers.begin(); it != mAnimLayers.end();) {
        if (it->second.Get() != animLayer) {
            ++it;
            continue;
        }
        if (engine::GameObject* go = it->second->GO()) {
            // Leaves the unit's children before it is destroyed, so nothing that walks them meets
            // it afterwards.
            go->SetParent(nullptr);
            go->Destroy();
        }
        // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
        it = mAnimLayers.erase(it);
    }
}

void FUnit::RemoveAnimationLayer(std::string_view animDefName, std::string_view animName) {
    const std::string prefix = GetAnimLayerName(animDefName, animName);
    // Collected first because removing a layer erases from the map, which must not happen while it
    // is being walked.
    std::vector<FAnimationController*> matching;
    for (const auto& [key, layer] : mAnimLayers)
        if (key.starts_with(prefix)) matching.push_back(layer.Get());
    for (FAnimationController* layer : matching) RemoveAnimationLayer(layer);
}

bool FUnit::HasAnimationLayer(std::string_view animDefName, std::string_view animName) const {
    const std::string prefix = GetAnimLayerName(animDefName, animName);
    for (const auto& [key, layer] : mAnimLayers)
        if (key.starts_with(prefix)) return true;
    return false;
}

void FUnit::RemoveAnimationLayers() {
    // The map is left untouched during the walk and emptied in one go afterwards.
    for (const auto& [key, layer] : mAnimLayers)
        if (engine::GameObject* go = layer->GO()) {
            go->SetParent(nullptr);
            go->Destroy();
        }
    mAnimLayers.clear();
    // The layers waiting for removal are gone as well, so that list must not outlive them.
    mAnimLayersToRemove.clear();
}

// ---- Emotes and countdown ----

void FUnit::ShowEmote(std::string_view emote, bool loop, float offsetX, float offsetY) {
    // The old emote is dismissed before the new name is checked, so an unknown name still ends the
    // one on show.
    if (mCurrentEmote) ClearEmote();
    const int emoteType = FAnimDefManager::GetAnimTypeID(emote);
    if (emoteType < 0) return;
    mCurrentEmoteOffset = {offsetX, offsetY};
    // The layer opens with "Spawn", played once; the emote and then "Die" are queued behind it.
    // With loop set, the emote holds until ClearEmote ends its loop.
    FAnimationController* layer = AddAnimationLayer(cEmotesDef, "Spawn", true, mCurrentEmoteOffset, 1, false);
    if (!layer) return;
    mCurrentEmote = layer;
    // Set after the layer is made, because AddAnimationLayer has just renumbered the renderers.
    if (engine::GameObject* go = layer->GO())
        if (auto* renderer = go->GetComponent<engine::SpriteRenderer>()) renderer->SetSortingOrder(cEmoteSortingOrder);
    layer->QueueAnim(emoteType, loop);
    const int dieType = FAnimDefManager::GetAnimTypeID("Die");
    if (dieType >= 0) layer->QueueAnim(dieType, false);
}

void FUnit::ClearEmote() {
    if (!mCurrentEmote) return;
    // The queue is emptied before the loop ends, so nothing queued earlier follows it.
    mCurrentEmote->ClearQueue();
    mCurrentEmote->EndCurrentLoop();
    // From here SyncEmote no longer moves the layer. The layer is not taken out of the map here.
    mCurrentEmote = nullptr;
}

void FUnit::SyncEmote() {
    if (!mCurrentEmote || !mCurrentEmote->GO()) return;
    engine::GameObject* go = mCurrentEmote->GO();
    // Follows the unit in world coordinates, with the offset given to ShowEmote.
    const engine::Vector2 at = Position2() + mCurrentEmoteOffset;
    engine::Vector3 position{at.x, at.y, 0};
    FWorld* world = World();
    // Keeps the emote within the camera's view when the unit is near or past its edge; without a
    // camera it stays at the unit.
    if (world && world->Camera()) position = ui2d::FUtil::ClampToViewRect(*world->Camera(), position, cEmoteViewBox);
    go->SetPosition(position);
}

void FUnit::ShowCountdown(bool show, float resetTime) {
    // Any earlier countdown goes first, so showing it twice leaves one ring, and hiding needs no
    // more than this.
    RemoveAnimationLayer(cCountdownDef, cCountdownAnim);
    mCountdownAnim = nullptr;
    if (!show) return;
    FAnimationController* layer =
        AddAnimationLayer(cCountdownDef, cCountdownAnim, true, cCountdownOffset, cCountdownScale, true);
    if (!layer) return;
    mCountdownAnim = layer;
    // Speed is the inverse of the time: a reset time of 4 plays at 0.25, so a one-second animation
    // takes four seconds. Zero or less keeps the normal speed and avoids the division.
    if (FAnimator* animator = layer->Animator(); animator && resetTime > 0) animator->SetAnimSpeed(1.0f / resetTime);
    if (engine::GameObject* go = layer->GO()) {
        // Tagged so that renumbering the unit's renderers leaves the ring on top.
        go->SetTag("DontUpdate");
        if (auto* renderer = go->GetComponent<engine::SpriteRenderer>()) {
            renderer->SetSortingLayer(cForegroundSortingLayer);
            // Raised from the order just assigned with the unit's other renderers: 40 becomes 340.
            renderer->SetSortingOrder(renderer->SortingOrder() + cCountdownSortingRaise);
        }
    }
}

}  // namespace game
