/*
 * Packs glyph boxes onto shelves stacked upwards from row 0, copies coverage into the boxes it
 * hands out and turns them into texture coordinates. A reserved place is never given back.
 */
#include "engine/font/GlyphAtlas.h"

#include <algorithm>

namespace engine {

GlyphAtlas::GlyphAtlas(int width, int height)
    : mWidth(width), mHeight(height), mPixels(static_cast<std::size_t>(width) * height, 0) {}

std::optional<RectInt> GlyphAtlas::Reserve(int width, int height) {
    const int paddedWidth = width + 2 * cPadding;
    const int paddedHeight = height + 2 * cPadding;
    if (paddedWidth > mWidth) return std::nullopt;

    // The lowest shelf that is tall enough and has room wastes the least height.
    Shelf* best = nullptr;
    for (auto& shelf : mShelves) {
        const bool fits = shelf.height >= paddedHeight && shelf.usedWidth + paddedWidth <= mWidth;
        if (fits && (!best || shelf.height < best->height)) best = &shelf;
    }
    if (!best) {
        // The glyph that opens a shelf fixes its height: one 10 pixels high opens a shelf of 12,
        // which later takes any glyph up to 10 high.
        if (mShelvesTop + paddedHeight > mHeight) return std::nullopt;
        mShelves.push_back({mShelvesTop, paddedHeight, 0});
        mShelvesTop += paddedHeight;
        best = &mShelves.back();
    }
    // The padding is left out of the box: an 8 pixel wide glyph on an empty shelf sits at x 1, and
    // usedWidth becomes 10.
    const RectInt place{best->usedWidth + cPadding, best->y + cPadding, width, height};
    best->usedWidth += paddedWidth;
    return place;
}

void GlyphAtlas::Write(const RectInt& place, const std::vector<std::uint8_t>& topDownCoverage) {
    for (int row = 0; row < place.height; ++row) {
        // Flips the rows: for y 1 and height 10, source row 0 lands on row 10 and source row 9 on
        // row 1.
        const int y = place.y + place.height - 1 - row;
        const auto source = topDownCoverage.begin() + static_cast<std::ptrdiff_t>(row) * place.width;
        std::copy_n(source, place.width, mPixels.begin() + static_cast<std::ptrdiff_t>(y) * mWidth + place.x);
    }
}

Vector2 GlyphAtlas::UvMin(const RectInt& place) const {
    return {static_cast<float>(place.x) / mWidth, static_cast<float>(place.y) / mHeight};
}

Vector2 GlyphAtlas::UvMax(const RectInt& place) const {
    return {static_cast<float>(place.x + place.width) / mWidth, static_cast<float>(place.y + place.height) / mHeight};
}

}  // namespace engine
