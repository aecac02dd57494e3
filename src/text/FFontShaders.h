#pragma once

#include "text/FFont.h"

namespace ui2d {
class FShader;
}

namespace text {

/// The interface shaders that glyph quads are drawn with, one per font shader preset. Dynamic glyphs are drawn on
/// quads wider than the glyph (room for an outline), so these shaders show the glyph page only inside the glyph's
/// own texture rectangle, which the quad carries in its second and third texture streams; the fourth holds the
/// outline's directions in the page.
class FFontShaders {
public:
    static ui2d::FShader* Get(FFontShader preset);
    /// Forgets the shaders; for shut-down and tests.
    static void Release();

    static constexpr const char* cDynamicFontShaderName = "Wrenfield/UI/DynamicFont";
    static constexpr const char* cDynamicFontOutlineShaderName = "Wrenfield/UI/DynamicFontOutline";
    static constexpr const char* cDynamicFontOutlineShadowShaderName = "Wrenfield/UI/DynamicFontOutlineShadow";
    static constexpr const char* cDynamicFontShadowShaderName = "Wrenfield/UI/DynamicFontShadow";
};

}  // namespace text
