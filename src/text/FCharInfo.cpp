/*
 * Turns a glyph as the engine drew it into layout metrics for a label, scaled from the size it was
 * drawn at to the size it is shown at.
 */
#include "text/FCharInfo.h"

#include "engine/font/Font.h"
#include "text/FFont.h"

namespace text {

void FCharInfo::Init(const engine::GlyphInfo& glyph, FFont* font, int dynamicFontSize, int dynamicFontRequestSize) {
    // The request size must not be 0. Drawn at 48 and shown at 24, m is 0.5.
    const float m = static_cast<float>(dynamicFontSize) / static_cast<float>(dynamicFontRequestSize);
    DynamicScaleMult = m;
    x = y = 0.0f;
    charID = static_cast<char16_t>(glyph.character);
    width = static_cast<float>(glyph.GlyphWidth()) * m;
    height = static_cast<float>(glyph.GlyphHeight()) * m;
    uvTopLeft = glyph.uvTopLeft;
    uvTopRight = glyph.uvTopRight;
    uvBottomRight = glyph.uvBottomRight;
    uvBottomLeft = glyph.uvBottomLeft;
    offsetX = static_cast<float>(glyph.minX) * m;
    const engine::Font* engineFont = font ? font->KilnFont() : nullptr;
    // Cut to a whole unit: ascent 45 at native size 48 gives 22 at size 24, so with maxY 36 and m
    // 0.5 offsetY is 22 - 18 = 4.
    const int ascentAtSize = engineFont ? static_cast<int>(static_cast<float>(dynamicFontSize) /
                                                           static_cast<float>(engineFont->NativeSize()) *
                                                           static_cast<float>(engineFont->Ascent()))
                                        : 0;
    offsetY = static_cast<float>(ascentAtSize) - m * static_cast<float>(glyph.maxY);
    xadvance = static_cast<float>(glyph.advance) * m;
    mFont = font;
}

}  // namespace text
