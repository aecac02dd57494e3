#pragma once

#include <array>
#include <optional>
#include <string>

#include "ui2d/FDrawableNode.h"
#include "ui2d/FMatrix.h"

namespace ui2d {

/// A node that shows one atlas element as a quad centred on its origin: icons, panels, bars and every other
/// picture of the interface.
class FSprite : public FDrawableNode {
public:
    static constexpr int cQuadVertices = 4;

    std::string_view ClassName() const override { return "FSprite"; }

    void SetSprite(std::string_view elementName);
    /// The untrimmed size, scaled by the sprite's own scale; setting it changes that scale.
    float Width() override;
    void SetWidth(float value) override;
    float Height() override;
    void SetHeight(float value) override;
    const engine::Rect& TextureRect() const { return mTextureRect; }
    const engine::Rect& LocalRect() const { return mLocalRect; }
    const std::optional<std::array<engine::Vector2, 4>>& CustomUVs() const { return mCustomUVs; }
    /// Mirrors the picture; seen once the node's matrix is next rebuilt.
    void FlipSprite(bool x, bool y);
    void AllocateCustomUVs();
    /// Shows only the part of the element between min and max (fractions of its size).
    void SetCustomUVsByPercent(engine::Vector2 min, engine::Vector2 max);
    bool ContainsPoint(engine::Vector2 point);

    void UpdateLocalMatrix() override;
    void SelfResizeExtents() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FSprite(std::string name = {});
    FSprite(std::string name, std::string_view elementName);

    void RedrawInternal(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty,
                        bool wasAlphaDirty) override;
    void PopulateRenderLayer() override;
    engine::GameObject* Make3DInternal(text::F3DTracker& tracker) override;
    /// Appends the quad to the layer and records its span there.
    void WriteQuad(FRenderLayerSpriteAtlas& layer);
    void HandleElementChanged() override;
    virtual void UpdateLocalVertices();

    engine::Vector2 mLocalScale{1.0f, 1.0f};
    engine::Vector2 mFlipScale{1.0f, 1.0f};
    FMatrix mLocalConcatenatedMatrix;
    /// Top-left, top-right, bottom-right, bottom-left of the drawn (trimmed) picture.
    std::array<engine::Vector2, 4> mLocalVertices{};
    std::optional<std::array<engine::Vector2, 4>> mCustomUVs;
    engine::Rect mLocalRect{};
    engine::Rect mTextureRect{};
    bool mMeshIsDirty = true;
    bool mLocalVerticesAreDirty = true;
};

}  // namespace ui2d
