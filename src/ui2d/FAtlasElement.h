#pragma once

#include <any>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace ui2d {

class FAtlas;

/// One named picture inside an atlas ("WhiteSquare.png", "TextBubbleTab01.png"): where it lies in the texture,
/// how large the untrimmed picture is in points, how it was packed, and the nine-slice borders that sliced sprites
/// keep at their real size.
class FAtlasElement final : public engine::Object {
public:
    std::string Name;
    int IndexInAtlas = 0;
    /// Position in the manager's list of all elements when the atlas was registered; not renumbered later.
    int IndexInManager = 0;
    engine::Weak<FAtlas> Atlas;
    int AtlasIndex = 0;
    /// Texture coordinates, 0..1 with y up.
    engine::Rect uvRect{};
    /// The corners of a sprite drawn from this element; they differ from uvRect's corners when it is rotated.
    engine::Vector2 uvTopLeft{0.0f};
    engine::Vector2 uvTopRight{0.0f};
    engine::Vector2 uvBottomRight{0.0f};
    engine::Vector2 uvBottomLeft{0.0f};
    /// Where the trimmed picture lies inside the untrimmed one, in points, y counted from the top.
    engine::Rect SourceRect{};
    engine::Vector2 SourceSize{0.0f};
    /// Nine-slice borders as the info file gives them (left, top, right, bottom), not scaled.
    engine::Vector4 BorderSize{0.0f};
    bool IsTrimmed = false;
    bool IsRotated = false;
    bool ShowSlicedInterior = true;
    /// What the owning atlas's kind keeps per element.
    std::any AtlasData;
    int UseCount = 0;

    static engine::Ref<FAtlasElement> Create();
    /// A copy of every field but the use count.
    engine::Ref<FAtlasElement> Clone() const;
    /// "name (atlas WxH)".
    std::string ToString() const;

    /// Lets the owning atlas bring the picture into its texture; true when the texture coordinates changed.
    bool Redraw();
    bool IncrementUseCount(std::string_view nodeName);
    bool DecrementUseCount(std::string_view nodeName);

    /// Sets the four corners from uvRect, unrotated or turned as a rotated frame is stored.
    void SetCornersFromRect(bool rotated);

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FAtlasElement() = default;
};

}  // namespace ui2d
