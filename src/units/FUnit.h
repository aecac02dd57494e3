#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "anim/actions/IAnimTagResponder.h"
#include "anim/defs/AnimFacing.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics2d/Physics2D.h"
#include "math/FPoint2.h"
#include "units/FUnitMessage.h"

namespace engine {
class CircleCollider2D;
}

namespace ui2d {
class FNode;
class FSlicedSprite;
}  // namespace ui2d

namespace text {
class FLabelDropshadow;
}

namespace game {

class FAnimationController;
class FAnimTag;
class FLoopingSoundHelper;
class FPath;
class FPlayerState;
class FProtoUnit;
class FProtoUnitStartData;
class FProtoDroppedLootStartData;
class FProtoWeapon;
class FRoom;
class FTile;
class FUnitAIBase;
class FWeaponObj;
class FWorld;

/// Every object that lives in a world: the player's character, an enemy, a door, a chest, a plate, a dropped coin.
/// It is made from a placement record naming its prototype, stands on tiles of its room, owns at most one
/// behaviour (its brain, with the queue of what it is doing), and wears an engine object from the template pool
/// whose animations fire tags back at it. Other units and the world talk to it by messages.
///
/// Made in two phases: `Make<FUnit>(room, startData, id)` sets the defaults, then applies the placement, which
/// makes the behaviour, and behaviours call their owner as they are made.
class FUnit : public engine::Object, public anim::IAnimTagResponder {
public:
    enum class FUnitMoveResult : std::int32_t { Success = 0, Fail_Generic = 1, Fail_UnitCollision = 2 };

    /// Player hit points at or below which the hearts flash.
    static constexpr int cLowHP_1 = 3;
    /// Player hit points at or below which the low-health loop sounds.
    static constexpr int cLowHP_2 = 1;
    static constexpr float cTimeBetweenFootsteps = 0.2f;
    /// Least game time between two hits that lower the player's hit points.
    static constexpr float cAttackedCooldown = 0.2f;
    /// Radius of a unit in the circle tests of movement and sight.
    static constexpr float cDefaultUnitRadius = 0.5f;
    static constexpr int cMaxCastHits = 20;

    /// A unit with only the defaults: no room, no placement, no behaviour.
    FUnit();
    /// The unit every creator makes: of that room, from that placement, with that world-unique ID.
    FUnit(FRoom* room, std::shared_ptr<FProtoUnitStartData> pusd, int newID);
    ~FUnit() override;

    // ---- Model and creation ----

    /// Replaces the placement and applies it again (name, prototype, hit points, facing, tile, behaviour).
    void SetStartData(std::shared_ptr<FProtoUnitStartData> pusd);
    /// Builds or refreshes the engine object from the prototype; `roomGO` is not used.
    void Create(engine::GameObject* roomGO, std::string_view outfit);
    /// Replaces the behaviour with the kind of that name: "None" gives none, an unknown kind the plain base.
    void SetAI(std::string_view aiType);
    bool CanChangeToProto(const FProtoUnit* p) const;
    /// Turns the unit into another prototype in place, keeping hit points, flags, behaviour and placement.
    void ChangeProto(FProtoUnit* newProto, bool force);
    /// Applies the placement again and rebuilds the view; needs a prototype, a placement and a room with an object.
    void FullReset();
    /// Gives up the view, the behaviour's actions, sounds and subscriptions; the unit keeps its references.
    void Release();
    /// For the player unit only, when its world goes: leaves tiles without messages, room and world, so that the
    /// next world can take it over with `SetRoom` and `SetStartData`.
    void DetachFromWorld();

    bool IsTag(std::string_view tag) const;
    bool IsTag(int id) const;

    /// The text stored in the save slot under this unit's identity; empty without player statistics.
    std::string GetSavedUnitInfo(std::string_view key) const;
    bool GetSavedUnitInfoBool(std::string_view key) const;
    int GetSavedUnitInfoInt(std::string_view key) const;
    void SetSavedUnitInfo(std::string_view key, std::string_view value);
    void SetSavedUnitInfo(std::string_view key, bool value);
    void SetSavedUnitInfo(std::string_view key, int value);
    bool HasSavedUnitInfo(std::string_view key) const;

    /// The save slot's identifier of this unit; empty without player statistics.
    std::string UniqueID() const;
    /// "17:Guard".
    std::string LogName() const;
    void Log(std::string_view text) const;
    void Dump(std::string_view indention) const;

    /// Tints every sprite of the object, at once or over `animTime` of world time; "NoWorldTint" prototypes stay
    /// white unless forced.
    void SetColor(engine::Vector4 color, bool animate, bool force, float animTime);
    /// Shows or hides the object; a shown unit joins its tile, a hidden one leaves its tiles and falls silent.
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    /// Numbers the renderers from `order` downward, skipping objects tagged "DontUpdate".
    void SetSortingOrder(int order);
    /// Plays the sound set once at the player's position, where the listener is.
    bool PlaySoundSet(std::string_view soundSetName);
    void Rename(std::string name) { Name = std::move(name); }

    // ---- Update, health and death ----

    /// Called by the world's fixed step: spawn completion, behaviour, loot, then the animations, by game state.
    virtual void Update(float deltaTime);
    virtual void SpawnCompleted() { mSpawnComplete = true; }

    int HP() const { return mHP; }
    void SetHP(int newHP);
    /// A weapon hit: true when the unit is dead or dying afterwards.
    bool OnAttacked(FUnit* attacker, std::optional<engine::Vector2> pushDir = std::nullopt, bool force = false,
                    const FProtoWeapon* weaponToUse = nullptr);
    /// A raw hit of that damage and knockback: true when the unit is dead or dying afterwards.
    bool OnAttacked(FUnit* unit, int damage, engine::Vector2 pushDir, int knockbackAmount, bool forceKnockback);
    /// True when the stun was applied.
    bool OnStunned(FUnit* attacker, float stunTime);
    void Die();

    /// True for prototypes without health, else the alive flag.
    bool Alive() const;
    /// Setting loots the unit when cleared and ends dying when set.
    void SetAlive(bool alive);
    bool Dying() const { return mDying; }
    /// The unit is on its way out without a death action (a boss that leaves the fight by its own ending).
    void MarkDying() { mDying = true; }
    bool AliveAndWell() const;
    bool PlayerCanBeAttacked() const;
    bool IsInCombat(float lastAttackWindow) const;

    void DoLoot();
    void TryAwardDungeonItem();
    bool TryEvaluateLootTable();
    /// Queues the loot in the room; `positionOverride` (0, 0) means none. Always false.
    bool DropLoot(bool fullPassableCheck, math::FPoint2 positionOverride = math::FPoint2::zero,
                  bool autoAwardToPlayer = false);
    std::vector<std::shared_ptr<FProtoDroppedLootStartData>> GetLootStartDatas(bool fullPassableCheck);

    // ---- Messages, triggers and doors ----

    bool SendMessage(FUnit* recipient, std::string_view msg, std::string_view data = {});
    /// The behaviour first; then the unit's own handling and forwarding. True when handled.
    virtual bool ProcessMessage(FUnitMessage& m);
    /// Counts that unit in or out of the units triggering this one; enough of them open it as a door.
    virtual void Trigger(int unitID);

    void SetDoorLocked(bool locked);
    bool Locked() const { return mLocked; }
    bool ToggleDoor();
    bool OpenDoor(bool force);
    bool CloseDoor();
    bool CanBeOpened() const;
    void OpenDoorImmediate();
    void CloseDoorImmediate();
    bool CanOpen(const FUnit* targetUnit) const;
    bool TrySwitchToRequiredCharacter(const FProtoUnit* targetUnit);

    /// Counted: each disable needs its own enable.
    void EnableInput(bool enable);
    bool InputEnabled() const;
    void SetInteractable() { mInteractable = true; }
    void SetNonInteractable() { mInteractable = false; }
    bool Interactable() const { return mInteractable; }
    /// The units currently counted as triggering this one.
    const std::vector<int>& TriggeringUnits() const { return mTriggeringUnits; }

    // ---- Placement, movement and facing ----

    math::FPoint2 TilePosition() const { return mTilePosition; }
    void SetTilePosition(math::FPoint2 newPosition, bool force);
    /// The tile under the object, halves to even.
    void SyncTilePosition();
    /// (0, 0) stands for the unit's own tile.
    void AddToTile(math::FPoint2 position = math::FPoint2::zero);
    void RemoveFromTile();
    engine::Vector2 LastTilePositionVector() const;
    void SetRoom(FRoom* room);

    /// The object's position, or the tile point while there is no object.
    engine::Vector3 Position() const;
    engine::Vector3 GetPosition() const { return Position(); }
    engine::Vector2 Position2() const;
    engine::Vector2 CenterPoint() const;
    float DistanceFromTileCenter() const;
    void SnapToTileCenter();

    /// One fixed step along a path; `newWaypointIndex` tells how far it got.
    FUnitMoveResult MoveTowards(const FPath* path, int currentWaypointIndex, float movementSpeed, float deltaTime,
                                bool setAnimation, int& newWaypointIndex);
    FUnitMoveResult MoveTowards(engine::Vector2 targetPoint, float movementSpeed, float deltaTime, bool setAnimation);
    /// Whether a move of that length in that direction is free; `actualDistance` is how far it may go.
    bool CheckMove(engine::Vector3 direction, float desiredDistance, float& actualDistance, bool checkTiles);
    bool CollidedWithUnit(FUnit* otherUnit);
    float Speed() const;
    float SpeedModifier() const;
    float DamageTakenModifier() const;

    bool Obstructs() const { return mObstructs; }
    void SetObstructs(bool v);
    void ResetObstructs();

    float DistanceToUnitEdge(const FUnit* other, bool singleAxis) const;
    float DistanceToUnitEdge(engine::Vector3 pos, bool singleAxis, float radius) const;
    bool IsAdjacent(const FUnit* other) const;
    bool CanPath(engine::Vector3 position);
    bool CanPath(math::FPoint2 position, bool partialOk);
    bool CanSee(FUnit* other, bool checkUnits);

    /// Starts a knockback of that many tiles along the direction.
    void Push(engine::Vector2 dir, int numTiles, bool interrupt, bool forceKnockback, bool playHitAnim);
    bool CanPush(FUnit* targetUnit, engine::Vector2 dir, int numTiles, math::FPoint2& endPoint);
    bool CanPush(FUnit* targetUnit, engine::Vector2 dir, int numTiles);

    void SetFacing(AnimFacing facing, bool force = false);
    void FacePosition(engine::Vector2 position);
    void FacePosition(math::FPoint2 tile);
    static AnimFacing GetFacingFromDir(engine::Vector2 dir);
    engine::Vector2 GetDirFromFacing() const { return GetDirFromFacing(Facing); }
    static engine::Vector2 GetDirFromFacing(AnimFacing facing);
    engine::Vector2 Forward() const;
    engine::Vector2 Left() const;
    engine::Vector2 Right() const;
    engine::Vector2 Back() const;
    math::FPoint2 ForwardFP2() const;
    math::FPoint2 LeftFP2() const;
    math::FPoint2 RightFP2() const;
    math::FPoint2 BackFP2() const;
    math::FPoint2 GetFPDirFromFacing() const { return GetFPDirFromFacing(Facing); }
    static math::FPoint2 GetFPDirFromFacing(AnimFacing facing);
    float DotToUnit(const FUnit* u) const;
    bool UnitInFront(const FUnit* u) const { return DotToUnit(u) > 0; }
    bool UnitBehind(const FUnit* u) const { return !UnitInFront(u); }
    engine::Vector2 GetTileDirectionToUnit(const FUnit* other) const;

    // ---- Attacks and weapons ----

    /// Makes a weapon object aimed at the target or tile (the current attack's when left out); null when refused.
    FWeaponObj* Attack(FUnit* target = nullptr, math::FPoint2 position = math::FPoint2::zero);
    bool CanAttackWithWeapon() const;
    bool UseWeaponAmmo();
    void SetWeapon(const FProtoWeapon* weapon) { Weapon = weapon; }
    void SyncWeaponWithProto();
    void StunAttackTarget();
    /// The unit the behaviour's current attack action aims at, or null.
    FUnit* AttackTarget() const;
    /// The tile of the current attack action when it has no target unit, else invalid.
    math::FPoint2 AttackPosition() const;
    void SetLastAttackTarget(int targetID);
    const std::optional<FUnitAttackDesc>& LastAttack() const { return mLastAttack; }
    /// The next frame's step after an attack: the weapon switch and the end of the attack action.
    void CleanupAfterAttack();

    // ---- Animation and tag responses ----

    void FireTag(const FAnimTag& tag, int actionID) override;
    void FireLoopTag(int /*actionID*/) override {}
    void FireEndTag(int /*actionID*/) override {}

    bool PlayAnim(std::string_view animType, bool loop, std::optional<int> startFrame = std::nullopt,
                  bool fireTags = true);
    bool PlayAnim(int type, bool loop, std::optional<int> startFrame = std::nullopt, bool fireTags = true);
    bool QueueAnim(std::string_view animType, bool loop);
    bool QueueAnim(int type, bool loop);
    bool IsPlayingAnim(std::string_view animType) const;
    /// Seconds, while animating; else 0.
    float GetCurrentAnimLength() const;
    FAnimationController* AnimController() const { return mAnimController.Get(); }

    void SetIdle();
    void SetIdle(std::string idle, bool force, bool setAnimImmediate);
    const std::string& IdleAnim() const { return mIdleAnim; }
    void RefreshAnimation();

    FAnimationController* AddAnimationLayer(std::string_view animDefName, std::string_view animName, bool topmost,
                                            engine::Vector2 offset, float scale, bool loop);
    void RemoveAnimationLayer(std::string_view animDefName, std::string_view animName);
    void RemoveAnimationLayer(FAnimationController* animLayer);
    void RemoveAnimationLayers();
    bool HasAnimationLayer(std::string_view animDefName, std::string_view animName) const;
    static std::string GetAnimLayerName(std::string_view animDefName, std::string_view animName);
    int GetNextAnimID() { return mNextAnimID++; }
    std::size_t AnimLayerCount() const { return mAnimLayers.size(); }

    void ShowEmote(std::string_view emote, bool loop, float offsetX, float offsetY);
    void ClearEmote();
    FAnimationController* CurrentEmote() const { return mCurrentEmote.Get(); }
    void ShowCountdown(bool show, float resetTime);
    /// The world's win fanfare, or its ending, once the dialogue on screen is done; named by dialogue tags.
    void HackWinPrototype();
    void HackStartEnding();
    /// Runs the parameterless operation of that name, as animation and dialogue data ask; false when unknown.
    virtual bool CallMethodByName(std::string_view methodName);

    // ---- UI node and floating loot ----

    /// Points of the screen node over the unit.
    static constexpr engine::Vector3 cUINodeSize{96, 96, 0};
    /// Where the node sits from the unit's position, in world units: under it, since goods stand against a wall,
    /// where a price over them stood on the wall.
    static constexpr float cUINodeOffsetY = -0.7f;
    static constexpr float cPurchasePricePointSize = 48.0f;
    /// The price label's scale is this over the screen's aspect ratio: 1 on a 4:3 screen.
    static constexpr float cPurchasePriceAspect = 1.3333334f;
    /// The paper tag under a price, so that black and red figures both read on any wall or floor behind them.
    static constexpr std::string_view cPurchasePricePlate = "PriceTag.png";
    /// Points of the tag per digit of the price and around the figures.
    static constexpr float cPurchasePricePlateDigit = 28.0f;
    static constexpr float cPurchasePricePlateMargin = 20.0f;
    static constexpr float cPurchasePricePlateHeight = 56.0f;
    /// Seconds of game time a collected item floats over its collector.
    static constexpr float cFloatyLootSeconds = 1.0f;
    static constexpr float cFloatyLootRaise = 0.75f;
    static constexpr float cFloatyLootSpread = 0.25f;
    static constexpr float cFloatyLootFollowRate = 10.0f;
    static constexpr float cFloatyLootShrinkSeconds = 0.25f;
    static constexpr int cFloatyLootSortingOrder = 300;

    /// Makes the screen node once and, for a unit with a price, its price label; places it at the unit.
    void CreateUINode();
    /// Puts the node on the world's stage or takes it off, as the room shows and hides its units.
    void ShowUINode(bool show);
    void SyncUINode(bool force);
    void SyncUINode(engine::Vector3 position, bool force);
    /// Places the node over that point; unless forced, only when the point moved.
    void UpdateUINodePosition(engine::Vector3 position, bool force);
    void SetUINodePosition(engine::Vector3 position);
    /// Colours the price by whether the slot's coins reach it.
    void UpdatePlayerState(FPlayerState& state);
    /// Takes the node off the stage and disposes of it with the price label.
    void ReleaseUI();
    /// The item collected by this unit floats over it for a while, then shrinks and goes.
    void AddFloatyLoot(FUnit* unit);
    ui2d::FNode* UINode() const { return mUINode.Get(); }
    text::FLabelDropshadow* PurchasePriceLabel() const { return mPurchasePriceLabel.Get(); }
    ui2d::FSlicedSprite* PurchasePricePlate() const { return mPurchasePricePlate.Get(); }
    const std::vector<FFloatyLoots>& FloatyLoots() const { return mFloatyLoots; }
    /// The name the node is known by: "UINode" followed by this.
    virtual std::string_view ClassName() const { return "FUnit"; }

    // ---- Views ----

    FWorld* World() const { return mWorld.Get(); }
    FRoom* Room() const { return mRoom.Get(); }
    FUnitAIBase* AI() const { return mAI.Get(); }
    engine::GameObject* GO() const { return mGO.Get(); }
    const std::shared_ptr<FProtoUnitStartData>& StartData() const { return mStartData; }
    FLoopingSoundHelper* LoopingSoundHelper() const { return mLoopingSoundHelper.get(); }
    engine::CircleCollider2D* Collider() const;
    bool IsDroppedLoot() const { return mIsDroppedLoot; }
    bool SpawnComplete() const { return mSpawnComplete; }
    int PurchasePrice() const;
    int GetPurchasePrice() const { return PurchasePrice(); }
    bool Visible() const;
    bool IsOnScreen() const;
    bool IsSecret() const;
    const std::vector<engine::Weak<FTile>>& TilesOccupying() const { return mTilesOccupying; }
    const std::string& CurrentTileType() const { return mCurrentTileType; }
    float LastTimeAttacked() const { return mLastTimeAttacked; }
    const std::optional<FUnitAttackDesc>& MyLastAttack() const { return mMyLastAttack; }
    bool CallSpawnCompletedPending() const { return mCallSpawnCompleted; }

    int ID = -1;
    std::string Name;
    bool IsPlayer = false;
    FProtoUnit* ProtoUnit = nullptr;
    std::string ProtoCollectibleName;
    /// Tile point when the unit last left its tiles.
    math::FPoint2 LastTilePosition = math::FPoint2::zero;
    AnimFacing Facing = AnimFacing::LEFT;
    const FProtoWeapon* Weapon = nullptr;
    /// Negative: no cap; behaviours set 0 to make the unit take no damage.
    int MaxDamageTakenPerHit = -1;

protected:
    void OnMade() override;
    /// The room's world, kept in step with the room.
    void SetWorld(FWorld* world);
    /// Whether a "Trigger" that waits for its reveal is counted when it first arrives, so that the reveal only
    /// tests the count (doors); kinds that act on every trigger take it when it is delivered again.
    virtual bool CountsTriggersBeforeReveal() const { return true; }

private:
    friend class FUnitAIBase;

    void SetProperties();
    void ApplyRandomStartFacing();
    void FillPatrolPoints();
    void CreateView();
    bool BuildAnimController(std::string_view outfit);
    void StartDroppedLootSpawn();
    void StartLootArc();
    void ClearCallSpawnCompleted() { mCallSpawnCompleted = false; }

    bool HandleOwnMessage(FUnitMessage& m);
    void TryForwardMessage(FUnitMessage& m);
    const std::vector<int>* TryGetForwardUnits();
    bool NeedsReveal() const;
    void CountTriggeringUnit(int unitID);
    void TestTriggerCount();
    bool TryRequiredCharacterForDoor();
    void SpawnHelperArrow();

    void MoveToPatrolPoint(int index);
    void CompleteQuestAndDropReward(int questDBID);
    void UpdateAnimations(float deltaTime);
    void UpdateAnimLayers(float deltaTime);
    void SyncEmote();
    /// The path loop of one step: true when the step ends here with `result`.
    bool MoveStepAlongPath(const FPath& path, float& step, int& waypointIndex, bool setAnimation,
                           FUnitMoveResult& result);
    void TryFootstep();
    void MoveObjectBy(engine::Vector2 delta);
    void PutObjectAt(engine::Vector2 point);
    bool IgnoresCollisionWith(const FUnit& other) const;

    void PlaySwitchedWeaponAfterUse();

    void UpdateFloatyLoots(float deltaTime);
    void StartFloatyLootDespawn(FFloatyLoots& entry);

    engine::Weak<FWorld> mWorld;
    engine::Weak<FRoom> mRoom;
    engine::Ref<engine::GameObject> mGO;
    math::FPoint2 mTilePosition = math::FPoint2::invalid;
    engine::Ref<FUnitAIBase> mAI;
    bool mObstructs = true;
    bool mAlive = true;
    bool mDying = false;
    bool mLocked = false;
    bool mIsDroppedLoot = false;
    bool mSpawnComplete = false;
    bool mInteractable = true;
    float mLastTimeAttacked = 0;
    engine::Ref<FAnimationController> mAnimController;
    int mPurchasePrice = 0;
    engine::Weak<engine::CircleCollider2D> mCollider;
    std::vector<int> mTriggeringUnits;
    std::vector<engine::Weak<FTile>> mTilesOccupying;
    engine::Ref<FAnimationController> mCurrentEmote;
    engine::Vector2 mCurrentEmoteOffset{0, 0};
    int mHP = 0;
    std::shared_ptr<FProtoUnitStartData> mStartData;
    std::unique_ptr<FLoopingSoundHelper> mLoopingSoundHelper;
    std::optional<FUnitAttackDesc> mLastAttack;
    std::optional<FUnitAttackDesc> mMyLastAttack;
    /// Layer key ("def_anim|n") to its controller, in key order as the prefix tests want.
    std::map<std::string, engine::Ref<FAnimationController>, std::less<>> mAnimLayers;
    std::vector<engine::Weak<FAnimationController>> mAnimLayersToRemove;
    int mBaseSortingOrder = 0;
    engine::Ref<FAnimationController> mCountdownAnim;
    int mNextAnimID = 0;
    float mLastFootstepTime = 0;
    std::string mCurrentTileType = "Tile";
    std::string mIdleAnim = "Idle";
    bool mCallSpawnCompleted = false;
    /// Triggers counted that wait for their reveal, whose delivery then only tests the count.
    int mTriggerRevealsPending = 0;
    std::optional<std::vector<int>> mUnitsToForwardMessages;
    bool mCheckingCanPush = false;
    std::array<engine::RaycastHit2D, cMaxCastHits> mRaycastHits{};
    std::vector<FUnit*> mUnitsHit;
    std::vector<FTile*> mTilesHit;

    engine::Ref<ui2d::FNode> mUINode;
    engine::Vector3 mLastUINodePosition{0, 0, 0};
    engine::Ref<text::FLabelDropshadow> mPurchasePriceLabel;
    engine::Ref<ui2d::FSlicedSprite> mPurchasePricePlate;
    std::vector<FFloatyLoots> mFloatyLoots;
};

}  // namespace game
