// The world-map overlay: room pictures of the pack's maps under the camera, the player's arrow and the markers.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FProtoQuest.h"
#include "data/FProtoQuestManager.h"
#include "data/FProtoRoom.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitStartData.h"
#include "data/FProtoWorld.h"
#include "data/FWorldManager.h"
#include "data/QuestReminder.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/tween/TweenEngine.h"
#include "ui2d/FStage.h"
#include "ui2d/FUtil.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cArrowTemplate = "Prefabs/UI/MapArrow";
constexpr std::string_view cMarkerSpriteFolder = "Prefabs/UI/";
constexpr std::string_view cRoomPictureFolder = "WorldMaps/";
// Appended through data() when the head picture's name is built, so this must stay a view of a
// whole literal, which ends in a null character.
constexpr std::string_view cHeadSuffix = "_Head";
constexpr std::string_view cMarkerPrefix = "MapMarker_";
// SyncMapMarkers passes over markers with this tag, so they keep their true place and may leave
// the view.
constexpr std::string_view cDontUpdateTag = "DontUpdate";
constexpr std::string_view cBlockerTag = "MapBlocker";
constexpr std::string_view cLockSprite = "Lock";
// In this pack lock markers are shown for rooms the player has not visited as well.
constexpr std::string_view cOverworldPack = "WorldMap";
constexpr std::string_view cColumnKey = "Column";
constexpr std::string_view cIndexKey = "Index";
/// The overlay sits this far in front of the camera.
constexpr float cMapDepth = 5.0f;
constexpr int cRoomPictureSortingLayer = 1;
constexpr int cRoomPictureSortingOrder = 500;
/// Markers below the others are drawn this many places lower.
constexpr int cBelowOthers = 10;
/// The arrow and the markers are drawn over the room pictures, also those that go below the others.
constexpr int cMarkerSortingOrder = cRoomPictureSortingOrder + 2 * cBelowOthers;
constexpr float cScaleInterval = 0.2f;
// Differences of scale up to this size count as none, both for the first fit and for a zoom step.
constexpr float cFitEpsilon = 1e-4f;
constexpr float cArrowGrowSeconds = 0.5f;
/// The box around the arrow and the markers that stays inside the view.
constexpr engine::Vector2 cMarkerBox{1.5f, 1.5f};
// A squared distance, compared without a square root: 1e-10 stands for a shift of 0.00001 units,
// below which a marker counts as not moved.
constexpr float cClampedDistanceSquared = 1e-10f;
constexpr engine::Color cClampedGrey{0.6f, 0.6f, 0.6f, 1.0f};
/// The inertia shrinks by this share of itself per second of drag-free glide.
constexpr float cInertiaDecay = 2.0f;

// A missing key reads as an empty string, so callers can't tell it from a key with an empty value.
std::string LoadValue(const FProtoWorld& world, std::string_view key) {
    const auto found = world.LoadData.find(std::string(key));
    return found != world.LoadData.end() ? found->second : std::string();
}

// Text that doesn't begin with a number gives 0, as does a missing key, so a map without the key
// sorts together with those numbered 0.
int LoadInt(const FProtoWorld& world, std::string_view key) {
    return std::atoi(LoadValue(world, key).c_str());
}

/// A picture the map is drawn with; a missing one is drawn without, after a line that names it.
engine::Ref<engine::Texture> LoadPicture(const std::string& name) {
    if (!engine::Resources::Expect(name, engine::ResourceKind::Texture)) return nullptr;
    return engine::Resources::Load<engine::Texture>(name, engine::ResourceKind::Texture);
}

// The sprite may sit on a child, as in the plain shape built by MakeMarkerObject. The result can
// be null, which callers check for.
engine::SpriteRenderer* FirstSprite(engine::GameObject& go) {
    return go.GetComponentInChildren<engine::SpriteRenderer>(true);
}

// The height is at least 1 because callers divide by it: a window of 800 by 0 gives {800, 1}.
engine::Vector2 ScreenShape() {
    const int height = engine::Screen::Height();
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(height > 0 ? height : 1)};
}

}  // namespace

// Gathers the maps whose pack equals that of the current world, the current one included. The
// pointers are borrowed. The result is empty only when there is no current world.
std::vector<const FProtoWorld*> FWorld::PackMaps() const {
    std::vector<const FProtoWorld*> maps;
    if (!mProtoWorld) return maps;
    if (FApp::WorldManager)
        for (const auto& [name, proto] : FApp::WorldManager->ProtoWorlds())
            if (proto && proto->MapPack() == mProtoWorld->MapPack()) maps.push_back(proto.get());
    // A world that the catalogue doesn't list, or a missing catalogue, still yields a map of its
    // own, so BuildMap has at least one column to lay out.
    if (maps.empty()) maps.push_back(mProtoWorld);
    return maps;
}

// Builds the overlay as a tree under the camera: a root, one object per map, one per room, and the
// arrow. It is left hidden for ShowMap to fill in and switch on. Nothing happens without a camera
// or a current world.
void FWorld::BuildMap() {
    engine::Camera* camera = mCamera.Get();
    if (!camera || !mProtoWorld) return;
    if (engine::GameObject* root = sWorldMapGO.Get()) {
        // An overlay with a child named after this world already covers its pack and is kept.
        // Otherwise it belongs to another pack and is torn down, together with the arrow and the
        // parameters that describe it.
        if (root->Find(mProtoWorld->Name())) return;
        root->SetParent(nullptr);
        root->Destroy();
        sWorldMapGO = nullptr;
        sMapArrow = nullptr;
        sWorldMapParams.reset();
    }

    // Columns by their "Column" number, each top to bottom by "Index" compared as text.
    std::vector<const FProtoWorld*> maps = PackMaps();
    std::vector<std::vector<const FProtoWorld*>> columns;
    // A lone map needs neither sorting key.
    if (maps.size() == 1) {
        columns.push_back(maps);
    } else {
        // Sorting by number puts maps of one column next to each other, which the grouping below
        // needs, since it compares a map just with the column opened last.
        std::stable_sort(maps.begin(), maps.end(), [](const FProtoWorld* a, const FProtoWorld* b) {
            return LoadInt(*a, cColumnKey) < LoadInt(*b, cColumnKey);
        });
        for (const FProtoWorld* map : maps) {
            // Grouping compares the text, not the number, so maps of one column must spell it
            // alike: "1" and "01" sort as equal but open two columns.
            if (columns.empty() || LoadValue(*columns.back().front(), cColumnKey) != LoadValue(*map, cColumnKey))
                columns.emplace_back();
            columns.back().push_back(map);
        }
        for (auto& column : columns)
            std::stable_sort(column.begin(), column.end(), [](const FProtoWorld* a, const FProtoWorld* b) {
                // As text "10" comes before "2", so an order past nine needs padded values such as
                // "02" and "10".
                return LoadValue(*a, cIndexKey) < LoadValue(*b, cIndexKey);
            });
    }

    engine::Ref<engine::GameObject> root = engine::GameObject::Create(std::string(cMapHolderName), &camera->Go());
    sWorldMapGO = root.Get();
    int x = 0;
    int tallest = 0;
    for (const auto& column : columns) {
        int y = 0;
        for (const FProtoWorld* map : column) {
            // The height is taken off first because a map is placed by its lower edge. Heights of
            // 30 and 20 give y = -30 and then -50, and the column counts as 50 tall.
            y -= map->Height();
            LoadMapRooms(x, y, *map, *root, cMapDivisor);
        }
        // The bottom map decides where the next column starts, so the maps of a column are
        // expected to share one width.
        x += column.back()->Width();
        tallest = std::max(tallest, std::abs(y));
    }
    const float width = static_cast<float>(x) / cMapDivisor;
    const float height = static_cast<float>(tallest) / cMapDivisor;
    // So far the maps span 0 to width and -height to 0. This shift puts their middle on the root's
    // origin, which the scaling and the scroll bounds take as the centre. With a width of 10 and a
    // height of 6 the corner (0, -6) moves to (-5, -3). It runs before the arrow is added, which
    // must not be shifted.
    for (const auto& child : root->Children())
        child->SetLocalPosition(child->LocalPosition() + engine::Vector3(-width / 2.0f, height / 2.0f, 0.0f));

    // A map smaller than the view both ways is enlarged to fill it; a larger one is never shrunk.
    const engine::Rect viewport = camera->ViewportRect();
    const engine::Vector2 screen = ScreenShape();
    // The orthographic size is half the height of the view, hence the doubling.
    const float viewHeight = 2.0f * CameraOrthographicSize() * viewport.height;
    const float viewWidth = viewHeight * screen.x / screen.y * viewport.width;
    // The longer side picks the factor. In a view of 32 by 18, a map of 8 by 9 takes 18 / 9 = 2.
    // One of 10 by 9 takes 32 / 10 = 3.2 and becomes 28.8 high, and scrolling reaches what lies
    // outside the view.
    float fit = 1.0f;
    if (width > 0.0f && height > 0.0f && height < viewHeight && width < viewWidth)
        fit = height > width ? viewHeight / height : viewWidth / width;
    if (std::abs(fit - 1.0f) > cFitEpsilon) root->SetLocalScale(engine::Vector3(fit));

    WorldMapParams params;
    // The size is stored after the fit, in the camera's units, because SetWorldMapBounds compares
    // it with the view.
    params.Width = width * fit;
    params.Height = height * fit;
    params.MinScale = 1.0f;
    params.MaxScale = 1.0f;
    params.ScaleInterval = cScaleInterval;
    sWorldMapParams = params;

    engine::GameObject* arrow = MakeMarkerObject(*root, std::string(cMapArrowName));
    sMapArrow = arrow;
    // The bounds must exist before the position is set, as that clamps to them. The arrow is made
    // earlier still, since SyncMapMarkers, called from there, does nothing without it.
    SetWorldMapBounds();
    SetWorldMapPosition({0.0f, 0.0f});
    root->SetActive(false);
}

engine::GameObject* FWorld::MakeMarkerObject(engine::GameObject& parent, const std::string& name) const {
    engine::Ref<engine::GameObject> made;
    if (engine::ObjectTemplate* prefab = ui2d::FUtil::LoadPrefab(cArrowTemplate)) made = prefab->Instantiate(&parent);
    if (!made) {
        // Without the template the marker is its plain shape: an object whose child carries the sprite.
        made = engine::GameObject::Create(name, &parent);
        auto icon = engine::GameObject::Create("Icon", made.Get());
        icon->AddComponent<engine::SpriteRenderer>();
    }
    for (engine::SpriteRenderer* sprite : made->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        sprite->SetSortingLayer(cRoomPictureSortingLayer);
        sprite->SetSortingOrder(cMarkerSortingOrder);
    }
    // The name is set for both ways of making the object, since a template brings its own and
    // PlaceMapmarker looks markers up by name.
    made->SetName(name);
    if (made->Parent() != &parent) made->SetParent(&parent);
    return made.Get();
}

// Creates one object for the map and one child per room. The name "Room_" plus the index is a
// contract with ShowMap, which pairs these children with mRooms by the same index, so both lists
// must keep the same order.
void FWorld::LoadMapRooms(int xOffset, int yOffset, const FProtoWorld& world, engine::GameObject& parent,
                          float divideBy) {
    auto map = engine::GameObject::Create(world.Name(), &parent);
    map->SetLocalPosition({static_cast<float>(xOffset) / divideBy, static_cast<float>(yOffset) / divideBy, 0.0f});
    const auto& rooms = world.ProtoRooms();
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const engine::Rect& bounds = rooms[i].Bounds();
        const std::string name = "Room_" + std::to_string(i);
        auto room = engine::GameObject::Create(name, map.Get());
        room->SetLocalPosition({bounds.x / divideBy, bounds.y / divideBy, 0.0f});
        auto* sprite = room->AddComponent<engine::SpriteRenderer>();
        sprite->SetSortingLayer(cRoomPictureSortingLayer);
        sprite->SetSortingOrder(cRoomPictureSortingOrder);
        // Room 3 of a map named Cave is looked up as "WorldMaps/Cave,Room_3".
        engine::Ref<engine::Texture> picture = LoadPicture(std::string(cRoomPictureFolder) + world.Name() + "," + name);
        // The room object stays even without a picture, so the lookup by index still finds it. A
        // width of zero would make the division below fail.
        if (!picture || bounds.width <= 0.0f) continue;
        // The picture covers the room's rectangle on the overlay from its lower-left corner.
        const float pixelsPerUnit = static_cast<float>(picture->Width()) / (bounds.width / divideBy);
        const engine::Rect whole{0.0f, 0.0f, static_cast<float>(picture->Width()),
                                 static_cast<float>(picture->Height())};
        sprite->SetSprite(engine::Sprite::Create(picture.Get(), whole, {0.0f, 0.0f}, pixelsPerUnit).Get());
    }
}

// Works out the positions the root may take so that the view stays on the map. For a map 40 wide
// and a half view of 16, x runs from 16 - 20 = -4 to 20 - 16 = 4.
void FWorld::SetWorldMapBounds() {
    engine::Camera* camera = mCamera.Get();
    if (!sWorldMapParams || !camera) return;
    WorldMapParams& params = *sWorldMapParams;
    const engine::Vector2 screen = ScreenShape();
    const float halfHeight = CameraOrthographicSize();
    const float halfWidth = halfHeight * screen.x / screen.y * camera->ViewportRect().width;
    float xMin = halfWidth - params.Width / 2.0f;
    // The upper limit is never below the lower one, which std::clamp in SetWorldMapPosition
    // requires.
    float xMax = std::max(xMin, params.Width / 2.0f - halfWidth);
    float yMin = halfHeight - params.Height / 2.0f;
    float yMax = std::max(yMin, params.Height / 2.0f - halfHeight);
    // An overlay narrower (lower) than the view stays centred on it.
    if (params.Width < 2.0f * halfWidth) {
        // For a map 20 wide and a half view of 16, both limits start at 16 - 10 = 6. The drop is
        // (32 - 20) / 2 = 6, which brings both to 0 and leaves no room to scroll sideways.
        const float drop = (2.0f * halfWidth - params.Width) / 2.0f;
        xMin -= drop;
        xMax -= drop;
    }
    if (params.Height < 2.0f * halfHeight) {
        const float drop = (2.0f * halfHeight - params.Height) / 2.0f;
        yMin -= drop;
        yMax -= drop;
    }
    params.Bounds = {xMin, yMin, xMax - xMin, yMax - yMin};
}

// Scrolling and zooming both end here, so the clamp and the marker update apply to either. The
// position is relative to the camera.
void FWorld::SetWorldMapPosition(engine::Vector2 pos) {
    engine::GameObject* root = sWorldMapGO.Get();
    if (!root) return;
    if (sWorldMapParams) {
        const engine::Rect& bounds = sWorldMapParams->Bounds;
        pos.x = std::clamp(pos.x, bounds.x, bounds.XMax());
        pos.y = std::clamp(pos.y, bounds.y, bounds.YMax());
    }
    root->SetLocalPosition({pos.x, pos.y, cMapDepth});
    // Moving the root carries the arrow and the markers along, so those kept inside the view have
    // to be placed afresh.
    SyncMapMarkers();
}

// Moves the overlay by an amount in camera units. With countAsScroll the amount is also kept as
// the inertia that GlideWorldMap runs down; the glide itself and the centring in ShowMap pass
// false, so they don't feed it.
void FWorld::ScrollWorldMap(engine::Vector2 amt, bool countAsScroll) {
    engine::GameObject* root = sWorldMapGO.Get();
    if (!root) return;
    if (countAsScroll) mMapScrollVector = amt;
    const engine::Vector3 local = root->LocalPosition();
    SetWorldMapPosition({local.x + amt.x, local.y + amt.y});
}

void FWorld::GlideWorldMap(float dt) {
    engine::GameObject* root = sWorldMapGO.Get();
    if (!root || !root->ActiveSelf() || engine::Input::MouseButton(0)) return;
    // With dt = 0.1 the share lost is 0.2, so a vector of 1 becomes 0.8. The clamp makes a frame
    // of half a second or longer stop the glide instead of reversing it.
    mMapScrollVector -= mMapScrollVector * std::clamp(cInertiaDecay * dt, 0.0f, 1.0f);
    ScrollWorldMap(mMapScrollVector, false);
}

// Returns whether the scale changed, so a step stopped by a limit reports false.
bool FWorld::ZoomWorldMap(float delta) {
    engine::GameObject* root = sWorldMapGO.Get();
    if (!root || !sWorldMapParams) return false;
    // One axis is enough to read, as the overlay is scaled evenly.
    const float present = root->LocalScale().x;
    const float next = std::clamp(present + delta, sWorldMapParams->MinScale, sWorldMapParams->MaxScale);
    if (std::abs(next - present) <= cFitEpsilon) return false;
    root->SetLocalScale(engine::Vector3(next));
    SetWorldMapBounds();
    const engine::Vector3 local = root->LocalPosition();
    // Setting the same position again clamps it to the fresh bounds and updates the markers, which
    // the new scale has displaced.
    SetWorldMapPosition({local.x, local.y});
    return true;
}

// The test of the parameters comes first because the step size is read from them; without an
// overlay the zoom reports false.
bool FWorld::WorldMapZoomIn() {
    return sWorldMapParams && ZoomWorldMap(sWorldMapParams->ScaleInterval);
}

bool FWorld::WorldMapZoomOut() {
    return sWorldMapParams && ZoomWorldMap(-sWorldMapParams->ScaleInterval);
}

// Opens the overlay: centres it on the player, then rebuilds the markers from the present quests
// and locks. The overlay must have been built by BuildMap, otherwise the call does nothing.
void FWorld::ShowMap() {
    engine::GameObject* root = sWorldMapGO.Get();
    if (!root || !mProtoWorld) return;
    SetCoverAlpha(1.0f);
    // Keeps the glide left from the last time the map was open from carrying on.
    mMapScrollVector = {0.0f, 0.0f};
    root->SetActive(true);

    engine::GameObject* map = root->Find(mProtoWorld->Name());
    engine::GameObject* arrow = sMapArrow.Get();
    engine::Camera* camera = mCamera.Get();
    if (map && arrow && camera) {
        // A growth still running from an earlier opening would go on changing the scale that is
        // set anew below.
        engine::TweenEngine::KillTweensOf(arrow);
        // The player's position is relative to the current map, so the arrow must be its child.
        // This also takes the arrow off the root's own children, which the count of two further
        // down depends on.
        arrow->SetParent(map);
        const engine::Vector3 p = Player ? Player->Position() : engine::Vector3(0.0f);
        arrow->SetLocalPosition({(p.x + 0.5f) / cMapDivisor, (p.y + 0.5f) / cMapDivisor, p.z / cMapDivisor});
        // In camera space the arrow's position is its distance from the middle of the view. Seen
        // at (3, -2), the overlay scrolls by (-3, 2). Near the map's border the bounds stop it
        // short of the centre.
        const engine::Vector3 seen = camera->Go().InverseTransformPoint(arrow->Position());
        ScrollWorldMap({-seen.x, -seen.y}, false);
        arrow->SetLocalScale(engine::Vector3(0.0f));
        engine::TweenEngine::To(arrow, "LocalScale", engine::Vector3(1.0f), cArrowGrowSeconds)
            ->SetEase(engine::Ease::BackOut);
        const FPlayerStats* stats = FApp::PlayerStats.get();
        // For a character named Knight this gives "Prefabs/UI/Knight_Head".
        const std::string head =
            std::string(cMarkerSpriteFolder) + (stats ? stats->CurrentCharacter() : std::string()) + cHeadSuffix.data();
        if (engine::SpriteRenderer* sprite = FirstSprite(*arrow))
            if (engine::Ref<engine::Texture> picture = LoadPicture(head))
                sprite->SetSprite(engine::Sprite::Create(picture.Get()).Get());
    }

    engine::GameObject* markers = root->Find(cMapMarkersParentName);
    if (!markers) {
        markers = engine::GameObject::Create(std::string(cMapMarkersParentName), root).Get();
        markers->SetLocalPosition(engine::Vector3(0.0f));
    }
    // Set before any marker is placed, because PlaceMapmarker moves each finished marker under
    // this object.
    mMapMarkerParent = markers;
    // Markers are rebuilt at each opening. Detaching a child is what lowers the count, so the loop
    // ends no matter when Destroy takes effect.
    while (markers->ChildCount() > 0) {
        engine::GameObject* old = markers->Child(0);
        old->SetParent(nullptr);
        old->Destroy();
    }

    // A pack of one map shows only the rooms seen; a pack of several shows them all.
    if (root->ChildCount() == 2 && map) {
        for (std::size_t i = 0; i < mRooms.size(); ++i) {
            const FRoom* room = mRooms[i].Get();
            engine::GameObject* picture = map->Find("Room_" + std::to_string(i));
            if (room && picture) picture->SetActive(room->State() != FRoom::RoomStates::Unvisited);
        }
    }

    FPlayerStats* stats = FApp::PlayerStats.get();
    const FPlayerState* state = stats ? stats->CurrentPlayerState() : nullptr;
    const FProtoQuestManager* quests = FApp::ProtoQuestManager.get();
    // FindMapMarker is tested before it is called; without it, no quest markers are placed, though
    // the locks still are.
    if (state && quests && FindMapMarker) {
        for (const int dbid : state->CurrentQuests) {
            FProtoQuest* quest = quests->GetProtoQuestByDBID(dbid);
            if (!quest) continue;
            for (QuestReminder& reminder : quest->Reminders()) {
                // A reminder may name no place at all, or one that hasn't been revealed to the
                // player yet.
                if (reminder.MapMarker().empty() || !reminder.MapMarkerRevealed()) continue;
                if (const auto record = FindMapMarker(reminder.MapMarker()))
                    PlaceMapmarker(record->Name, record->Icon, record->Map, record->Position, true);
            }
        }
    }
    PlaceLockMarkers(PackMaps());
    // Runs after the last marker is placed, so the new ones that must stay on screen are pulled
    // into view at once.
    SyncMapMarkers();
    if (ui2d::FStage* stage = mRenderStage.Get()) stage->SetVisible(false);
}

// Marks the blockers that still stand. Records in the current room are checked against its live
// units, those elsewhere against the player's stats, so without stats just the current room can
// show locks.
void FWorld::PlaceLockMarkers(const std::vector<const FProtoWorld*>& maps) {
    const FPlayerStats* stats = FApp::PlayerStats.get();
    const FRoom* current = CurrentRoom();
    const bool overworld = mProtoWorld && mProtoWorld->MapPack() == cOverworldPack;
    for (const FProtoWorld* map : maps) {
        for (const auto& record : map->GetStartDatasWithTag(cBlockerTag)) {
            if (!record) continue;
            const bool here = map == mProtoWorld && current && record->Room == current->Name();
            const bool seen =
                stats && stats->HasVisitedRoom(FPlayerStats::GetRoomIdentifier(record->Room, map->Name()));
            // Locks in unvisited rooms stay hidden, except in the overworld pack.
            if (!here && !overworld && !seen) continue;
            const FProtoUnit* proto = record->GetProtoUnit();
            if (!proto || !proto->CheckSpawnRequirements()) continue;
            bool standing = false;
            if (here) {
                // The unit is matched to its record by name and must also be alive.
                for (const auto& unit : current->Units())
                    if (unit && unit->StartData() && unit->StartData()->Name == record->Name && unit->AliveAndWell())
                        standing = true;
            } else {
                standing = stats && stats->IsUnitAlive(*record, record->Room, map->Name());
            }
            if (!standing) continue;
            // The running number gives each lock its own object name, so one never takes over the
            // object of another. Passing false leaves it at its true place, even outside the view.
            PlaceMapmarker("Lock_" + std::to_string(mNextMarkerNumber++), std::string(cLockSprite), map->Name(),
                           record->Position, false);
        }
    }
}

// Puts a marker on the tile of a named map. It returns false for an invalid position, a missing
// overlay, a map not on the overlay or a missing picture, all checked before anything is created,
// so a refusal leaves no empty marker behind.
bool FWorld::PlaceMapmarker(const std::string& name, const std::string& sprite, const std::string& map,
                            math::FPoint2 position, bool shouldStayOnScreen) {
    engine::GameObject* root = sWorldMapGO.Get();
    if (position == math::FPoint2::invalid || !root) return false;
    engine::GameObject* mapGO = root->Find(map);
    if (!mapGO) return false;
    engine::Ref<engine::Texture> picture = LoadPicture(std::string(cMarkerSpriteFolder) + sprite);
    if (!picture) return false;
    const std::string objectName = std::string(cMarkerPrefix) + name;
    engine::GameObject* marker = mapGO->Find(objectName);
    if (!marker) marker = MakeMarkerObject(*mapGO, objectName);
    engine::SpriteRenderer* renderer = FirstSprite(*marker);
    if (!shouldStayOnScreen) {
        marker->SetTag(std::string(cDontUpdateTag));
        // A new marker drops from 520 to 510, below the arrow and the quest markers but still
        // above the room pictures at 500.
        if (renderer) renderer->SetSortingOrder(renderer->SortingOrder() - cBelowOthers);
    }
    if (renderer) renderer->SetSprite(engine::Sprite::Create(picture.Get()).Get());
    // The half aims at the middle of the tile: tile 12 with a divisor of 10 lands at 12.5 / 10 =
    // 1.25.
    marker->SetLocalPosition({(static_cast<float>(position.x) + 0.5f) / cMapDivisor,
                              (static_cast<float>(position.y) + 0.5f) / cMapDivisor, 0.0f});
    engine::GameObject* markers = mMapMarkerParent.Get();
    if (!markers) markers = root->Find(cMapMarkersParentName);
    // This comes last because the position above is in the map's coordinates and means the right
    // spot just while the marker is the map's child.
    if (markers) marker->SetParent(markers, true);
    return true;
}

// Pulls an object back inside the view and greys it when it had to move. White is set otherwise,
// so an object that comes back into view loses the grey.
void FWorld::ClampIntoView(engine::GameObject& go) const {
    const engine::Camera* camera = mCamera.Get();
    if (!camera) return;
    const engine::Vector3 was = go.Position();
    engine::Vector3 clamped = ui2d::FUtil::ClampToViewRect(*camera, was, cMarkerBox);
    clamped.z = 0.0f;
    go.SetPosition(clamped);
    const engine::Vector2 moved{clamped.x - was.x, clamped.y - was.y};
    const bool wasClamped = moved.x * moved.x + moved.y * moved.y >= cClampedDistanceSquared;
    ColorAllSprites(go, wasClamped ? cClampedGrey : engine::Color::White());
}

// Starts again from the true positions at each call, so a place clamped earlier is never the
// starting point of the next clamp.
void FWorld::SyncMapMarkers() {
    engine::GameObject* arrow = sMapArrow.Get();
    if (!mCamera || !arrow) return;
    const engine::Vector3 p = Player ? Player->Position() : engine::Vector3(0.0f);
    arrow->SetLocalPosition(p / cMapDivisor);
    ClampIntoView(*arrow);
    engine::GameObject* markers = mMapMarkerParent.Get();
    if (!markers) return;
    for (int i = markers->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject* marker = markers->Child(i);
        // Locks stay where they are, and a marker without a child has nothing to move.
        if (!marker || marker->Tag() == cDontUpdateTag || marker->ChildCount() == 0) continue;
        engine::GameObject* shown = marker->Child(0);
        // The child carries the sprite and is the part that gets clamped, while the marker itself
        // keeps the true place. Without this reset a child once pushed to the edge would stay
        // there after its place had scrolled back into view.
        shown->SetLocalPosition(engine::Vector3(0.0f));
        ClampIntoView(*shown);
    }
}

void FWorld::ColorAllSprites(engine::GameObject& go, engine::Color color) {
    for (engine::SpriteRenderer* sprite : go.GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->SetColor(color);
}

void FWorld::HideMap() {
    engine::GameObject* root = sWorldMapGO.Get();
    // A map that is already hidden is left alone, so the dimming and the stage aren't changed by a
    // needless call.
    if (!root || !root->ActiveSelf()) return;
    root->SetActive(false);
    DimWorld(false);
    if (ui2d::FStage* stage = mRenderStage.Get()) stage->SetVisible(true);
}

}  // namespace game
