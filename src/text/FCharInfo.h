#pragma once

#include "engine/Math.h"

namespace engine {
struct GlyphInfo;
}

namespace text {

class FFont;

/// The metrics of one glyph in layout units, y up: the box sits offsetX right of the pen and offsetY below the
/// top of the line; the pen then moves by xadvance.
class FCharInfo {
public:
    char16_t charID = 0;
    float x = 0.0f, y = 0.0f;
    float width = 0.0f, height = 0.0f;
    engine::Vector2 uvTopLeft{0.0f}, uvTopRight{0.0f}, uvBottomRight{0.0f}, uvBottomLeft{0.0f};
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float xadvance = 0.0f;
    /// Dynamic glyphs: the label's size over the size the engine drew at.
    float DynamicScaleMult = 1.0f;
    /// Dynamic glyphs: the font they came from.
    FFont* mFont = nullptr;

    /// Fills the metrics of a glyph the engine drew at requestSize, for text shown at dynamicFontSize.
    void Init(const engine::GlyphInfo& glyph, FFont* font, int dynamicFontSize, int dynamicFontRequestSize);
};

}  // namespace text
