/*
 * Builds a playable world in two stages. LoadXml keeps the settings and the XML element; Init
 * later reads the map files that element names, collects tiles, units, doors, entrances and points
 * in world-wide lists, and then deals them out to the rooms. The map's width and height are set
 * before any layer is converted, because tile rows, object positions and room bounds are all
 * worked out from them. Map files count rows from the top, while everything stored here counts
 * them from the bottom. Units and doors are placed only when FApp::ProtoUnitManager exists.
 */
#include "data/FProtoWorld.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/FApp.h"
#include "core/FLog.h"
#include "core/FParse.h"
#include "data/FProtoUnit.h"
#include "data/FProtoUnitManager.h"
#include "data/FTilesetManager.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game {

namespace {

using Ext = core::FXmlElementExtensions;

/// Rooms narrower or lower than two tiles are editor leftovers.
constexpr int cMinRoomPixels = 64;
/// "PatrolPoint0" to "PatrolPoint9".
constexpr int cPatrolPointCount = 10;

// Empty when the child has no Name; the callers then skip the child.
std::string ChildName(const core::FXmlElement& child) {
    return Ext::GetAttrib(child, "Name", "");
}

// Changes only the letters a to z and leaves other bytes as they are, so the result does not
// depend on a locale.
std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Matches upper-case names exactly, so callers convert the text first. An unknown name gives no
// value, which keeps it apart from a valid "NONE".
std::optional<AnimFacing> ParseFacing(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, AnimFacing>, 5> cFacings = {{
        {"NONE", AnimFacing::NONE},
        {"LEFT", AnimFacing::LEFT},
        {"UP", AnimFacing::UP},
        {"RIGHT", AnimFacing::RIGHT},
        {"DOWN", AnimFacing::DOWN},
    }};
    for (const auto& [text, facing] : cFacings) {
        if (text == name) return facing;
    }
    return std::nullopt;
}

// Units and doors are held by shared pointer, entrances and points by value; the two overloads let
// TakeInto handle both kinds alike.
template <class T>
const math::FPoint2& PositionOf(const std::shared_ptr<T>& data) {
    return data->Position;
}
template <class T>
const math::FPoint2& PositionOf(const T& data) {
    return data.Position;
}

/// Hands every item of `from` that lies in the room to `to`, in order, and takes it out of `from`.
template <class Item, class Claim>
void TakeInto(std::vector<Item>& from, std::vector<Item>& to, const engine::Rect& bounds, Claim claim) {
    // Items outside the room are gathered here and put back at the end, so the rooms that follow
    // can still claim them. Where rooms overlap, the first one filled gets the item.
    std::vector<Item> rest;
    for (Item& item : from) {
        const math::FPoint2& p = PositionOf(item);
        // The upper bounds are exclusive: a room with x 0 and width 10 takes columns 0 to 9, and
        // an item at column 10 falls to the neighbour that starts there.
        if (p.IsValid() && p.x >= bounds.x && p.x < bounds.XMax() && p.y >= bounds.y && p.y < bounds.YMax()) {
            // Has to come before the move, which would leave a shared pointer null for the claim
            // to write through.
            claim(item);
            to.push_back(std::move(item));
        } else {
            rest.push_back(std::move(item));
        }
    }
    from = std::move(rest);
}

/// Columns xMin to xMax - 1 of rows yMin to yMax - 1; cells the layer lacks are empty.
TileLayer Slice(const TileLayer& layer, int xMin, int xMax, int yMin, int yMax) {
    TileLayer slice;
    for (int y = yMin; y < yMax; ++y) {
        // The row is added before the layer is checked, so the slice has its full size even where
        // the layer ends early. With xMin 2 and xMax 5 it has three cells, and source column 2
        // lands in cell 0. The casts need bounds that are not negative.
        std::vector<int>& row = slice.emplace_back(static_cast<std::size_t>(xMax - xMin), -1);
        if (static_cast<std::size_t>(y) >= layer.size()) continue;
        const std::vector<int>& source = layer[static_cast<std::size_t>(y)];
        for (int x = xMin; x < xMax && static_cast<std::size_t>(x) < source.size(); ++x) {
            row[static_cast<std::size_t>(x - xMin)] = source[static_cast<std::size_t>(x)];
        }
    }
    return slice;
}

}  // namespace

// Reads no map file, so the rooms, tiles and size stay unset until Init has run.
bool FProtoWorld::LoadXml(const core::FXmlElement& root, int id) {
    mID = id;
    mName = Ext::GetAttrib(root, "Name", "");
    mHollowmere = Ext::GetAttrib(root, "Hollowmere", false);
    mTintColor = Ext::GetAttrib(root, "TintColor", "");
    mSaveUnitStates = Ext::GetAttrib(root, "SaveUnitStates", true);
    mNoSave = Ext::GetAttrib(root, "NoSave", false);
    for (const core::FXmlElement& child : Ext::Elements(root)) {
        if (child.Name() == "ThemeMusic") {
            // A child without a name changes nothing, and of several named ones the last wins.
            if (std::string name = ChildName(child); !name.empty()) mThemeMusic = std::move(name);
        } else if (child.Name() == "SpecialMapType") {
            if (std::string name = ChildName(child); !name.empty()) mSpecialMapType = std::move(name);
        } else if (child.Name() == "LoadData") {
            for (const pugi::xml_attribute& attribute : child.Node().attributes()) {
                const std::string key = attribute.name();
                const std::string value = attribute.value();
                if (!key.empty() && !value.empty()) LoadData[key] = value;
            }
        }
    }
    mStart = math::FPoint2::invalid;
    // Init takes the MapFile and TileSet children from this element.
    mRootXML = root;
    return true;
}

// The reference points into LoadData or at mName, so it should not be kept across a change to
// either.
const std::string& FProtoWorld::MapPack() const {
    const auto found = LoadData.find("MapPack");
    return found != LoadData.end() ? found->second : mName;
}

bool FProtoWorld::Init() {
    // A second run would be wrong as well as slow: the rooms have already taken their items out of
    // the world-wide lists.
    if (mInitialized) return true;
    mLoadProblem.clear();
    // A try that failed on a later map file leaves what the earlier ones gave; this try reads them all again.
    mStart = math::FPoint2::invalid;
    mStartRoom.clear();
    mTileMap.clear();
    CosmeticTileLayers.clear();
    mProtoUnitStartDatas.clear();
    mProtoDoorStartDatas.clear();
    mEntryDatas.clear();
    mPointDatas.clear();
    mProtoRooms.clear();
    for (const core::FXmlElement& child : Ext::Elements(mRootXML)) {
        const std::string name = ChildName(child);
        if (name.empty()) continue;
        if (child.Name() == "MapFile") {
            // With several map files the objects, rooms and cosmetic layers add up, while the size
            // and the "Tiles" layer are those of the last file read.
            if (!ReadMap(name)) return false;
        } else if (child.Name() == "TileSet") {
            mTileset = name;
            FTilesetManager::AddTileset(name);
        }
    }
    if (mStart.IsInvalid()) core::FLog::KilnLog("No Start point defined for map: " + mName + "!");
    // Without the prototype catalogue no unit is placed (see LoadDoor), so none is missed.
    if (mProtoUnitStartDatas.empty() && FApp::ProtoUnitManager) {
        core::FLog::KilnLog("No Units defined for map: " + mName + ". It's gonna be pretty lonely in there.");
    }
    // Gives the loop below at least one room to fill. The bounds are in tiles, so a map 40 wide
    // and 30 high gets one room from 0, 0 with that size.
    if (mProtoRooms.empty()) {
        core::FLog::KilnLog("No Rooms defined for map: " + mName + ". Will default to basic camera follow.");
        mProtoRooms.emplace_back("Room_0", engine::Rect{0, 0, static_cast<float>(mWidth), static_cast<float>(mHeight)});
    }
    // Before the first map is read the tiles are still unsized.
    if (mTileMap.size() != static_cast<std::size_t>(mHeight)) {
        mTileMap.assign(static_cast<std::size_t>(mHeight), std::vector<int>(static_cast<std::size_t>(mWidth), -1));
    }
    // Runs only after all map files are read, since a room can take just what is already in the
    // lists. The order of the rooms decides who gets an item in an overlap.
    for (FProtoRoom& room : mProtoRooms) FillRoom(room);
    // Units and doors that lie in no room are dropped here; entrances and points in no room stay
    // available through the world's own lists.
    mProtoUnitStartDatas.clear();
    mProtoDoorStartDatas.clear();
    // Set last, so that an early return above leaves the world open to another try.
    mInitialized = true;
    return true;
}

// Adds one map file to the world. On failure mLoadProblem holds the reason for LoadProblem to
// return, and Init stops.
bool FProtoWorld::ReadMap(const std::string& mapName) {
    const std::string path = "Data/Maps/" + mapName;
    const engine::Ref<engine::TextAsset> asset =
        engine::Resources::Load<engine::TextAsset>(path, engine::ResourceKind::Text);
    if (!asset) {
        mLoadProblem = "The map '" + path + ".json' of world '" + mName + "' is missing.";
        core::FLog::Error(mLoadProblem);
        return false;
    }
    if (asset->Text().empty()) {
        mLoadProblem = "The map '" + path + ".json' of world '" + mName + "' is empty.";
        core::FLog::Error(mLoadProblem);
        return false;
    }
    std::optional<TmxMap> map = TmxMap::Parse(asset->Text(), path + ".json", &mLoadProblem);
    if (!map) return false;
    // The size must be known before the layer loop: ReadTileLayer, TileOf and LoadRooms all use
    // it.
    mHeight = map->height;
    mWidth = map->width;
    // Every layer is as large as the map; cells a layer does not give stay empty.
    mTileMap.assign(static_cast<std::size_t>(mHeight), std::vector<int>(static_cast<std::size_t>(mWidth), -1));
    bool hasTiles = false;
    // The three special names are tested before the type, so a tile layer counts as cosmetic only
    // when it bears none of them. Layers that match nothing are passed over.
    for (const TmxLayer& layer : map->layers) {
        if (layer.name == "Tiles") {
            mTileMap = ReadTileLayer(layer, path);
            hasTiles = true;
        } else if (layer.name == "Units") {
            LoadObjects(layer);
        } else if (layer.name == "Rooms") {
            LoadRooms(layer);
        } else if (layer.type == "tilelayer") {
            CosmeticTileLayers.push_back(ReadTileLayer(layer, path));
        }
    }
    // Only reported: the tiles stay at the empty value -1 and the map still loads.
    if (!hasTiles && !mProtoRooms.empty()) {
        core::FLog::Error("The map '" + path + "' has rooms but no \"Tiles\" layer; its rooms have no tiles.");
    }
    return true;
}

// Turns the layer's flat cell list into rows with row 0 at the bottom. A list that is too short is
// reported once, and the cells it lacks stay -1.
TileLayer FProtoWorld::ReadTileLayer(const TmxLayer& layer, std::string_view mapPath) const {
    const auto width = static_cast<std::size_t>(mWidth);
    const auto height = static_cast<std::size_t>(mHeight);
    if (layer.data.size() < width * height) {
        core::FLog::Error("The layer '" + layer.name + "' of the map '" + std::string(mapPath) + "' has " +
                          std::to_string(layer.data.size()) + " cells instead of " + std::to_string(width * height) +
                          "; the missing ones are empty.");
    }
    TileLayer tiles(height, std::vector<int>(width, -1));
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            // Flips the rows. In a layer 4 wide and 3 high, the cell at x 1, y 0 comes from index
            // (3 - 1 - 0) * 4 + 1 = 9, in the last row of the file.
            const std::size_t cell = (height - 1 - y) * width + x;
            // The file's 0 for an empty cell becomes -1, and its tile number 1 becomes 0.
            if (cell < layer.data.size()) tiles[y][x] = layer.data[cell] - 1;
        }
    }
    return tiles;
}

// Converts pixels from the top left into tiles from the bottom left. On a map 10 tiles high, an
// object at x 96, y 64 lies in column 3 and row 10 - 1 - 2 = 7.
math::FPoint2 FProtoWorld::TileOf(const TmxObject& object) const {
    return {object.x / cTileWidth, mHeight - 1 - object.y / cTileHeight};
}

// Wraps map properties in a temporary start data record, so that rooms and entrances use the same
// value conversion as units. Name and World are filled in for its error lines. Keys and values are
// parallel lists, with a key and its value at the same index; both stay unset when the object has
// no properties.
FProtoUnitStartData FProtoWorld::PropertyReader(const std::optional<TmxProperties>& properties,
                                                std::string_view objectName) const {
    FProtoUnitStartData reader;
    reader.Name = objectName;
    reader.World = mName;
    if (properties) {
        auto& keys = reader.PropertyKeys.emplace();
        auto& values = reader.PropertyValues.emplace();
        for (const auto& [key, value] : *properties) {
            keys.push_back(key);
            values.push_back(value);
        }
    }
    return reader;
}

// An absent or empty Facing gives the caller's default silently, while an unknown word gives it
// with an error line. Case does not matter: "Left" is read as LEFT.
AnimFacing FProtoWorld::ReadFacing(const std::optional<TmxProperties>& properties, std::string_view objectName,
                                   AnimFacing missing) const {
    const std::optional<std::string> text = GetObjectProperty<std::string>(properties, "Facing", objectName);
    if (!text || text->empty()) return missing;
    if (const std::optional<AnimFacing> facing = ParseFacing(UpperCase(*text))) return *facing;
    core::FLog::Error("The object '" + std::string(objectName) + "' of world '" + mName + "' faces '" + *text +
                      "', which is no facing; it faces " + (missing == AnimFacing::LEFT ? "LEFT" : "NONE") + ".");
    return missing;
}

void FProtoWorld::LoadObjects(const TmxLayer& layer) {
    for (const TmxObject& object : layer.objects) {
        // The type decides what an object becomes; one without a type, or with a type not listed
        // below, is ignored.
        if (object.type.empty()) continue;
        const math::FPoint2 tile = TileOf(object);
        if (object.type == "Start") {
            // With several Start objects the last one counts.
            mStart = tile;
        } else if (object.type == "Entry") {
            if (object.name.empty()) continue;
            FEntryData& entry = mEntryDatas.emplace_back();
            entry.Name = object.name;
            entry.Position = tile;
            entry.LeadsTo = GetObjectProperty<std::string>(object.properties, "LeadsTo", object.name).value_or("");
            const int chapter = GetObjectProperty<int>(object.properties, "ShowChapterTitle", object.name);
            // A missing property reads as 0, so both a missing title and an explicit 0 are stored
            // as -1, meaning none.
            entry.ShowChapterTitle = chapter == 0 ? -1 : chapter;
        } else if (object.type == "Point") {
            if (object.name.empty()) continue;
            mPointDatas.push_back(FPointData{object.name, tile});
        } else if (object.type == "Unit") {
            std::shared_ptr<FProtoUnitStartData> data = GetUnitStartData(object);
            if (!data) continue;
            // Makes up a name from the prototype and the number of units placed so far, named ones
            // included: an unnamed "Slime" after four units becomes "Slime4". ProtoUnit can be
            // dereferenced because GetUnitStartData returns no record without it.
            if (data->Name.empty()) data->Name = *data->ProtoUnit + std::to_string(mProtoUnitStartDatas.size());
            mProtoUnitStartDatas.push_back(std::move(data));
        } else if (object.type == "Door") {
            LoadDoor(object);
        }
    }
}

void FProtoWorld::LoadDoor(const TmxObject& object) {
    // Without the prototype catalogue (the room baker reads a map for its rooms and tiles alone) no door can be
    // told good or bad, and none is placed, as no unit is.
    if (!FApp::ProtoUnitManager) return;
    // Goes through the unit reader, so a door needs a valid "Proto" just as a unit does.
    const std::shared_ptr<FProtoUnitStartData> data = GetUnitStartData(object);
    if (!data) {
        core::FLog::KilnWarning("Invalid door in " + mName + "!!");
        return;
    }
    // Only the fields copied here pass from the unit record to the door; patrol points, loot
    // override, collectible and price do not.
    auto door = std::make_shared<FProtoDoorStartData>();
    door->Name = data->Name;
    door->Position = data->Position;
    door->ProtoUnit = data->ProtoUnit;
    door->PropertyKeys = data->PropertyKeys;
    door->PropertyValues = data->PropertyValues;
    // Read anew because a door without a facing looks LEFT, whereas the unit reader gives NONE.
    door->Facing = ReadFacing(object.properties, object.name, AnimFacing::LEFT);
    door->Locked = GetObjectProperty<bool>(object.properties, "Locked", object.name);
    door->UnlockPersists = GetObjectProperty<bool>(object.properties, "UnlockPersists", object.name);
    mProtoDoorStartDatas.push_back(std::move(door));
}

std::shared_ptr<FProtoUnitStartData> FProtoWorld::GetUnitStartData(const TmxObject& unitInfo) const {
    if (!FApp::ProtoUnitManager || !unitInfo.properties) return nullptr;
    const auto property = [this, &unitInfo](std::string_view name) {
        return GetObjectProperty<std::string>(unitInfo.properties, name, unitInfo.name);
    };
    auto data = std::make_shared<FProtoUnitStartData>(PropertyReader(unitInfo.properties, unitInfo.name));
    // PropertyReader sets World only for its error lines; the finished record starts with it
    // empty.
    data->World.clear();
    const std::optional<std::string> proto = property("Proto");
    if (!proto || proto->empty()) return nullptr;
    if (!FApp::ProtoUnitManager->GetProtoUnit(*proto)) {
        core::FLog::Error(mName + "::LoadObjects: '" + *proto + "' is not a valid ProtoUnit.");
        return nullptr;
    }
    data->ProtoUnit = proto;
    data->Position = TileOf(unitInfo);
    data->Name = unitInfo.name;
    data->LootTableOverride = property("LootTableOverride").value_or("");
    data->Facing = ReadFacing(unitInfo.properties, unitInfo.name, AnimFacing::NONE);
    for (int index = 0; index < cPatrolPointCount; ++index) {
        std::optional<std::string> point = property("PatrolPoint" + std::to_string(index));
        // The numbering must have no gaps: with points 0, 1 and 3 the list ends after two.
        if (!point || point->empty()) break;
        data->PatrolPoints.push_back(std::move(*point));
    }
    // The unnumbered "PatrolPoint" counts only when the numbered form gave nothing.
    if (data->PatrolPoints.empty()) {
        if (std::optional<std::string> point = property("PatrolPoint"); point && !point->empty()) {
            data->PatrolPoints.push_back(std::move(*point));
        }
    }
    data->ProtoCollectible = property("Collectible").value_or("");
    // Only a positive whole number sets a price: "25" gives 25, "0" or "-5" leaves the field as it
    // was without a message, and text that is no number is reported.
    if (const std::optional<std::string> price = property("PurchasePrice"); price && !price->empty()) {
        int value = 0;
        if (!core::FParse::TryParseInt(*price, value)) {
            core::FLog::Error("The unit '" + unitInfo.name + "' of world '" + mName + "' has the price '" + *price +
                              "', which is no whole number; it is not for sale.");
        } else if (value > 0) {
            data->PurchasePrice = value;
        }
    }
    return data;
}

void FProtoWorld::LoadRooms(const TmxLayer& layer) {
    int accepted = 0;
    for (const TmxObject& object : layer.objects) {
        if (object.width < cMinRoomPixels || object.height < cMinRoomPixels) continue;
        const int column = object.x / cTileWidth;
        const int row = object.y / cTileHeight;
        // Clamping cuts a room that reaches past the map down to the part inside, which also keeps
        // the tile indexes used by Slice from being negative.
        const int xMin = std::clamp(column, 0, mWidth);
        const int xMax = std::clamp(column + object.width / cTileWidth, 0, mWidth);
        // The object's row counts from the top, so its lower edge is found by subtracting its
        // height as well. On a map 20 tiles high, an object at y 64 and 160 pixels high has row 2
        // and 5 tiles: yMin is 13 and yMax 18, covering rows 13 to 17.
        const int yMin = std::clamp(mHeight - row - object.height / cTileHeight, 0, mHeight);
        const int yMax = std::clamp(mHeight - row, 0, mHeight);
        // The number rises only for accepted objects, so skipped ones leave no gap in the names of
        // a layer.
        const std::string name = "Room_" + std::to_string(accepted++);
        // The reference holds only until the next emplace_back, so it is used within this pass
        // alone.
        FProtoRoom& room = mProtoRooms.emplace_back(
            name, engine::Rect{static_cast<float>(xMin), static_cast<float>(yMin), static_cast<float>(xMax - xMin),
                               static_cast<float>(yMax - yMin)});
        if (object.properties) {
            room.mEnemyEncounterRoom = GetObjectProperty<bool>(object.properties, "EnemyEncounterRoom", name);
            room.mEnemyEncounterDoorOverride =
                GetObjectProperty<std::string>(object.properties, "EnemyEncounterDoorOverride", name).value_or("");
            room.mAreaName = GetObjectProperty<std::string>(object.properties, "AreaName", name);
        }
    }
}

// Copies the room's part of the tile layers and moves the objects inside its bounds out of the
// world's lists.
void FProtoWorld::FillRoom(FProtoRoom& room) {
    const engine::Rect& bounds = room.mBounds;
    // The bounds are floats but hold whole tile numbers, so these casts lose nothing.
    const int xMin = static_cast<int>(bounds.x);
    const int xMax = static_cast<int>(bounds.XMax());
    const int yMin = static_cast<int>(bounds.y);
    const int yMax = static_cast<int>(bounds.YMax());
    room.mTileMap = Slice(mTileMap, xMin, xMax, yMin, yMax);
    for (const TileLayer& layer : CosmeticTileLayers)
        room.CosmeticTileLayers.push_back(Slice(layer, xMin, xMax, yMin, yMax));
    // Writes the room's name into the unit or door record; entrances and points are moved without
    // such a mark.
    const auto claim = [&room](auto& data) { data->Room = room.mName; };
    TakeInto(mProtoUnitStartDatas, room.mProtoUnitStartDatas, bounds, claim);
    TakeInto(mProtoDoorStartDatas, room.mProtoDoorStartDatas, bounds, claim);
    TakeInto(mEntryDatas, room.mEntryDatas, bounds, [](const FEntryData&) {});
    TakeInto(mPointDatas, room.mPointDatas, bounds, [](const FPointData&) {});
    // Uses the same exclusive upper bounds as TakeInto, but the start is not taken away: where
    // rooms overlap, the last one filled becomes the start room.
    if (mStart.IsValid() && mStart.x >= xMin && mStart.x < xMax && mStart.y >= yMin && mStart.y < yMax) {
        mStartRoom = room.mName;
    }
}

// Looks only in the rooms, so the result is empty before Init. The pointers are shared with the
// rooms, and a change made through one is seen there too.
std::vector<std::shared_ptr<FProtoUnitStartData>> FProtoWorld::GetStartDatasWithTag(std::string_view tag) const {
    std::vector<std::shared_ptr<FProtoUnitStartData>> tagged;
    const auto add = [&tagged, tag](const auto& list) {
        for (const auto& data : list) {
            const FProtoUnit* unit = data->GetProtoUnit();
            // A record whose prototype is not found is skipped.
            if (unit && unit->IsTag(tag)) tagged.push_back(data);
        }
    };
    for (const FProtoRoom& room : mProtoRooms) {
        add(room.mProtoUnitStartDatas);
        add(room.mProtoDoorStartDatas);
    }
    return tagged;
}

}  // namespace game
