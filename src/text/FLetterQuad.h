#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "text/FCharInfo.h"
#include "text/FFont.h"

namespace ui2d {
class FAtlas;
}

namespace text {

/// One laid-out glyph or inline image: its box in text space and, once its line is placed, its corners.
class FLetterQuad {
public:
    /// A sprite font's own metrics object, or one made for this quad.
    std::shared_ptr<FCharInfo> charInfo;
    engine::Rect rect;
    engine::Vector2 topLeft{0.0f}, topRight{0.0f}, bottomRight{0.0f}, bottomLeft{0.0f};
    engine::Vector2 uvTopLeft{0.0f}, uvTopRight{0.0f}, uvBottomRight{0.0f}, uvBottomLeft{0.0f};
    /// Degrees, about a point near the quad's bottom.
    float rotation = 0.0f;
    FFontShader shader = FFontShader::Default;
    bool IsImage = false;

    engine::Vector2 Center() const { return (topRight + bottomLeft) * 0.5f; }
    void CalculateVectors() { CalculateVectors(0.0f, 0.0f, 1.0f); }
    void CalculateVectors(float offsetX, float offsetY, float textScale);
    void ApplyOffest(float offsetX, float offsetY);
    void ResetDefaults();
};

/// Consecutive quads of one line that share atlas, colour and shader, drawn as one batch.
class FLetterQuadGroup {
public:
    std::vector<std::unique_ptr<FLetterQuad>> Quads;
    engine::Color Color = engine::Color::White();
    const ui2d::FAtlas* Atlas = nullptr;
    FFontShader Shader = FFontShader::Default;

    void Init(const ui2d::FAtlas* atlas, engine::Color color, FFontShader shader);
    void CalculateVectors(float offsetX, float offsetY, float textScale);
    void ApplyOffset(float offsetX, float offsetY);
};

/// One visual line of laid-out text: its groups of quads and its box in text space.
class FLetterQuadLine {
public:
    engine::Rect Bounds;
    std::vector<std::unique_ptr<FLetterQuadGroup>> LetterQuadGroups;
    /// Where the line was last placed.
    engine::Vector2 Offset{0.0f};

    bool HasAnyCharacters() const { return !LetterQuadGroups.empty() && !LetterQuadGroups.front()->Quads.empty(); }
    int GetTotalQuadCount() const;
    bool DoesMatchCurrent(const ui2d::FAtlas* atlas, engine::Color color, FFontShader shader) const;
    FLetterQuadGroup& GetOrCreateGroup(const ui2d::FAtlas* atlas, engine::Color color, FFontShader shader);
    void AddLetterQuad(const ui2d::FAtlas* atlas, engine::Color color, FFontShader shader,
                       std::unique_ptr<FLetterQuad> quad);
    /// Removes the last quads; answers the right edge of the left-most removed quad of the last group visited.
    float RemoveLast(int count);
    void CalculateVectors(float offsetX, float offsetY, float textScale);
    void ApplyOffset(float offsetX, float offsetY);
    /// While pooling is on, gives the line, its groups and its quads back to the pools; otherwise just drops the
    /// line. A sprite font's quads let go of their glyph metrics, which belong to the font.
    static void ReleaseData(std::unique_ptr<FLetterQuadLine> line, bool isDynamic);
};

using FLetterQuadLines = std::vector<std::unique_ptr<FLetterQuadLine>>;

}  // namespace text
