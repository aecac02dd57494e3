#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/render/Sprite.h"

namespace engine {

class Texture;

/// One texture cut into an ordered list of sprites: the frames of an animation strip. The sheet is a small JSON
/// file beside its picture (same path, the picture's own extension) that either lists the frames
/// (`{"frames": [{"x": 0, "y": 0, "w": 32, "h": 32, "pivotX": 0.5, "pivotY": 0}]}`, rectangles in pixels from
/// the bottom left, in playing order) or cuts the picture into equal cells (`{"cellWidth": 32, "cellHeight": 32}`,
/// read row by row from the top left). "pixelsPerUnit" defaults to 32.
class SpriteSheet final : public Object {
public:
    static Ref<SpriteSheet> Create(std::vector<Ref<Sprite>> sprites);
    /// The sheet that `json` describes, cut from `texture`; null after one line naming `name` when the text does
    /// not describe a sheet.
    static Ref<SpriteSheet> Parse(std::string_view json, Texture* texture, std::string_view name);
    /// Reads the sheet file and its picture; null after one line naming the file when either is missing or damaged.
    static Ref<SpriteSheet> LoadFile(const std::filesystem::path& file);
    /// Fills the sprite-sheet place of the resource loaders.
    static void RegisterLoader();

    const std::vector<Ref<Sprite>>& Sprites() const { return mSprites; }
    int Count() const { return static_cast<int>(mSprites.size()); }

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    explicit SpriteSheet(std::vector<Ref<Sprite>> sprites) : mSprites(std::move(sprites)) {}

    std::vector<Ref<Sprite>> mSprites;
};

}  // namespace engine
