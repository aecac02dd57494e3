#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "anim/sprites/IAnimatorWorld.h"
#include "app/FAppWorld.h"
#include "app/FPlayerStartParams.h"
#include "data/WorldMapParams.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Signal.h"
#include "engine/Task.h"
#include "hud/IPausableWorld.h"
#include "math/FPoint2.h"
#include "world/FPather.h"
#include "world/FRoom.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Shader;
class TweenBase;
}  // namespace engine

namespace ui2d {
class FNode;
class FStage;
}  // namespace ui2d

namespace game {

class FAnimDef;
class FAnimationController;
class FProtoUnit;
class FProtoWorld;
class FTile;
class FUnit;
class FUnitActionBase;
class IWorldPage;
class Pixelate;

/// The one loaded world: a map's rooms, the camera that shows one of them at a time, the game clock and state,
/// and the counters that number units, actions and rooms. It lives as a component of the engine object
/// "MeridianWorld" from the moment its map is loaded until the application destroys it; its fixed step drives the
/// player, the move indicator, the current room and its units, the world-time tweens, its effects and the camera.
/// The player unit belongs to no world: it is held by `Player` and carried from world to world.
class FWorld : public FAppWorld, public IPausableWorld, public IAnimatorWorld {
public:
    using GameState = FWorldGameState;
    using Action = std::function<void()>;
    /// Runs when a camera tween ends; the tween may already be gone.
    using TweenCallback = std::function<void(engine::TweenBase*)>;
    /// Makes the world component of one world kind on the world's object.
    using KindFactory = std::function<FWorld*(engine::GameObject& go)>;

    FWorld();
    ~FWorld() override;

    static constexpr std::string_view cObjectName = "MeridianWorld";
    static constexpr std::string_view cStageName = "World2";
    static constexpr std::string_view cCameraObjectName = "WorldCamera";
    static constexpr std::string_view cCameraTemplate = "Prefabs/System/WorldCamera";
    static constexpr std::string_view cCoverName = "CoverGO";
    static constexpr std::string_view cCoverTemplate = "Prefabs/UI/BlackSquare";
    static constexpr std::string_view cChapterTitleName = "ChapterTitle";
    static constexpr std::string_view cHollowmereParticlesName = "HM Particles";
    static constexpr std::string_view cDefaultMusic = "InsideTheme";
    static constexpr std::string_view cNoMusic = "None";
    static constexpr std::string_view cFanfare = "FanfareTheme";
    static constexpr float cSecretGetInterval = 1.0f;
    /// The camera's glide between rooms.
    static constexpr float cRoomTransitionTime = 0.75f;
    /// Half the view height in tiles, by default and at most.
    static constexpr float cDefaultCameraOrthographicSize = 4.0f;
    static constexpr float cMaxCameraOrthographicSize = 10.0f;
    static constexpr float cZoomedInOrthographicSize = 3.0f;
    /// The player's reset waits this long when its removal names no delay.
    static constexpr float cDefaultPlayerResetWait = 3.0f;
    static constexpr float cDimSeconds = 0.5f;
    static constexpr float cDoorWalkDelay = 0.5f;
    static constexpr float cDoorSafetySeconds = 2.0f;
    /// The world camera's share of the screen, on a widescreen display and otherwise.
    static constexpr engine::Vector2 cWidescreenCameraFactor{0.84f, 1.0f};
    static constexpr engine::Vector2 cNarrowCameraFactor{1.125f, 0.889f};
    static constexpr int cCollidersHitCapacity = 100;
    /// The pathfinder's window around the start, in tiles left and right, and down and up.
    static constexpr int cPathWindowX = 12;
    static constexpr int cPathWindowY = 8;

    // Statics, shared by every world and kept when one is destroyed.
    /// Full pixelation's block size when the player dies; a fifth of the screen height once a world starts.
    static int cMaxPixelBlockSize;
    /// The player unit, made by the first world and moved into every later one.
    static engine::Ref<FUnit> Player;
    /// Forgets the player unit and the pixelation size; for shut-down and tests.
    static void ResetStatics();

    // World kinds.
    /// The world class for a prototype's special map type: "FWorld" + type.
    static void RegisterKind(std::string className, KindFactory factory);
    static bool HasKind(std::string_view className);
    static void ClearKinds();
    /// Registers the base world as "FWorld" when missing.
    static void RegisterBuiltInKinds();
    /// Shows the dungeon-complete page with that name in place of the dungeon's; filled by that page's owner.
    static inline std::function<void(const std::string& dungeonNameOverride)> ShowDungeonComplete;

    // Creation (FWorldLoad.cpp).
    /// Loads a map by name (any letter case) into a new world and runs its start; ends at once on failure.
    static engine::Task Init(std::string worldName, std::optional<FPlayerStartParams> startParams);
    /// Makes the rooms, chooses the current room and start tile, and places the player.
    void LoadMap(const std::optional<FPlayerStartParams>& startParams);
    virtual void LoadSpecialUnits(math::FPoint2 playerstart);
    /// Gives the player unit the slot's character, health and life.
    void SetupPlayer();
    virtual engine::Task PostSceneLoad(bool revealWorld);
    void StartWorld(float musicdelay);
    void PlayLevelMusic(float delay);
    void PlayStartSound();
    /// Shows the chapter's title when the camera carries the title object; false (nothing shown) otherwise.
    bool ShowChapterTitle(int index);
    void FinishTitle();
    void CheckQuestReminders();
    engine::Task LoadRoomSprites();
    void ReleaseStuff() override;

    // State (FWorld.cpp).
    void Pause(bool logic, bool anims) override;
    void UnPause() override;
    void HoldPause(const void* holder) override;
    void ReleasePause(const void* holder) override;
    GameState State() const override { return mState; }
    bool Paused() const { return mState == GameState::PAUSED; }
    float Gametime() const { return mGametime; }

    // IDs: each answers the counter, then advances it.
    int GetNextUnitID() { return mNextUnitID++; }
    int GetNextActionID() override { return mNextActionID++; }
    int GetNextRoomID() { return mNextRoomID++; }

    // Look-ups: the player first, then the current room, then the rooms in order; null when nothing matches.
    FUnit* GetUnitByID(int id) const;
    FUnit* GetUnitByName(std::string_view name) const;
    std::vector<FUnit*> GetUnitsByName(std::string_view name) const;
    FUnit* GetUnitFromGO(const engine::GameObject* go) const;
    FTile* GetTileFromGO(const engine::GameObject* go) const;
    FTile* GetTile(math::FPoint2 position) const;
    FRoom* GetRoomByID(int id) const;
    FRoom* GetRoomByIndex(int index) const;
    FRoom* GetRoomFromPoint(math::FPoint2 point, bool requirePassableTerrain) const;

    // Units.
    /// Queues the unit's removal in its room; for the player, starts the player's reset instead.
    void RemoveUnit(FUnit* unit, float delay);
    FRoom::SpawnUnitResult SpawnUnitAtPosition(const std::string& unitName, math::FPoint2 pos, int& unitID, bool force);

    // Other operations.
    /// Calls the action once the game time has advanced by the delay (at once below the epsilon).
    void DelayExecute(float delaySeconds, std::function<void()> action) override;
    void WillResignActive() override;
    void Dump() const;
    engine::Camera* Camera() const override { return mCamera.Get(); }

    // Camera (FWorldCamera.cpp).
    float CameraOrthographicSize() const;
    void SetCameraOrthographicSize(float size);
    float OrthographicBasedFNodeScale() const;
    engine::Vector2 CameraFactor() const { return mCameraFactor; }
    void InitCamera();
    /// The camera's block effect, added (with the world's block shader) where the camera lacks it; null without a
    /// camera.
    Pixelate* CameraPixelate() const;
    /// Tweens the camera's blocks to `size`: the largest when the player dies, 1 (a sharp picture) once a world
    /// has loaded.
    void PixelateCamera(int size) const;
    void ResetCameraSize();
    void SyncCameraExtents(float overrideOrthoSize);
    void SetCameraPosition(bool animate, TweenCallback onComplete);
    engine::Vector3 GetClampedCameraPos(engine::Vector3 startPos) const;
    void CameraMoveComplete(engine::TweenBase* tween);
    void MoveCameraToPosition(engine::Vector3 pos, float orthoSize, TweenCallback onComplete);
    void ZoomInToPosition(engine::Vector3 pos, TweenCallback onComplete);
    void ZoomOut();
    void TrySetCameraSizeDelta(float delta);
    void SetInputFromOrthographicSize();
    void TintWorld(engine::Color color, bool force);
    void DimWorld(bool dim) override;
    void SetCoverAlpha(float alpha);
    engine::Vector3 GetScreenPosition(engine::Vector3 position) const;
    void UpdateUINodePosition(ui2d::FNode& node, engine::Vector3 startPos, engine::Vector3 currPos) const;
    bool IsUnitOnScreen(const FUnit& unit);
    engine::Vector4 CameraExtents() const { return {mCameraMinX, mCameraMaxX, mCameraMinY, mCameraMaxY}; }
    engine::Rect CameraRect() const { return mCameraRect; }
    bool CameraTweening() const { return mCameraTweening; }
    void SetCameraTweening(bool tweening) { mCameraTweening = tweening; }
    engine::Vector3 CurrentCenterPoint() const { return mCurrentCenterPoint; }
    /// How far the camera has moved since the frame on the screen was drawn (zero before the first): a touch is
    /// about what the player saw, and a view that follows the player glides on in the fixed steps that run before
    /// the interface hands out the frame's touches.
    engine::Vector3 CameraMovedSinceDrawn() const;

    // Room changes and transitions (FWorldRooms.cpp).
    void SetCurrentRoom(FRoom* newRoom, bool shouldSave, bool animateCamera);
    void RoomTransitionComplete(engine::TweenBase* tween);
    /// The player's move has ended; checks for entries that lead away and for room edges.
    void PlayerMoveComplete(bool playerInControl);
    bool CanTransitionToNewRoom(FRoom*& newRoom, math::FPoint2& newPlayerPos, math::FPoint2 playerPos,
                                bool requirePassableTerrain) const;
    bool CanTransitionToNewRoom() const;
    void TryDoorTransition(FUnit* door);
    void DoorTransitionFinished();
    void TryWorldTransition(const std::string& mapName, FUnit* door, FPlayerStartParams startParams);
    void ForceChangeCurrentRoom(FRoom* room, bool setPlayerPos);
    /// The player has been removed: after the wait the world is rebuilt from the slot's last save.
    virtual engine::Task ResetPlayer(float waitTime);
    void ResetPlayerNoSwitchRooms();
    /// Nothing: tiles report every arrival of the player here.
    void PlayerPositionChanged() {}
    /// Handlers run after each player move; adding one twice keeps it once.
    engine::Signal<>& PlayerMoveCompleteAction() { return mPlayerMoveCompleteAction; }
    const std::vector<engine::Weak<FRoom>>& RoomsVisitedSinceLastSave() const { return mRoomsVisitedSinceLastSave; }

    // Input, move indicator and player character (FWorldInput.cpp).
    /// A tap on the world in screen pixels from the bottom left; false when the player did not take it.
    virtual bool HandleWorldTap(engine::Vector3 screenPos, bool force);
    virtual bool HandleWorldHold(engine::Vector3 screenPos);
    bool SetMoveIndicator(math::FPoint2 point);
    bool SetMoveIndicator(FUnit* unit);
    void ClearMoveIndicator();
    void FlashUnit(FUnit* unit);
    void ResetUnitShader(FUnit* unit);
    /// A scripted walk of the player; the action runs when it ends.
    void ForceMovePlayerToPoint(math::FPoint2 point, bool checkCollision, Action moveCompleteAction);
    /// The shared path search, confined to a window around the start within the current room.
    FPather::PathResult FindPath(FUnit* unit, math::FPoint2 startPosition, FUnit* targetUnit,
                                 math::FPoint2 goalPosition, int range, const std::vector<int>* ignoreUnits,
                                 FPath& resultPath, bool singleAxis, bool checkUnits);
    /// Units under non-trigger colliders overlapping the circle, in hit order; the count.
    int GetUnitsByCircleCast(engine::Vector2 pos, float radius, std::vector<FUnit*>& unitsHit);
    int GetTilesByCircleCast(engine::Vector2 pos, float radius, std::vector<FTile*>& tilesHit, bool onlyObstructing);
    void SetPlayerCharacter(FProtoUnit* proto, bool force);
    void SetPlayerCharacter(const std::string& protoName, bool force);
    /// The player in another's figure, for a ride or a scene: the slot takes the prototype as its character only
    /// when it is a character the player has (tagged "PlayerCharacter", unlocked), so that a scene played before
    /// that character joins leaves the player the one they were. An unknown name changes nothing.
    void PlayPlayerAs(const std::string& protoName, bool force);
    void CyclePlayerCharacter();

    // World events and presentation (FWorldEvents.cpp).
    void BeginBossEncounter(FUnit* boss);
    void EndBossEncounter(bool win);
    /// The won fight's fanfare is over: the level's music comes back.
    void CompleteBossEncounterWin();
    bool InBossEncounter() const { return mBossEncounter; }
    /// Shows the unit off-screen and delivers the message to it again, marked "NoReveal", once shown.
    void TryTriggerReveal(FUnit* door, const std::string& messageToSend);
    /// The player holds up a find of that prototype; the action runs when the fanfare is over. Nothing for an
    /// unknown prototype.
    void TryFanfareLootReveal(const std::string& protoName, Action fanfareCompleteAction);
    void PlaySecretGet(bool force);
    /// A one-shot animation under the parent (the world's object, a unit's), advanced and ended by the world.
    void SpawnEffect(const std::string& animDefName, engine::GameObject* parent, engine::Vector2 position,
                     int sortingOrder, bool positionIsRelative);
    void SpawnEffect(const std::string& animDefName, engine::Vector2 position, int sortingOrder);
    void SpawnEffect(const std::string& animDefName, FUnit* unit, engine::Vector2 offset, int sortingOrder);
    /// A looping animation under the current room's object, which the caller advances and ends; null when the
    /// definition or its animation type is missing.
    engine::Ref<FAnimationController> SpawnDiscreteAnimation(const std::string& animDefName, int sortingOrder,
                                                             const std::string& animName);
    void SpawnFlyOffText(const std::string& text, engine::Vector3 position, engine::Vector2 offset);
    void TryShowDialogue(const std::string& world, const std::string& unit, FUnit* unitTarget);
    void TryShowDialogue(FUnit* unit);
    bool HasDialogue(const FUnit* unit) const;
    bool HasDialogue(const std::string& dialogueName) const;
    void FillPlayerHealth();
    /// The scripted endings that dialogues hand over to: the prototype's win pose, and the rise into the ending
    /// world.
    void HackWinPrototype();
    void HackDoEnding();
    static constexpr std::string_view cEndingWorld = "BasementEnding";

    // World-map overlay (FWorldMap.cpp): small room pictures of every map of the pack, drawn by the camera.
    /// A map marker the world-map page knows by name: its icon, map and tile.
    struct MapMarkerRecord {
        std::string Name;
        std::string Icon;
        std::string Map;
        math::FPoint2 Position = math::FPoint2::invalid;
        /// A quest that reveals it flashes the play page's map button.
        bool FlashMapButton = false;
    };
    /// Finds a quest reminder's map marker by name; filled by the world-map page's owner. Without it the overlay
    /// shows no quest markers.
    static inline std::function<std::optional<MapMarkerRecord>(const std::string& name)> FindMapMarker;
    static constexpr std::string_view cMapHolderName = "MapHolder";
    static constexpr std::string_view cMapArrowName = "MapArrow";
    static constexpr std::string_view cMapMarkersParentName = "MapMarkersParent";
    /// Map tiles per overlay unit.
    static constexpr float cMapDivisor = 4.0f;
    void BuildMap();
    void LoadMapRooms(int xOffset, int yOffset, const FProtoWorld& world, engine::GameObject& parent, float divideBy);
    void ShowMap();
    void HideMap();
    void ScrollWorldMap(engine::Vector2 amt, bool countAsScroll);
    void SetWorldMapPosition(engine::Vector2 pos);
    void SetWorldMapBounds();
    bool WorldMapZoomIn();
    bool WorldMapZoomOut();
    /// A marker with the sprite "Prefabs/UI/" + sprite on the named map of the overlay at the tile; false for an
    /// invalid tile, an unknown map or a missing sprite.
    bool PlaceMapmarker(const std::string& name, const std::string& sprite, const std::string& map,
                        math::FPoint2 position, bool shouldStayOnScreen);
    /// Keeps the arrow and the markers that stay on screen inside the view, greyed where they were moved.
    void SyncMapMarkers();
    static void ColorAllSprites(engine::GameObject& go, engine::Color color);
    void MapScrollEnded() {}
    /// The overlay's root and fit, kept across worlds of one pack; null and empty before the first build.
    static engine::GameObject* WorldMapGO() { return sWorldMapGO.Get(); }
    static const std::optional<WorldMapParams>& WorldMapParameters() { return sWorldMapParams; }
    engine::Vector2 MapScrollVector() const { return mMapScrollVector; }

    // Properties.
    const FProtoWorld* ProtoWorld() const { return mProtoWorld; }
    void SetProtoWorld(const FProtoWorld* proto) { mProtoWorld = proto; }
    FPather* Pather() const { return mPather.get(); }
    /// Gives a world made outside `Init` its path search.
    void MakePather() { mPather = std::make_unique<FPather>(*this); }
    engine::Color BaseTileTint() const { return mBaseTileTint; }
    bool InputEnabled() const { return mInputEnabled; }
    void SetInputEnabled(bool enabled) { mInputEnabled = enabled; }
    FRoom* CurrentRoom() const { return mCurrentRoom.Get(); }
    const std::vector<engine::Ref<FRoom>>& Rooms() const { return mRooms; }
    ui2d::FStage* RenderStage() const { return mRenderStage.Get(); }
    FUnit* TileHighlight() const { return mTileHighlight.Get(); }
    const std::optional<FPlayerStartParams>& StartParams() const { return mStartParams; }
    engine::GameObject* CoverObject() const;
    /// Set when the last collectible of the game was taken; the fixed step shows it once.
    bool HundredPercent = false;

    /// The in-game play page, when there is one.
    static IWorldPage* WorldPage();
    /// The world being played, as this class; null without one.
    static FWorld* Current();

    // Engine callbacks.
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    void OnMade() override;

    /// The fixed step's parts, in order.
    void UpdateEffects(float dt);
    /// The overlay glides on after a drag while it is shown and no finger is down.
    void GlideWorldMap(float dt);
    void AdvanceClock(float dt);
    void GlideCamera(float dt);
    /// The game clock alone, for world kinds whose fixed step is their own.
    void AdvanceGametime(float dt) { mGametime += dt; }
    void MakeRenderStage();
    /// An effect's object and sprite under the parent, its first child; null without the definition or type.
    engine::GameObject* MakeEffectObject(const std::string& animDefName, engine::GameObject* parent, int sortingOrder,
                                         std::string_view animType, FAnimDef*& definition, int& type);
    static void DimPage(float alpha, float duration);

private:
    static FWorld* Create(const std::string& worldName, const std::optional<FPlayerStartParams>& startParams);
    static FWorld* MakeKind(const std::string& className, engine::GameObject& go);
    static void ReportFailedInit(const std::string& worldName);
    void PlaceCameraBehindPlayer();
    engine::Task DelayTask(float end, std::function<void()> action);
    bool CanTakeInput() const;
    engine::Task FlashMarkedUnit();
    engine::Task DoFlashUnit(engine::Weak<FUnit> unit);
    engine::Task DoTriggerReveal();
    engine::Task DoFanfareLootReveal(const FProtoUnit* proto, Action action);
    engine::Task WaitForInput();
    engine::Task DoHackWinPrototype();
    engine::Task DoHackDoEnding();
    /// The player walks up to the unit, as far as the move orders allow.
    void WalkPlayerToUnit(FUnit& target);
    engine::Task FinishForcedMove(engine::Weak<FUnitActionBase> move, bool checkCollision, Action moveCompleteAction);
    engine::Task DoDoorTransition(engine::Weak<FUnit> door);
    static engine::Task DoDoorTransitionSafetyTimer(engine::Weak<FWorld> world);
    engine::Task DoWorldTransition(std::string mapName, engine::Weak<FUnit> door, FPlayerStartParams startParams);
    engine::Task DoResetPlayerNoSwitchRooms();
    void FindTransitionTarget(const FPlayerStartParams& startParams, FRoom*& room, math::FPoint2& tile) const;
    void ChooseStartRoom(FRoom& room, const std::optional<FPlayerStartParams>& startParams, math::FPoint2& start);
    void ApplyRoomStatesAfterLoad();
    /// Records the room the player arrived in as the slot's resume point, when the world was reached from another.
    void RecordArrival();
    void MakeCover();
    void InstallHooks();
    /// The state that the holds leave: fully paused while any page holds the world, else what was set last.
    void ApplyPauseHolds();
    void UninstallHooks();
    void DetachPlayerFromWorld();
    /// The catalogue's maps of this world's pack (this world's alone when it is not catalogued).
    std::vector<const FProtoWorld*> PackMaps() const;
    bool ZoomWorldMap(float delta);
    void PlaceLockMarkers(const std::vector<const FProtoWorld*>& maps);
    engine::GameObject* MakeMarkerObject(engine::GameObject& parent, const std::string& name) const;
    void ClampIntoView(engine::GameObject& go) const;

    static inline engine::Weak<engine::GameObject> sWorldMapGO;
    static inline std::optional<WorldMapParams> sWorldMapParams;
    static inline engine::Weak<engine::GameObject> sMapArrow;
    engine::Weak<engine::GameObject> mMapMarkerParent;
    int mNextMarkerNumber = 0;

    float mGametime = 0.0f;
    const FProtoWorld* mProtoWorld = nullptr;
    std::unique_ptr<FPather> mPather;
    engine::Weak<engine::Camera> mCamera;
    engine::Vector2 mCameraFactor{0.0f};
    float mCameraMinX = 0.0f;
    float mCameraMaxX = 0.0f;
    float mCameraMinY = 0.0f;
    float mCameraMaxY = 0.0f;
    int mNextUnitID = 0;
    int mNextActionID = 0;
    int mNextRoomID = 0;
    engine::Weak<FTile> mPlayerCurrentMoveIndicator;
    engine::Weak<FUnit> mPlayerCurrentUnitIndicator;
    engine::TaskHandle mPlayerCurrentUnitFlashRoutine;
    bool mInputEnabled = false;
    std::vector<engine::Ref<FAnimationController>> mActiveEffects;
    std::vector<engine::Ref<ui2d::FNode>> mFlyoffTexts;
    engine::Vector3 mLastFlyoffPosition{0.0f};
    engine::Color mBaseTileTint{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vector2 mMapScrollVector{0.0f};
    engine::Vector3 mCurrentCenterPoint{0.0f};
    std::optional<engine::Vector3> mDrawnCameraPosition;
    engine::Weak<engine::SpriteRenderer> mCover;
    engine::Rect mCameraRect{};
    std::vector<engine::Weak<FRoom>> mRoomsVisitedSinceLastSave;
    GameState mState = GameState::RUNNING;
    /// What `Pause` and `UnPause` set last; the state itself while nothing holds the world.
    GameState mUnheldState = GameState::RUNNING;
    std::vector<const void*> mPauseHolders;
    engine::Signal<> mPlayerMoveCompleteAction;
    engine::TaskHandle mDoorTransitionSafetyRoutine;
    bool mCameraTweening = false;
    engine::Weak<FRoom> mCurrentRoom;
    std::vector<engine::Ref<FRoom>> mRooms;
    engine::Ref<FUnit> mTileHighlight;
    std::optional<FPlayerStartParams> mStartParams;
    std::vector<FUnitTriggerRevealDesc> mTriggerReveals;
    engine::TaskHandle mTriggerRevealRoutine;
    bool mSilentMove = false;
    bool mBossEncounter = false;
    float mLastSecretGet = -20.0f;
    engine::Ref<ui2d::FStage> mRenderStage;
    float mLastCharacterCycle = 0.0f;
    std::array<engine::Collider2D*, cCollidersHitCapacity> mCollidersHit{};
    std::vector<engine::TaskHandle> mTasks;
    engine::TaskHandle mResetPlayerRoutine;
};

}  // namespace game
