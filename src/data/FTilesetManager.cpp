/*
 * Turns a tile set's JSON text into tiles keyed by number. AddTileset checks the whole outline
 * first, then joins each entry of "tiles" with the entry of the same key in "tileproperties" and
 * passes image and flags to the tile. A number that occurs only under "tileproperties" gets no
 * tile.
 */
#include "data/FTilesetManager.h"

#include <nlohmann/json.hpp>

#include "core/FLog.h"
#include "core/FParse.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// No value means the entry is not an object; an empty object still gives properties, with both
// flags false.
std::optional<TmxTileProperties> ReadProperties(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    TmxTileProperties properties;
    // A flag counts only as a JSON boolean: a missing key, the string "true" or the number 1 all
    // read as false.
    const auto flag = [&entry](const char* key) {
        const auto found = entry.find(key);
        return found != entry.end() && found->is_boolean() && found->get<bool>();
    };
    properties.Passable = flag("Passable");
    properties.Hole = flag("Hole");
    if (const auto type = entry.find("TileType"); type != entry.end() && type->is_string()) {
        properties.TileType = type->get<std::string>();
    }
    return properties;
}

}  // namespace

bool FTilesetManager::AddTileset(std::string_view name) {
    if (mTilesets.count(std::string(name)) != 0) return false;
    const std::string path = "Data/Tilesets/" + std::string(name);
    const engine::Ref<engine::TextAsset> asset =
        engine::Resources::Load<engine::TextAsset>(path, engine::ResourceKind::Text);
    if (!asset) {
        core::FLog::Error("The tile set '" + path + "' is missing.");
        return false;
    }
    // With exceptions turned off, text that does not parse yields a discarded value, which is not
    // an object and so fails the check below.
    const Json root = Json::parse(asset->Text(), nullptr, false);
    const auto tiles = root.is_object() ? root.find("tiles") : root.end();
    const auto properties = root.is_object() ? root.find("tileproperties") : root.end();
    if (!root.is_object() || tiles == root.end() || !tiles->is_object() || properties == root.end() ||
        !properties->is_object()) {
        core::FLog::Error("The tile set '" + path + "' is not a tile set with tiles and their properties.");
        return false;
    }
    // The entry is made only after the checks, because indexing registers the name and a later
    // call would then return false at once.
    Tileset& tileset = mTilesets[std::string(name)];
    for (const auto& [key, entry] : tiles->items()) {
        int id = 0;
        // The key "12" becomes tile 12; a key that is not a number costs only that tile, and the
        // rest still load.
        if (!core::FParse::TryParseInt(key, id)) {
            core::FLog::Error("The tile set '" + path + "' has a tile '" + key + "' that is not numbered.");
            continue;
        }
        const auto tileProperties = properties->find(key);
        const auto image = entry.is_object() ? entry.find("image") : entry.end();
        FProtoTile& tile = tileset[id];
        // A tile without a usable image gets an empty string, and one without properties gets no
        // value rather than false flags.
        tile.Load(image != entry.end() && image->is_string() ? image->get<std::string>() : std::string(),
                  tileProperties != properties->end() ? ReadProperties(*tileProperties) : std::nullopt);
    }
    return true;
}

const FTilesetManager::Tileset* FTilesetManager::GetTileset(std::string_view name) {
    if (name.empty()) return nullptr;
    const auto found = mTilesets.find(std::string(name));
    return found != mTilesets.end() ? &found->second : nullptr;
}

}  // namespace game
