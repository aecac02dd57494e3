/*
 * Answers small questions for the world's classes, with a plain fallback where there is no value:
 * -1, white or false.
 */
#include "world/FWorldUtil.h"

#include <charconv>

#include "data/FProtoWorld.h"
#include "ui2d/FUtil.h"

namespace game {

int FWorldUtil::LayerCell(const TileLayer& layer, int row, int column) {
    if (row < 0 || column < 0 || row >= static_cast<int>(layer.size())) return -1;
    const auto& cells = layer[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(cells.size())) return -1;
    return cells[static_cast<std::size_t>(column)];
}

engine::Color FWorldUtil::TintOf(const FProtoWorld& world) {
    if (world.TintColor().empty()) return engine::Color::White();
    return ui2d::FUtil::ColorFromHex(world.TintColor());
}

bool FWorldUtil::ParseUnitID(const engine::GameObject* go, int& id) {
    if (!go || go->Name().empty()) return false;
    const std::string& name = go->Name();
    const char* end = name.data() + name.size();
    const auto [rest, error] = std::from_chars(name.data(), end, id);
    // The whole name must be used up: "12" and "-3" pass, while "12a" stops at the letter and
    // returns false with 12 already written to id.
    return error == std::errc() && rest == end;
}

}  // namespace game
