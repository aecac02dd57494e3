/*
 * Takes a unit through its life in a room. The constructor stores the placement, SetProperties
 * copies it and its prototype into the unit, and Create takes an object from the shared pool,
 * clears what its last user left, and attaches animation and view. ChangeProto and FullReset run
 * parts of that path again on an existing unit. Release gives the object back, while
 * DetachFromWorld cuts the ties to tiles, room and world. Saved values go through the player's
 * stats, looked up by placement, room and key.
 */
#include "units/FUnit.h"

#include <fmt/format.h>

#include "anim/audio/FLoopingSoundHelper.h"
#include "anim/audio/FSoundManager.h"
#include "anim/defs/FAnimDefManager.h"
#include "anim/sprites/FAnimationController.h"
#include "anim/sprites/FAnimator.h"
#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "app/FPlayerStats.h"
#include "app/OutfitHandler.h"
#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "data/FProtoRoom.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWorld.h"
#include "data/FTagManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "math/FRandom.h"
#include "text/FLabelDropshadow.h"
#include "text/FLoc.h"
#include "ui2d/FNode.h"
#include "ui2d/FSlicedSprite.h"
#include "units/FUnitAIBase.h"
#include "units/FUnitAIRegistry.h"
#include "world/FLazyPrefabPool.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"
#include "world/FWorldTweens.h"

namespace game {

namespace {

constexpr std::string_view cAIClassPrefix = "FUnitAI";
constexpr std::string_view cNoAI = "None";
constexpr std::string_view cUnknownRoom = "RoomUnknown";
constexpr std::string_view cDontUpdateTag = "DontUpdate";
constexpr float cLootArcSeconds = 0.4f;
constexpr float cLootArcHeight = 1.0f;
constexpr float cLootScaleSeconds = 0.25f;
constexpr engine::Vector2 cFlyOffOffset{0, 32};

FPlayerStats* Stats() {
    return FApp::PlayerStats.get();
}

}  // namespace

FUnit::FUnit() : mLoopingSoundHelper(std::make_unique<FLoopingSoundHelper>()) {}

FUnit::FUnit(FRoom* room, std::shared_ptr<FProtoUnitStartData> pusd, int newID) : FUnit() {
    mRoom = room;
    // Without a room the world is null too, until SetWorld supplies one.
    mWorld = room ? room->World() : nullptr;
    ID = newID;
    mStartData = std::move(pusd);
}

FUnit::~FUnit() = default;

void FUnit::OnMade() {
    // The placement is applied here, not in the constructor: it makes the behaviour, which calls its owner.
    if (mStartData) SetProperties();
}

void FUnit::SetWorld(FWorld* world) {
    mWorld = world;
}

void FUnit::SetStartData(std::shared_ptr<FProtoUnitStartData> pusd) {
    // Passing null drops the placement but leaves the properties copied from the old one as they
    // are.
    mStartData = std::move(pusd);
    if (mStartData) SetProperties();
}

// Needs mStartData, which the callers check. The prototype is resolved first because tags, health,
// weapon and behaviour are all read from it.
void FUnit::SetProperties() {
    FProtoUnitStartData& pusd = *mStartData;
    Name = pusd.Name;
    ProtoUnit = pusd.GetProtoUnit();
    if (!ProtoUnit) Log(fmt::format("no prototype named '{}'", pusd.ProtoUnit.value_or("")));
    // A unit without a prototype still blocks its tile, though its health is 0.
    SetObstructs(ProtoUnit ? ProtoUnit->Obstructs() : true);

    ProtoCollectibleName = pusd.ProtoCollectible;
    mPurchasePrice = pusd.PurchasePrice;
    mIdleAnim = "Idle";
    mHP = ProtoUnit ? ProtoUnit->Health() : 0;
    Weapon = ProtoUnit ? ProtoUnit->GetProtoWeapon() : nullptr;

    // Runs before Facing is copied, since it may replace NONE in the placement with an actual
    // direction.
    ApplyRandomStartFacing();
    Facing = pusd.Facing;
    if (mLoopingSoundHelper) mLoopingSoundHelper->StopAllLoopingSounds();
    mLoopingSoundHelper = std::make_unique<FLoopingSoundHelper>();

    // The casts succeed only for door and dropped-loot placements; for others the matching fields
    // are left alone.
    if (auto* door = dynamic_cast<FProtoDoorStartData*>(&pusd)) SetDoorLocked(door->Locked);
    if (auto* loot = dynamic_cast<FProtoDroppedLootStartData*>(&pusd)) mIsDroppedLoot = loot->IsDroppedLoot;

    if (pusd.Position == math::FPoint2::invalid) Log(fmt::format("'{}' is placed on no tile", pusd.Name));
    SetTilePosition(pusd.Position, false);
    // The behaviour is made once facing and tile are set, because it calls its owner while being
    // built. It also has to exist before FillPatrolPoints, which writes into its list.
    SetAI(ProtoUnit ? std::string_view(ProtoUnit->AIType()) : std::string_view());
    FillPatrolPoints();

    FRoom* room = Room();
    FWorld* world = World();
    // The placement records where it was applied, so that others who share it see the world and
    // room names too.
    if (world && world->ProtoWorld()) pusd.World = world->ProtoWorld()->Name();
    pusd.Room = room ? room->Name() : std::string(cUnknownRoom);
}

void FUnit::ApplyRandomStartFacing() {
    FProtoUnitStartData& pusd = *mStartData;
    // A facing given by the placement wins. Otherwise units tagged "Attackable" draw one at random
    // and the rest face down.
    if (pusd.Facing != AnimFacing::NONE) return;
    // Written back into the placement, so that a reset keeps the facing it drew.
    if (IsTag("Attackable")) {
        const int drawn =
            math::FRandom::Generic().RangeInt(static_cast<int>(AnimFacing::LEFT), static_cast<int>(AnimFacing::DOWN));
        pusd.Facing = static_cast<AnimFacing>(drawn);
    } else {
        pusd.Facing = AnimFacing::DOWN;
    }
}

void FUnit::FillPatrolPoints() {
    FRoom* room = Room();
    // A placement without patrol points leaves the behaviour's own list untouched.
    if (!mAI || mStartData->PatrolPoints.empty() || !room) return;
    auto& points = mAI->PatrolPoints();
    points.clear();
    // The unit's own tile is the first stop, followed by the named points in their listed order.
    // Names the room does not know are skipped.
    points.push_back(mStartData->Position);
    for (const std::string& name : mStartData->PatrolPoints) {
        const FPointData* point = room->ProtoRoom().GetPointData(name);
        if (point) points.push_back(point->Position);
    }
}

void FUnit::SetAI(std::string_view aiType) {
    // The local reference keeps the old behaviour alive until it has finished shutting down, even
    // though mAI is cleared meanwhile.
    if (engine::Ref<FUnitAIBase> old = mAI) {
        old->StopActions();
        old->ReleaseStuff();
        mAI = nullptr;
    }
    // The prototype's type is the class name's ending: a type "Guard" would be looked up as
    // "FUnitAIGuard".
    const std::string className = std::string(cAIClassPrefix) + std::string(aiType);
    if (engine::Ref<FUnitAIBase> made = FUnitAIRegistry::Make(className, *this)) {
        mAI = made;
    } else if (aiType == cNoAI) {
        // "None" leaves the unit without a behaviour and also stops it from obstructing,
        // overriding what SetProperties took from the prototype.
        SetObstructs(false);
    } else {
        // A type the registry cannot make gets the plain base behaviour instead of none.
        mAI = engine::Make<FUnitAIBase>(this);
    }
}

bool FUnit::CanChangeToProto(const FProtoUnit* p) const {
    return p && p->CheckSpawnRequirements();
}

// Swaps the prototype of an existing unit and tries to carry its current animation across.
// SetProperties is not run, so the placement, health and behaviour are not applied afresh. Without
// force, an unavailable prototype may be replaced by its base character, or the change may be
// dropped.
void FUnit::ChangeProto(FProtoUnit* newProto, bool force) {
    if (!force && !CanChangeToProto(newProto)) {
        if (FWorld* world = World(); world && FWorld::Player)
            world->SpawnFlyOffText(text::FLoc::GetString("NotAvailable"), FWorld::Player->Position(), cFlyOffOffset);
        // A skin that is not available falls back to the character it dresses.
        if (!newProto || newProto->DisplayName() == newProto->Name()) return;
        FProtoUnit* base =
            FApp::ProtoUnitManager ? FApp::ProtoUnitManager->GetProtoUnit(newProto->DisplayName()) : nullptr;
        // This also covers a base that was not found, since CanChangeToProto refuses null.
        if (!CanChangeToProto(base)) return;
        newProto = base;
    }
    // Null gets this far only when the change is forced.
    if (!newProto) return;

    std::string animName;
    bool loop = false;
    int frame = 0;
    bool fireTags = true;
    // The animation is noted before Create, whose CreateView puts the unit into idle and would
    // lose it.
    if (FAnimator* animator = mAnimController ? mAnimController->Animator() : nullptr) {
        animName = FAnimDefManager::GetAnimTypeByID(animator->CurrentAnimTypeID);
        loop = animator->Loop();
        frame = animator->CurrentFrame();
        fireTags = animator->FireTags;
    }

    ProtoUnit = newProto;
    SyncWeaponWithProto();
    Create(nullptr, OutfitHandler::GetCurrentOutfitForCharacter(newProto->VisualName()));

    // Playback resumes at the same frame and looping state. If nothing was playing, or the new
    // look cannot play it, the unit idles.
    const bool replayed = !animName.empty() && PlayAnim(animName, loop, frame, fireTags);
    if (!replayed) SetIdle("Idle", true, true);
}

void FUnit::FullReset() {
    FRoom* room = Room();
    // CreateView reads the placement without checking it, so a unit lacking one must not get past
    // this line.
    if (!ProtoUnit || !mStartData || !room || !room->Owner()) return;
    SetProperties();
    // The empty outfit returns the unit to its plain look, unlike ChangeProto, which asks for the
    // current outfit.
    Create(nullptr, "");
}

// Stops whatever acts on the object before giving it up: interface, behaviour, sounds, layers and
// then tweens. A second call finds mGO null and skips the object part. Tiles, room and world are
// left to DetachFromWorld.
void FUnit::Release() {
    ReleaseUI();
    if (mAI) {
        mAI->ReleaseStuff();
        mAI->StopActions();
    }
    if (mLoopingSoundHelper) mLoopingSoundHelper->StopAllLoopingSounds();
    RemoveAnimationLayers();
    if (mGO) {
        // The pool hands the object to the next unit as it is: nothing of this unit may run on it.
        engine::TweenEngine::KillTweensOf(mGO.Get());
        // Colour fades are started on the renderers themselves by SetColor, so ending the object's
        // own tweens would not reach them.
        for (auto* renderer : mGO->GetComponentsInChildren<engine::SpriteRenderer>(true))
            engine::TweenEngine::KillTweensOf(renderer);
        // Loot may be released while still at scale zero, or partway through growing.
        mGO->SetLocalScale({1, 1, 1});
        mGO->SetParent(nullptr);
        if (FApp::PrefabPool)
            FApp::PrefabPool->ReleaseObject(*mGO);
        else
            mGO->Destroy();
        mGO = nullptr;
    }
    // The controller drives a child of the object just given away, so it must not be kept.
    mAnimController = nullptr;
    mCurrentEmote = nullptr;
    mCountdownAnim = nullptr;
}

// Clears the unit from the tiles it occupies without touching its object beyond taking it off its
// parent. Tiles that no longer exist are passed over, and the list is emptied only after the loop
// over it.
void FUnit::DetachFromWorld() {
    for (const auto& weakTile : mTilesOccupying)
        if (FTile* tile = weakTile.Get()) tile->DropUnitSilently(this);
    mTilesOccupying.clear();
    if (mGO) mGO->SetParent(nullptr);
    mRoom = nullptr;
    mWorld = nullptr;
}

bool FUnit::IsTag(std::string_view tag) const {
    return ProtoUnit && ProtoUnit->IsTag(tag);
}
bool FUnit::IsTag(int id) const {
    return ProtoUnit && ProtoUnit->IsTag(id);
}

std::string FUnit::GetSavedUnitInfo(std::string_view key) const {
    // An empty result stands for no stats, no placement, no saved value or a value saved as empty;
    // HasSavedUnitInfo treats them alike as not saved.
    if (!Stats() || !mStartData) return {};
    return Stats()->GetSavedUnitInfo(*mStartData, Room(), key).value_or("");
}

bool FUnit::GetSavedUnitInfoBool(std::string_view key) const {
    const std::string text = GetSavedUnitInfo(key);
    // "True" is the spelling SetSavedUnitInfo writes. Other text, including "1", reads as false.
    return text == "True" || text == "true";
}

int FUnit::GetSavedUnitInfoInt(std::string_view key) const {
    const std::string text = GetSavedUnitInfo(key);
    if (text.empty()) return 0;
    try {
        // Reading stops at the first character that is not a digit, so "12abc" gives 12. Text with
        // no leading number, or a number too large for int, throws and ends as 0.
        return std::stoi(text);
    } catch (const std::exception&) {
        Log(fmt::format("saved value {}='{}' is not a number", key, text));
        return 0;
    }
}

void FUnit::SetSavedUnitInfo(std::string_view key, std::string_view value) {
    if (Stats() && mStartData) Stats()->SetSavedUnitInfo(*mStartData, Room(), key, std::string(value));
}

void FUnit::SetSavedUnitInfo(std::string_view key, bool value) {
    // The explicit string_view matters: a bare character pointer converts to bool more readily, so
    // this overload would call itself without end.
    SetSavedUnitInfo(key, std::string_view(value ? "True" : "False"));
}

void FUnit::SetSavedUnitInfo(std::string_view key, int value) {
    // The temporary string lives until the call returns, which is long enough for the view because
    // the callee copies the text.
    SetSavedUnitInfo(key, std::string_view(std::to_string(value)));
}

bool FUnit::HasSavedUnitInfo(std::string_view key) const {
    return !GetSavedUnitInfo(key).empty();
}

std::string FUnit::UniqueID() const {
    FRoom* room = Room();
    // Callers get an empty string, not a partial identifier, when the stats, the placement or the
    // room is missing.
    if (!Stats() || !mStartData || !room) return {};
    return FPlayerStats::GetUnitIdentifier(*mStartData, *room);
}

std::string FUnit::LogName() const {
    return fmt::format("{}:{}", ID, ProtoUnit ? ProtoUnit->Name() : "");
}

void FUnit::Log(std::string_view text) const {
    core::FLog::Log(LogName() + "::" + std::string(text));
}

void FUnit::Dump(std::string_view indention) const {
    const std::string in(indention);
    const char* player = IsPlayer ? " (PLAYER)" : "";
    const auto boolText = [](bool b) { return b ? "True" : "False"; };
    core::FLog::Log(fmt::format("{}[{:04}]: Name='{}', {}{}, TilePos={}.", in, ID, Name,
                                ProtoUnit ? ProtoUnit->Name() : "", player, mTilePosition.ToString()));
    core::FLog::Log(fmt::format("{}{}Alive={}, Dying={}, Locked={}", in, in, boolText(Alive()), boolText(mDying),
                                boolText(mLocked)));
    if (ProtoUnit) {
        constexpr int cTagsPerLine = 6;
        std::vector<std::string> names;
        for (int id : ProtoUnit->Tags()) names.push_back(FTagManager::GetTagName(id).value_or(""));
        // Fourteen tags come out as lines of 6, 6 and 2; the min keeps the last line inside the
        // list.
        for (std::size_t i = 0; i < names.size(); i += cTagsPerLine) {
            const auto end = std::min(names.size(), i + cTagsPerLine);
            const std::vector<std::string> line(names.begin() + static_cast<long>(i),
                                                names.begin() + static_cast<long>(end));
            core::FLog::Log(fmt::format("{}{}Tags={}", in, in, fmt::join(line, ", ")));
        }
    }
    if (mAI) {
        const math::FPoint2 spawn = mAI->SpawnPoint();
        core::FLog::Log(fmt::format("{}AI: {} actions, Spawn={}, PatrolPoints={}.", in, mAI->Actions().size(),
                                    spawn.ToString(), mAI->PatrolPoints().size()));
    } else {
        core::FLog::Log(in + "No AI.");
    }
}

// Brings the object into a known state whether it is fresh from the pool or already in use, then
// builds animation and view. Without a prototype, an object or an animation controller it stops
// early, and CreateView does not run.
void FUnit::Create(engine::GameObject* /*roomGO*/, std::string_view outfit) {
    if (!ProtoUnit) return;
    // An object the unit already holds is kept; the pool is asked only when there is none.
    if (!mGO) {
        if (!FApp::PrefabPool) return;
        mGO = FApp::PrefabPool->GetObject(ProtoUnit->PrefabName());
        if (!mGO) {
            Log(fmt::format("no object template '{}'", ProtoUnit->PrefabName()));
            return;
        }
    }
    // Pooled objects are shared by every prototype of their template: the shadow is switched, never destroyed.
    if (engine::GameObject* shadow = mGO->Find("Shadow")) shadow->SetActive(false);
    mGO->SetName(std::to_string(ID));
    // A unit placed without a tile (reported when its placement was applied) stays where its object is.
    if (mTilePosition != math::FPoint2::invalid)
        mGO->SetPosition({static_cast<float>(mTilePosition.x), static_cast<float>(mTilePosition.y), 0});
    mGO->SetLocalScale({1, 1, 1});
    // Upright whatever the unit before left it: a thing thrown off the chase's road comes back half a turn round,
    // and the next unit made of its object (a constable, a nest egg) was drawn upside down, hanging off its tile.
    mGO->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));

    FWorld* world = World();
    if (world) {
        world->ResetUnitShader(this);
        const engine::Color tint = world->BaseTileTint();
        // Applied at once and without force, so a prototype marked NoWorldTint stays white.
        SetColor(engine::Vector4(tint.r, tint.g, tint.b, tint.a), false, false, 0);
    }
    RemoveAnimationLayers();
    mMyLastAttack.reset();
    mLastTimeAttacked = 0;

    mCollider = nullptr;
    // The first circle collider that is not a trigger counts as the body. mCollider stays null if
    // there is none.
    for (auto* collider : mGO->GetComponents<engine::CircleCollider2D>())
        if (!collider->IsTrigger()) {
            mCollider = collider;
            break;
        }

    if (!BuildAnimController(outfit)) return;
    CreateView();
}

bool FUnit::BuildAnimController(std::string_view outfit) {
    FAnimDef* def = FAnimDefManager::GetAnimDef(ProtoUnit->VisualName());
    if (!def) {
        // Hiding the unit also takes it off its tile, so a unit that cannot be drawn does not
        // block the way unseen.
        SetVisible(false);
        core::FLog::Warning(fmt::format("No anim def for ProtoUnit '{}' found, VisualName='{}'.", ProtoUnit->Name(),
                                        ProtoUnit->VisualName()));
        return false;
    }
    engine::GameObject* vis = mGO->Find("Vis");
    if (!vis) return false;
    // The outfit is part of the name, so a change of outfit alone is enough to get a new
    // controller below.
    const std::string unitName = ProtoUnit->VisualName() + std::string(outfit);
    // A controller of another object or look is made anew; the same one only takes the definition again.
    if (mAnimController && mAnimController->GO() == vis && mAnimController->UnitName() == unitName) {
        mAnimController->SetAnimDef(def);
    } else {
        mAnimController = engine::Make<FAnimationController>(unitName, def, vis);
        mAnimController->SetTagResponder(this);
    }
    // Set on a reused controller too, as Facing may have changed since it was made.
    mAnimController->SetFacing(Facing);
    return true;
}

void FUnit::CreateView() {
    // Create switched the shadow off; it comes back here unless the prototype is tagged
    // "NoShadow".
    if (!IsTag("NoShadow"))
        if (engine::GameObject* shadow = mGO->Find("Shadow")) shadow->SetActive(true);
    // Ordinary units count as spawned at once. Loot sets the flag itself, either when it is
    // granted or when its arc ends.
    if (mIsDroppedLoot)
        StartDroppedLootSpawn();
    else
        mCallSpawnCompleted = true;

    mTriggeringUnits.clear();
    mTriggerRevealsPending = 0;
    mInteractable = true;
    SetObstructs(mObstructs);
    // This also puts the unit on its tile, through AddToTile.
    SetVisible(true);
    SetIdle();
    if (PurchasePrice() > 0 && !mStartData->IsFanfareReveal) CreateUINode();
}

void FUnit::StartDroppedLootSpawn() {
    if (IsTag("SpawnPersists")) {
        // A nameless drop gets a random name before it is handed to the stats. The name is stored
        // in the placement, so it stays the same from then on.
        if (mStartData->Name.empty())
            mStartData->Name = FPlayerData::GuidToString(core::FCoreUtil::GenerateRandomGuid());
        if (Stats()) Stats()->AddSpawnedUnit(mStartData);
    }
    PlaySoundSet(ProtoUnit->Name() + "_Spawn");

    auto* loot = dynamic_cast<FProtoDroppedLootStartData*>(mStartData.get());
    // Loot goes straight to the player if it has a collectible and no "DontSpawnOnPlayer" tag, or
    // if its placement says so. Other loot flies to its tile.
    const bool grantsToPlayer =
        loot && ((!ProtoCollectibleName.empty() && !IsTag("DontSpawnOnPlayer")) || loot->AutoAwardToPlayer);
    if (grantsToPlayer) {
        // Granted loot is shrunk to nothing instead of animated, and the player is told of it as
        // if the unit had been added to a tile.
        mGO->SetLocalScale({0, 0, 0});
        mCallSpawnCompleted = true;
        if (FUnit* player = FWorld::Player.Get()) player->SendMessage(this, "UnitAddedToTile", "");
        return;
    }
    StartLootArc();
}

void FUnit::StartLootArc() {
    auto* loot = dynamic_cast<FProtoDroppedLootStartData*>(mStartData.get());
    const math::FPoint2 from =
        loot && loot->PositionSpawnedFrom != math::FPoint2::invalid ? loot->PositionSpawnedFrom : mTilePosition;
    const engine::Vector3 start{static_cast<float>(from.x), static_cast<float>(from.y), 0};
    const engine::Vector3 end{static_cast<float>(mTilePosition.x), static_cast<float>(mTilePosition.y), 0};
    // The middle point is raised by the arc height: from (2, 3) to (4, 3) the path goes through
    // (3, 4). Without a valid source tile, start and end coincide and the loot hops straight up
    // and down.
    const engine::Vector3 middle = (start + end) * 0.5f + engine::Vector3(0, cLootArcHeight, 0);

    mGO->SetLocalScale({0, 0, 0});
    mGO->SetPosition(start);
    // The unit may be gone before the arc ends, so the callback holds it weakly.
    engine::Weak<FUnit> self(this);
    engine::TweenEngine::Path(mGO.Get(), "Position", {start, middle, end}, cLootArcSeconds)
        ->SetUpdate(engine::TweenUpdate::Manual)
        ->OnComplete([self] {
            if (FUnit* unit = self.Get()) unit->mCallSpawnCompleted = true;
        });
    // Growing takes 0.25 seconds against 0.4 for the flight, so the loot is at full size before it
    // lands.
    engine::TweenEngine::To(mGO.Get(), "LocalScale", engine::Vector3(1, 1, 1), cLootScaleSeconds)
        ->SetEase(engine::Ease::BackOut)
        ->SetUpdate(engine::TweenUpdate::Manual);
    if (mAI) mAI->BecomeAggroed();
}

void FUnit::SetColor(engine::Vector4 tint, bool animate, bool force, float animTime) {
    if (!mGO) return;
    engine::Color color(tint.x, tint.y, tint.z, tint.w);
    // The object is switched on for the recolouring and put back as it was found, so tinting a
    // hidden unit does not reveal it.
    const bool wasActive = mGO->ActiveSelf();
    mGO->SetActive(true);
    // Force lets a tint through even on prototypes that ignore the world's.
    if (!force && ProtoUnit && ProtoUnit->NoWorldTint()) color = engine::Color::White();
    for (auto* renderer : mGO->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (animate) {
            FWorldTweens::Register();
            // An earlier fade on the same renderer would otherwise go on writing its own colour
            // against the new one.
            engine::TweenEngine::KillTweensOf(renderer);
            engine::TweenEngine::To(renderer, FWorldTweens::cSpriteColor, color, animTime)
                ->SetUpdate(engine::TweenUpdate::Manual);
        } else {
            renderer->SetColor(color);
        }
    }
    mGO->SetActive(wasActive);
}

// Visibility and tile occupancy change together: a hidden unit leaves its tile and falls silent.
// This holds even when the unit has no object.
void FUnit::SetVisible(bool visible) {
    if (mGO) mGO->SetActive(visible);
    if (visible) {
        AddToTile();
    } else {
        RemoveFromTile();
        if (mLoopingSoundHelper) mLoopingSoundHelper->StopAllLoopingSounds();
    }
}

void FUnit::SetSortingOrder(int order) {
    if (!mGO) return;
    mBaseSortingOrder = order;
    int next = order;
    for (auto* renderer : mGO->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (renderer->Owner() && renderer->Owner()->Tag() == cDontUpdateTag) continue;
        // Orders count down through the renderers: from 10 they get 10, 9, 8 and so on. Those
        // tagged "DontUpdate" keep theirs and use up no number.
        renderer->SetSortingOrder(next--);
    }
}

bool FUnit::PlaySoundSet(std::string_view soundSetName) {
    FUnit* player = FWorld::Player.Get();
    if (soundSetName.empty() || !FApp::SoundManager || !World() || !player || !player->GO()) return false;
    // The sound is placed at the player, not at this unit, so distance from the unit does not
    // matter. True means the request was made, not that the set exists.
    FApp::SoundManager->PlaySoundSetAtPoint(soundSetName, player->GO()->Position(), 1, 1, false, true);
    return true;
}

engine::CircleCollider2D* FUnit::Collider() const {
    return mCollider.Get();
}

int FUnit::PurchasePrice() const {
    // A placement price of 0 or less means not set, and the prototype's price applies.
    if (mPurchasePrice > 0) return mPurchasePrice;
    return ProtoUnit ? ProtoUnit->PurchasePrice() : 0;
}

bool FUnit::Visible() const {
    // An inactive parent also makes the unit count as not visible.
    return mGO && mGO->ActiveInHierarchy();
}

bool FUnit::IsOnScreen() const {
    FWorld* world = World();
    return world && world->IsUnitOnScreen(*this);
}

bool FUnit::IsSecret() const {
    return mStartData && mStartData->IsSecret();
}

}  // namespace game
