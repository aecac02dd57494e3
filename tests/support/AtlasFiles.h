#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace testing_support {

/// One picture of a test atlas: a solid block of colour, optionally with transparent margins that the packer
/// would have trimmed.
struct AtlasPicture {
    std::string name;
    int width = 8;
    int height = 8;
    engine::Color32 color{255, 255, 255, 255};
};

/// Writes an atlas as the asset packer lays it out below `assets`: "<base><suffix>.png" and ".json", with the
/// pictures placed side by side on one row (one pixel apart), and, when `infoJson` is not empty,
/// "<base>Info.json". Returns the texture's size.
engine::Vector2Int WriteAtlas(const std::filesystem::path& assets, const std::string& base,
                              const std::vector<AtlasPicture>& pictures, const std::string& infoJson = {},
                              const std::string& suffix = "HD");

/// The same layout for one picture given pixel by pixel, top row first.
engine::Vector2Int WritePictureAtlas(const std::filesystem::path& assets, const std::string& base,
                                     const AtlasPicture& picture, const std::vector<engine::Color32>& topRowFirst,
                                     const std::string& suffix = "HD");

/// A loose picture of one colour, written as a PNG file at `file` (a room's picture, a marker's sprite).
void WritePicture(const std::filesystem::path& file, int width, int height, engine::Color32 color);

}  // namespace testing_support
