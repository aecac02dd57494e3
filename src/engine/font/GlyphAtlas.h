#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// The picture that a font's glyphs are drawn into, kept as CPU pixels: one byte of coverage per pixel, row 0 at
/// the bottom as textures are uploaded, so that v grows upwards. Glyphs are packed on shelves with a gap around
/// each, so that filtering never bleeds one into another.
class GlyphAtlas {
public:
    static constexpr int cPadding = 1;

    GlyphAtlas(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    const std::vector<std::uint8_t>& Pixels() const { return mPixels; }
    std::uint8_t PixelAt(int x, int y) const { return mPixels[static_cast<std::size_t>(y) * mWidth + x]; }

    /// Finds room for a glyph of that size, padding around it; none when the atlas is full.
    std::optional<RectInt> Reserve(int width, int height);
    /// Copies a glyph's coverage, given top row first as rasterisers give it, into a reserved place.
    void Write(const RectInt& place, const std::vector<std::uint8_t>& topDownCoverage);
    /// Texture coordinates of a place: its minimum and maximum corners.
    Vector2 UvMin(const RectInt& place) const;
    Vector2 UvMax(const RectInt& place) const;

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };

    int mWidth;
    int mHeight;
    std::vector<std::uint8_t> mPixels;
    std::vector<Shelf> mShelves;
    int mShelvesTop = 0;
};

}  // namespace engine
