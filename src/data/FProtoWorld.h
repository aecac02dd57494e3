#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FXmlElement.h"
#include "core/FXmlElementExtensions.h"
#include "data/FProtoRoom.h"
#include "data/TmxMap.h"

namespace game {

/// One playable map as the game data describe it: its settings from "Data/Worlds", and, once initialised, its
/// tiles and rooms with everything placed in them, read from the map file. Nothing changes after `Init` but the
/// start data's run-time fields.
class FProtoWorld {
public:
    /// The tile size in pixels, whatever the map file says.
    static constexpr int cTileWidth = 32;
    static constexpr int cTileHeight = 32;

    /// Keeps the "World" element's settings and the element itself for `Init`. Always true.
    bool LoadXml(const core::FXmlElement& root, int id);
    /// Reads the map and tile set named by the element and builds the rooms; true at once when done before.
    /// False when the map cannot be read, which leaves the world uninitialised for a later try.
    bool Init();

    /// Units, then doors, of each room in turn whose prototype bears the tag.
    std::vector<std::shared_ptr<FProtoUnitStartData>> GetStartDatasWithTag(std::string_view tag) const;

    /// The start data of a map object of the "Units" layer; none for an object without properties or "Proto",
    /// or with a "Proto" that is no unit prototype (with an error line).
    std::shared_ptr<FProtoUnitStartData> GetUnitStartData(const TmxObject& unitInfo) const;

    /// The custom property of an entrance's or room's map object as a flag, whole number, float or text; the
    /// default when missing. A value that cannot be converted gives the default and one error line naming the
    /// world and the object.
    template <class T>
    auto GetObjectProperty(const std::optional<TmxProperties>& properties, std::string_view propName,
                           std::string_view objectName) const {
        return PropertyReader(properties, objectName).GetObjectProperty<T>(propName);
    }

    /// The world's pack, whose worlds are initialised and compared together: "MapPack" of the load data, else
    /// the world's name.
    const std::string& MapPack() const;

    bool Initialized() const { return mInitialized; }
    /// Why the last `Init` failed, naming the file: empty when it did not.
    const std::string& LoadProblem() const { return mLoadProblem; }
    const std::string& Name() const { return mName; }
    int ID() const { return mID; }
    math::FPoint2 Start() const { return mStart; }
    int Height() const { return mHeight; }
    int Width() const { return mWidth; }
    const std::string& ThemeMusic() const { return mThemeMusic; }
    bool Hollowmere() const { return mHollowmere; }
    const std::string& Tileset() const { return mTileset; }
    const std::string& TintColor() const { return mTintColor; }
    bool SaveUnitStates() const { return mSaveUnitStates; }
    bool NoSave() const { return mNoSave; }
    const std::string& SpecialMapType() const { return mSpecialMapType; }
    const std::string& StartRoom() const { return mStartRoom; }
    std::vector<FProtoRoom>& ProtoRooms() { return mProtoRooms; }
    const std::vector<FProtoRoom>& ProtoRooms() const { return mProtoRooms; }
    /// The whole "Tiles" layer, row 0 at the bottom.
    const TileLayer& TileMap() const { return mTileMap; }
    /// Entrances and points that lie in no room.
    const std::vector<FEntryData>& EntryDatas() const { return mEntryDatas; }
    const std::vector<FPointData>& PointDatas() const { return mPointDatas; }

    /// Free settings of the world, read by the world map, cinematics and special modes.
    core::FOrderedDict<std::string, std::string> LoadData;
    /// Every tile layer but "Tiles", in map order.
    std::vector<TileLayer> CosmeticTileLayers;

private:
    FProtoUnitStartData PropertyReader(const std::optional<TmxProperties>& properties,
                                       std::string_view objectName) const;
    bool ReadMap(const std::string& mapName);
    TileLayer ReadTileLayer(const TmxLayer& layer, std::string_view mapPath) const;
    math::FPoint2 TileOf(const TmxObject& object) const;
    void LoadObjects(const TmxLayer& layer);
    void LoadDoor(const TmxObject& object);
    void LoadRooms(const TmxLayer& layer);
    AnimFacing ReadFacing(const std::optional<TmxProperties>& properties, std::string_view objectName,
                          AnimFacing missing) const;
    void FillRoom(FProtoRoom& room);

    bool mInitialized = false;
    std::string mLoadProblem;
    std::string mName;
    int mID = 0;
    math::FPoint2 mStart = math::FPoint2::invalid;
    int mHeight = 0;
    int mWidth = 0;
    std::string mThemeMusic;
    bool mHollowmere = false;
    std::string mTileset;
    std::string mTintColor;
    bool mSaveUnitStates = true;
    bool mNoSave = false;
    std::string mSpecialMapType;
    TileLayer mTileMap;
    std::vector<std::shared_ptr<FProtoUnitStartData>> mProtoUnitStartDatas;
    std::vector<std::shared_ptr<FProtoDoorStartData>> mProtoDoorStartDatas;
    std::vector<FEntryData> mEntryDatas;
    std::vector<FPointData> mPointDatas;
    std::vector<FProtoRoom> mProtoRooms;
    core::FXmlElement mRootXML;
    std::string mStartRoom;
};

}  // namespace game
