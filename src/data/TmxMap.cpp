#include "data/TmxMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/FLog.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

/// Far beyond the largest map; a larger size is a broken file, whose layers would not fit in memory.
constexpr std::int64_t cMaxCells = std::int64_t{1} << 24;

std::string TextMember(const Json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// A whole number of the JSON, truncated when written with a fraction and held within the int range; 0 for
/// anything else.
int ToInt(const Json& value) {
    constexpr double cLowest = std::numeric_limits<int>::lowest();
    constexpr double cHighest = std::numeric_limits<int>::max();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        return std::isnan(number) ? 0 : static_cast<int>(std::clamp(number, cLowest, cHighest));
    }
    if (value.is_number_unsigned()) {
        return static_cast<int>(std::min<std::uint64_t>(value.get<std::uint64_t>(), std::numeric_limits<int>::max()));
    }
    if (value.is_number_integer()) {
        return static_cast<int>(std::clamp<std::int64_t>(value.get<std::int64_t>(), std::numeric_limits<int>::lowest(),
                                                         std::numeric_limits<int>::max()));
    }
    return 0;
}

int IntMember(const Json& record, const char* key) {
    const auto found = record.find(key);
    return found == record.end() ? 0 : ToInt(*found);
}

FProtoUnitStartData::PropertyValue ToPropertyValue(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    return std::monostate{};
}

TmxObject ReadObject(const Json& record, std::string_view mapName) {
    TmxObject object;
    object.name = TextMember(record, "name");
    object.type = TextMember(record, "type");
    object.x = IntMember(record, "x");
    object.y = IntMember(record, "y");
    object.width = IntMember(record, "width");
    object.height = IntMember(record, "height");
    if (const auto found = record.find("properties"); found != record.end() && found->is_object()) {
        TmxProperties& properties = object.properties.emplace();
        for (const auto& [key, value] : found->items()) properties.emplace_back(key, ToPropertyValue(value));
    } else if (found != record.end()) {
        // The editor's newer form lists properties as records; the maps are kept in the older form.
        core::FLog::Error("The object '" + object.name + "' of the map '" + std::string(mapName) +
                          "' has its properties in another form than names with values; they are not read.");
    }
    return object;
}

TmxLayer ReadLayer(const Json& record, std::string_view mapName) {
    TmxLayer layer;
    layer.name = TextMember(record, "name");
    layer.type = TextMember(record, "type");
    if (const auto data = record.find("data"); data != record.end() && data->is_array()) {
        // Cells are stored less one; the lowest int would have no such value.
        for (const Json& cell : *data)
            layer.data.push_back(std::max(ToInt(cell), std::numeric_limits<int>::lowest() + 1));
    }
    if (const auto objects = record.find("objects"); objects != record.end() && objects->is_array()) {
        for (const Json& object : *objects) {
            if (object.is_object()) layer.objects.push_back(ReadObject(object, mapName));
        }
    }
    return layer;
}

}  // namespace

std::optional<TmxMap> TmxMap::Parse(std::string_view text, std::string_view mapName, std::string* problem) {
    const auto fail = [problem](const std::string& line) {
        core::FLog::Error(line);
        if (problem) *problem = line;
        return std::nullopt;
    };
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& error) {
        // The parser's own words say where the file breaks off.
        return fail("The map '" + std::string(mapName) + "' cannot be read: " + error.what());
    }
    if (!root.is_object()) {
        return fail("The map '" + std::string(mapName) + "' is not a map in JSON form.");
    }
    TmxMap map;
    map.width = std::max(IntMember(root, "width"), 0);
    map.height = std::max(IntMember(root, "height"), 0);
    if (static_cast<std::int64_t>(map.width) * map.height > cMaxCells) {
        return fail("The map '" + std::string(mapName) + "' is " + std::to_string(map.width) + " x " +
                    std::to_string(map.height) + " tiles, larger than any map of the game.");
    }
    if (const auto layers = root.find("layers"); layers != root.end() && layers->is_array()) {
        for (const Json& layer : *layers) {
            if (layer.is_object()) map.layers.push_back(ReadLayer(layer, mapName));
        }
    }
    return map;
}

}  // namespace game
