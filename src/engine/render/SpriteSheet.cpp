/*
 * Turns a JSON description and a texture into an ordered list of sprites. LoadFile reads the text,
 * looks for a picture with the same path and a texture extension, and hands both to Parse, which
 * takes listed frames or cuts a grid. Helpers below Parse report bad input by throwing; Parse
 * turns that into one log line and a null result. RegisterLoader makes LoadFile the way Resources
 * loads this kind.
 */
#include "engine/render/SpriteSheet.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Files.h"
#include "engine/resources/ResourceKind.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr float cCentrePivot = 0.5f;

// A frame without x, y, w or h makes at() throw, which gives up the whole sheet in Parse rather
// than skipping that frame.
std::vector<Ref<Sprite>> ListedFrames(const Json& frames, Texture* texture, float pixelsPerUnit) {
    std::vector<Ref<Sprite>> sprites;
    for (const Json& frame : frames) {
        const Rect rect{frame.at("x").get<float>(), frame.at("y").get<float>(), frame.at("w").get<float>(),
                        frame.at("h").get<float>()};
        // Each axis falls back by itself: a frame that gives just "pivotY": 0 gets the pivot (0.5,
        // 0).
        const Vector2 pivot{frame.value("pivotX", cCentrePivot), frame.value("pivotY", cCentrePivot)};
        sprites.push_back(Sprite::Create(texture, rect, pivot, pixelsPerUnit));
    }
    return sprites;
}

/// Equal cells, row by row from the top left; a partial cell at the right or top edge is left out.
std::vector<Ref<Sprite>> GridFrames(const Json& sheet, Texture* texture, float pixelsPerUnit) {
    const int cellWidth = sheet.at("cellWidth").get<int>();
    const int cellHeight = sheet.at("cellHeight").get<int>();
    // A cell size of zero would keep the loops below from ever advancing.
    if (cellWidth <= 0 || cellHeight <= 0) throw std::invalid_argument("cells need a positive size");
    std::vector<Ref<Sprite>> sprites;
    const Vector2 pivot{sheet.value("pivotX", cCentrePivot), sheet.value("pivotY", cCentrePivot)};
    // Rect y counts from the bottom, so rows start at the full height and step down. A picture 100
    // high with cells of 32 gives rows at y 68, 36 and 4.
    for (int top = texture->Height(); top - cellHeight >= 0; top -= cellHeight)
        for (int left = 0; left + cellWidth <= texture->Width(); left += cellWidth) {
            const Rect rect{static_cast<float>(left), static_cast<float>(top - cellHeight),
                            static_cast<float>(cellWidth), static_cast<float>(cellHeight)};
            sprites.push_back(Sprite::Create(texture, rect, pivot, pixelsPerUnit));
        }
    return sprites;
}

}  // namespace

Ref<SpriteSheet> SpriteSheet::Create(std::vector<Ref<Sprite>> sprites) {
    return Make<SpriteSheet>(std::move(sprites));
}

Ref<SpriteSheet> SpriteSheet::Parse(std::string_view json, Texture* texture, std::string_view name) {
    if (!texture) {
        Log::Error("Sprite sheet {} has no picture", name);
        return nullptr;
    }
    try {
        const Json sheet = Json::parse(json);
        const float pixelsPerUnit = sheet.value("pixelsPerUnit", Sprite::cPixelsPerUnit);
        // Listed frames win over cell sizes when both are present. An empty list gives a sheet
        // without sprites, not null.
        if (sheet.contains("frames")) return Create(ListedFrames(sheet.at("frames"), texture, pixelsPerUnit));
        return Create(GridFrames(sheet, texture, pixelsPerUnit));
    } catch (const std::exception& e) {
        Log::Error("Sprite sheet {} is damaged: {}", name, e.what());
        return nullptr;
    }
}

Ref<SpriteSheet> SpriteSheet::LoadFile(const std::filesystem::path& file) {
    auto text = Files::ReadAll(file);
    if (!text) {
        Log::Error("Could not read {}", file.string());
        return nullptr;
    }
    Ref<Texture> texture;
    // The first extension with an existing file decides: if that picture fails to load, no other
    // is tried, and Parse gets a null texture.
    for (std::string_view extension : ResourceExtensions(ResourceKind::Texture)) {
        std::filesystem::path picture = file;
        picture.replace_extension(extension);
        if (!std::filesystem::is_regular_file(picture)) continue;
        texture = Texture::LoadFile(picture);
        break;
    }
    return Parse(*text, texture.Get(), file.string());
}

void SpriteSheet::RegisterLoader() {
    Resources::SetLoader(ResourceKind::SpriteSheet,
                         [](const std::filesystem::path& file) -> Ref<Object> { return LoadFile(file); });
}

}  // namespace engine
