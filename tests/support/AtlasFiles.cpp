/*
 * Writes small sprite atlases for tests: the pictures stand side by side in one row on a texture
 * with power-of-two sides, saved as a PNG beside a JSON list of frames. Both atlas functions go
 * through Write, one with flat colours and one with given pixels, and return the texture's size. A
 * single picture can also be written without a frame list.
 */
#include "support/AtlasFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "engine/render/Texture.h"

namespace testing_support {
namespace {

// Columns left free after each picture. They count in the total width and in each next x, and the
// two sums must agree or the last picture would run off the texture.
constexpr int cGap = 1;

// The parent folders are made first because a file stream does not create them; binary mode keeps
// the PNG bytes unchanged.
void WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Powers stay as they are and other values go up: 8 gives 8, 5 gives 8, and anything up to 1 gives
// 1.
int NextPowerOfTwo(int value) {
    int power = 1;
    while (power < value) power *= 2;
    return power;
}

engine::Vector2Int Write(const std::filesystem::path& assets, const std::string& base,
                         const std::vector<AtlasPicture>& pictures, const std::string& infoJson,
                         const std::string& suffix, const std::vector<engine::Color32>* topRowFirst) {
    int width = 0;
    // Starts at 1, so an empty list still yields a 1 by 1 texture.
    int height = 1;
    for (const AtlasPicture& picture : pictures) {
        width += picture.width + cGap;
        height = std::max(height, picture.height);
    }
    // Two pictures of 10 by 6 need 2 * 11 = 22 columns and 6 rows, which become 32 by 8.
    width = NextPowerOfTwo(width);
    height = NextPowerOfTwo(height);
    engine::Ref<engine::Texture> texture = engine::Texture::Create(width, height);

    std::string frames;
    int x = 0;
    for (const AtlasPicture& picture : pictures) {
        // Frame rows count from the top; the texture's from the bottom.
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(picture.width * picture.height), picture.color);
        // Given pixels are used only if their number matches the picture's; otherwise the flat
        // colour stays.
        if (topRowFirst && topRowFirst->size() == pixels.size()) {
            // The texture's rows run from the bottom.
            for (int row = 0; row < picture.height; ++row)
                std::copy_n(topRowFirst->begin() + static_cast<std::ptrdiff_t>(row * picture.width), picture.width,
                            pixels.begin() + static_cast<std::ptrdiff_t>((picture.height - 1 - row) * picture.width));
        }
        // Pushes the picture against the texture's top edge, which is y 0 in the JSON: 6 rows on a
        // height of 8 start at row 2.
        texture->SetPixels32({x, height - picture.height, picture.width, picture.height}, pixels);
        if (!frames.empty()) frames += ",\n";
        frames += fmt::format(
            R"("{}": {{"frame": {{"x": {}, "y": 0, "w": {}, "h": {}}}, "rotated": false, "trimmed": false, )"
            R"("spriteSourceSize": {{"x": 0, "y": 0, "w": {}, "h": {}}}, "sourceSize": {{"w": {}, "h": {}}}}})",
            picture.name, x, picture.width, picture.height, picture.width, picture.height, picture.width,
            picture.height);
        x += picture.width + cGap;
    }
    const std::string list =
        fmt::format(R"({{"frames": {{{}}}, "meta": {{"size": {{"w": {}, "h": {}}}}}}})", frames, width, height);
    const std::filesystem::path stem = assets / (base + suffix);
    WriteFile(stem.string() + ".json", list.data(), list.size());
    const std::vector<std::uint8_t> png = texture->EncodeToPng();
    WriteFile(stem.string() + ".png", png.data(), png.size());
    // The info file is named without the suffix, so atlases that differ only in suffix share it.
    if (!infoJson.empty()) WriteFile((assets / (base + "Info.json")).string(), infoJson.data(), infoJson.size());
    return {width, height};
}

}  // namespace

engine::Vector2Int WriteAtlas(const std::filesystem::path& assets, const std::string& base,
                              const std::vector<AtlasPicture>& pictures, const std::string& infoJson,
                              const std::string& suffix) {
    return Write(assets, base, pictures, infoJson, suffix, nullptr);
}

engine::Vector2Int WritePictureAtlas(const std::filesystem::path& assets, const std::string& base,
                                     const AtlasPicture& picture, const std::vector<engine::Color32>& topRowFirst,
                                     const std::string& suffix) {
    return Write(assets, base, {picture}, {}, suffix, &topRowFirst);
}

void WritePicture(const std::filesystem::path& file, int width, int height, engine::Color32 color) {
    engine::Ref<engine::Texture> texture = engine::Texture::Create(width, height);
    const std::vector<engine::Color32> pixels(static_cast<std::size_t>(width * height), color);
    texture->SetPixels32({0, 0, width, height}, pixels);
    const std::vector<std::uint8_t> png = texture->EncodeToPng();
    WriteFile(file, png.data(), png.size());
}

}  // namespace testing_support
