#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {
class Object;
class Texture;
}  // namespace engine

namespace ui2d {
class FAtlas;
class FAtlasElement;
}  // namespace ui2d

namespace text {

class FFont;
class FFontStyle;

/// An atlas image placed inline in text: its atlas, texture corners and source size in points.
struct FInlineImage {
    const ui2d::FAtlas* atlas = nullptr;
    engine::Vector2 uvTopLeft{0.0f}, uvTopRight{0.0f}, uvBottomRight{0.0f}, uvBottomLeft{0.0f};
    engine::Vector2 sourceSize{1.0f};
};

/// What text needs of the 2D framework that is not built yet or lies above it: its atlas manager, named colours,
/// render pass and labels. The framework fills these in when it starts; until then fonts work on their own, with
/// no sprite-font registry and no labels to redraw.
struct FTextHost {
    /// Draws the layers that are waiting now, before a glyph request moves the glyphs they show.
    static inline std::function<void()> ForceRenderActiveNodes;
    /// The atlas manager's sprite font of that name; null when it has none.
    static inline std::function<FFont*(const std::string& name)> FontWithName;
    /// The sprite font of that name, loaded at that point size when it is not loaded yet; null when it cannot be.
    static inline std::function<FFont*(const std::string& name, int pointSize)> GetOrLoadFontWithNameSize;
    /// A style registered so far; null when there is none of that name.
    static inline std::function<const FFontStyle*(const std::string& styleName)> StyleWithName;
    /// The sprite font that a style draws at a point size; null for an unknown style.
    static inline std::function<FFont*(const std::string& styleName, int pointSize)> BaseFontWithStyleAndSize;
    /// An atlas, never unloaded, that shows a dynamic font's texture; its one element is returned.
    static inline std::function<ui2d::FAtlasElement*(const std::string& name, engine::Texture* texture)>
        MakeDynamicFontAtlas;
    /// A label that shows a dynamic font whose texture was rebuilt: it is rebuilt at once inside a text field, then
    /// redrawn.
    static inline std::function<void(engine::Object* label)> RedrawLabelAfterRebuild;

    /// The atlas that holds an element.
    static inline std::function<const ui2d::FAtlas*(const ui2d::FAtlasElement* element)> AtlasOfElement;
    /// The atlas element of that name, or the atlas manager's fallback element when there is none.
    static inline std::function<FInlineImage(const std::string& name)> InlineImage;
    /// A named colour of the game; white, with a warning, for an unknown name.
    static inline std::function<engine::Color(const std::string& name)> ColorByName;

    /// Back to nothing filled in.
    static void Reset() {
        ForceRenderActiveNodes = nullptr;
        FontWithName = nullptr;
        GetOrLoadFontWithNameSize = nullptr;
        StyleWithName = nullptr;
        BaseFontWithStyleAndSize = nullptr;
        MakeDynamicFontAtlas = nullptr;
        RedrawLabelAfterRebuild = nullptr;
        AtlasOfElement = nullptr;
        InlineImage = nullptr;
        ColorByName = nullptr;
    }
};

}  // namespace text
