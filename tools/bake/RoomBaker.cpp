/*
 * Draws the rooms of tile-mapped worlds as full-size pictures and small thumbnails, and writes
 * both as PNG files below the output folder. BakeCatalogue reads the worlds and hands each to
 * BakeWorld, which has DrawRoom lay the tiles, Thumbnail shrink the result and WritePicture save
 * both. Decoded tile pictures are kept in mImages, so one that many cells share is read once.
 * Errors go through Fail, which prints a line and sets mFailed; work carries on past a bad tile,
 * and the flag decides the result. Tile sets have to be in FTilesetManager by the time a room is
 * drawn.
 */
#include "RoomBaker.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <span>

#include "data/FTilesetManager.h"
#include "data/FWorldManager.h"
#include "engine/resources/Files.h"
#include "engine/resources/ResourceKind.h"
#include "engine/resources/Resources.h"

namespace bake {

namespace {

namespace fs = std::filesystem;

constexpr int cChannels = 4;
constexpr int cAlpha = 3;
constexpr int cOpaque = 255;
// The side of the square of picture pixels that becomes one thumbnail pixel.
constexpr int cShrink = RoomBaker::cTilePixels / RoomBaker::cThumbnailTilePixels;
/// The thumbnail's rim keeps this share of the colour beneath it.
constexpr int cRimKeepsPercent = 55;

/// Names become folder and file names, so they must stay one plain part of a path.
bool IsPlainName(std::string_view name) {
    // The comma is barred because thumbnail names join world and room with one: world "A,B" with
    // room "C" would otherwise share "A,B,C.png" with world "A" and room "B,C".
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\,") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

/// Straight-alpha "over": the source pixel drawn on the destination pixel.
void BlendOver(std::uint8_t* destination, const std::uint8_t* source) {
    const int sourceAlpha = source[cAlpha];
    if (sourceAlpha == 0) return;
    if (sourceAlpha == cOpaque) {
        std::copy(source, source + cChannels, destination);
        return;
    }
    const int destinationAlpha = destination[cAlpha];
    // Alphas in 255ths: out = src + dst (1 - src).
    const int outAlpha = sourceAlpha + destinationAlpha * (cOpaque - sourceAlpha) / cOpaque;
    if (outAlpha == 0) return;
    for (int channel = 0; channel < cAlpha; ++channel) {
        // Each colour is weighted by its share of the final alpha. For example, 200 at alpha 128
        // over 100 at alpha 255 gives an outAlpha of 255 and (200 * 128 * 255 + 100 * 255 * 127) /
        // (255 * 255) = 150.
        const int mixed = (source[channel] * sourceAlpha * cOpaque +
                           destination[channel] * destinationAlpha * (cOpaque - sourceAlpha)) /
                          (outAlpha * cOpaque);
        // outAlpha is rounded down, so the quotient can pass 255: white at alpha 1 over white at
        // alpha 1 gives 509. Without the clamp the cast would wrap.
        destination[channel] = static_cast<std::uint8_t>(std::clamp(mixed, 0, cOpaque));
    }
    destination[cAlpha] = static_cast<std::uint8_t>(outAlpha);
}

/// Where the pixel (x, y), counted from the bottom left, starts in the picture's bytes.
std::size_t Offset(const engine::DecodedImage& image, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
           cChannels;
}

// There is no range check, so callers must keep x and y inside the picture.
std::uint8_t* PixelAt(engine::DecodedImage& image, int x, int y) {
    return &image.rgba[Offset(image, x, y)];
}

const std::uint8_t* PixelAt(const engine::DecodedImage& image, int x, int y) {
    return &image.rgba[Offset(image, x, y)];
}

engine::DecodedImage Clear(int width, int height) {
    engine::DecodedImage image;
    image.width = width;
    image.height = height;
    // Zero bytes are fully transparent pixels, so cells that no tile covers stay clear.
    image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * cChannels, 0);
    return image;
}

}  // namespace

RoomBaker::RoomBaker(std::filesystem::path output) : mOutput(std::move(output)) {}

bool RoomBaker::Fail(const std::string& line) {
    // The result is false in every case, which lets callers report and leave in one return
    // statement.
    std::cerr << "bake: " << line << '\n';
    mFailed = true;
    return false;
}

bool RoomBaker::BakeCatalogue(std::string_view worldsFile) {
    const auto catalogue = game::FWorldManager::CreateFromFile(worldsFile);
    if (catalogue->ProtoWorlds().empty()) return Fail("the catalogue '" + std::string(worldsFile) + "' has no worlds");
    bool allDrawn = true;
    // BakeWorld stands before && so that it runs even after an earlier world has failed; the other
    // way round the first failure would skip the rest.
    for (const auto& [name, world] : catalogue->ProtoWorlds()) allDrawn = BakeWorld(*world) && allDrawn;
    return allDrawn && !mFailed;
}

bool RoomBaker::BakeWorld(game::FProtoWorld& world) {
    if (!IsPlainName(world.Name())) return Fail("the world '" + world.Name() + "' has a name that is no file name");
    if (!world.Init()) return Fail("the world '" + world.Name() + "' has no readable map");
    // The flag is set aside and cleared so that the return value speaks for this world alone; the
    // earlier failure is joined in again at the end. The two returns above need no such care, as
    // Fail has already marked the whole run.
    const bool hadFailed = mFailed;
    mFailed = false;
    for (const game::FProtoRoom& room : world.ProtoRooms()) {
        // A world without a map (a cinematic) has one empty room, which shows nothing.
        if (room.Bounds().width <= 0 || room.Bounds().height <= 0) continue;
        std::optional<engine::DecodedImage> picture = DrawRoom(world, room);
        // Only an unread tile set leaves a room without a picture. A room with missing tiles is
        // still written, with gaps, and the world counts as failed.
        if (!picture) continue;
        WritePicture("Worlds/" + world.Name() + "/" + room.Name() + ".png", *picture);
        WritePicture("WorldMaps/" + world.Name() + "," + room.Name() + ".png", Thumbnail(*picture));
    }
    const bool drawn = !mFailed;
    mFailed = hadFailed || mFailed;
    return drawn;
}

std::optional<engine::DecodedImage> RoomBaker::DrawRoom(const game::FProtoWorld& world, const game::FProtoRoom& room) {
    // TileImage uses the tile set without checking it for null, so this test has to come before
    // any tile is asked for.
    if (!game::FTilesetManager::GetTileset(world.Tileset())) {
        Fail("the world '" + world.Name() + "' names the tile set '" + world.Tileset() + "', which was not read");
        return std::nullopt;
    }
    const int width = static_cast<int>(room.Bounds().width);
    const int height = static_cast<int>(room.Bounds().height);
    engine::DecodedImage picture = Clear(width * cTilePixels, height * cTilePixels);
    // Layers are painted in list order: the room's own map lies at the bottom and each cosmetic
    // layer covers those before it.
    std::vector<const game::TileLayer*> layers{&room.TileMap()};
    for (const game::TileLayer& layer : room.CosmeticTileLayers) layers.push_back(&layer);
    for (const game::TileLayer* layer : layers) {
        // Rows and cells may be fewer or more than the room's bounds. Missing ones stay clear and
        // surplus ones are left out, which keeps every write inside the picture.
        for (int row = 0; row < height && row < static_cast<int>(layer->size()); ++row) {
            const std::vector<int>& cells = (*layer)[static_cast<std::size_t>(row)];
            for (int column = 0; column < width && column < static_cast<int>(cells.size()); ++column) {
                const int id = cells[static_cast<std::size_t>(column)];
                // A negative number marks an empty cell, not an error.
                if (id < 0) continue;
                const engine::DecodedImage* tile = TileImage(world.Tileset(), id);
                if (!tile) continue;
                // Both pictures count rows from the bottom, as the room's rows do.
                for (int y = 0; y < cTilePixels; ++y) {
                    for (int x = 0; x < cTilePixels; ++x) {
                        // With tiles of 32 pixels, the cell in column 2 of row 1 starts at pixel
                        // (64, 32).
                        BlendOver(PixelAt(picture, column * cTilePixels + x, row * cTilePixels + y),
                                  PixelAt(*tile, x, y));
                    }
                }
            }
        }
    }
    return picture;
}

// Returns a pointer into mImages that the caller borrows, or null after marking the run as failed.
const engine::DecodedImage* RoomBaker::TileImage(const std::string& tileset, int id) {
    const game::FTilesetManager::Tileset* tiles = game::FTilesetManager::GetTileset(tileset);
    const auto tile = tiles->find(id);
    const std::string cell = tileset + "#" + std::to_string(id);
    if (tile == tiles->end() || tile->second.ImagePath().empty()) {
        // Reported once per tile; every room that uses it still fails.
        if (mReportedCells.insert(cell).second)
            Fail("the tile set '" + tileset + "' has no picture for tile " + std::to_string(id));
        mFailed = true;
        return nullptr;
    }
    const std::string& name = tile->second.ImagePath();
    // The entry is made empty before the file is read, so a picture that cannot be used leaves an
    // empty entry behind and is neither read nor reported a second time.
    auto [entry, added] = mImages.try_emplace(name);
    if (added) {
        const std::optional<fs::path> file =
            engine::Resources::Locate("Art/Tiles/" + name, engine::ResourceKind::Texture);
        const std::optional<std::string> bytes = file ? engine::Files::ReadAll(*file) : std::nullopt;
        std::string error;
        // Bytes exist only if a file was located, so the later branches may use the file's path,
        // while this one has to build the name itself.
        if (!bytes) {
            Fail("the tile picture 'Art/Tiles/" + name + ".png' is missing");
        } else if (auto image = engine::ImageCodec::Decode(
                       std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), &error);
                   !image) {
            Fail("the tile picture '" + file->string() + "' does not decode: " + error);
        } else if (image->width != cTilePixels || image->height != cTilePixels) {
            // DrawRoom reads a full tile square from whatever is returned here, so a picture of
            // another size must not enter the cache.
            Fail("the tile picture '" + file->string() + "' is " + std::to_string(image->width) + " x " +
                 std::to_string(image->height) + " pixels instead of 32 x 32");
        } else {
            entry->second = std::move(*image);
        }
    }
    // BakeWorld clears the flag for each world, so an empty entry left by an earlier world has to
    // set it again, though no line is printed.
    if (!entry->second) mFailed = true;
    return entry->second ? &*entry->second : nullptr;
}

engine::DecodedImage RoomBaker::Thumbnail(const engine::DecodedImage& picture) {
    engine::DecodedImage thumbnail = Clear(picture.width / cShrink, picture.height / cShrink);
    for (int y = 0; y < thumbnail.height; ++y) {
        for (int x = 0; x < thumbnail.width; ++x) {
            // Colours weighted by their alpha, so that clear pixels do not darken the edge of a wall.
            int sums[cChannels] = {0, 0, 0, 0};
            for (int dy = 0; dy < cShrink; ++dy) {
                for (int dx = 0; dx < cShrink; ++dx) {
                    const std::uint8_t* source = PixelAt(picture, x * cShrink + dx, y * cShrink + dy);
                    for (int channel = 0; channel < cAlpha; ++channel)
                        sums[channel] += source[channel] * source[cAlpha];
                    sums[cAlpha] += source[cAlpha];
                }
            }
            std::uint8_t* target = PixelAt(thumbnail, x, y);
            const bool rim = x == 0 || y == 0 || x == thumbnail.width - 1 || y == thumbnail.height - 1;
            // A block without any alpha is skipped, which avoids a division by zero and leaves its
            // colour at zero.
            for (int channel = 0; channel < cAlpha && sums[cAlpha] > 0; ++channel) {
                // Dividing by the summed alpha undoes the weighting: one pixel of 200 at alpha 255
                // among clear ones still gives 200, and only the alpha below gets weaker.
                const int colour = sums[channel] / sums[cAlpha];
                // On the rim, a colour of 200 becomes 200 * 55 / 100 = 110; the alpha is not
                // touched.
                target[channel] = static_cast<std::uint8_t>(rim ? colour * cRimKeepsPercent / 100 : colour);
            }
            target[cAlpha] = static_cast<std::uint8_t>(sums[cAlpha] / (cShrink * cShrink));
        }
    }
    return thumbnail;
}

bool RoomBaker::WritePicture(const std::string& relativePath, const engine::DecodedImage& image) {
    const fs::path file = mOutput / relativePath;
    std::error_code error;
    // The error code form does not throw for a folder that cannot be made; the error is looked at
    // below, together with the encoding and the write.
    fs::create_directories(file.parent_path(), error);
    const std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(image.width, image.height, image.rgba);
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (error || png.empty() || !engine::Files::WriteAtomically(file, bytes)) {
        return Fail("could not write '" + file.string() + "'");
    }
    // The list gains a path only after the file has been written, and holds it relative to the
    // output folder.
    mWritten.push_back(relativePath);
    return true;
}

}  // namespace bake
