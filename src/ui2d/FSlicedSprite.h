#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui2d/FDrawableNode.h"
#include "ui2d/FMatrix.h"

namespace ui2d {

/// A picture stretched to any size with its borders kept at their real size: the element is cut into a 3 x 3
/// grid whose corners keep their size, whose edges stretch along one axis and whose centre stretches along both.
/// Panels, dialogs, buttons, tooltips and bars are made of it.
class FSlicedSprite : public FDrawableNode {
public:
    static constexpr int cGridPoints = 16;
    static constexpr int cPieceVertices = 4;
    static constexpr int cMaxVertices = 36;
    static const std::array<int, 36> cIndexListFull;
    static const std::array<int, 32> cIndexListBorderOnly;
    static const std::array<int, 4> cIndexListCenterOnly;
    static inline float DefaultAnchorX = 0.5f;
    static inline float DefaultAnchorY = 0.5f;

    std::string_view ClassName() const override { return "FSlicedSprite"; }

    /// Borders below 0 take the element's own, from the atlas's info file.
    void SetSprite(FAtlasElement* element, float borderLeft, float borderTop, float borderRight, float borderBottom);
    void SetSprite(std::string_view elementName, float borderLeft, float borderTop, float borderRight,
                   float borderBottom);
    void SetSprite(std::string_view elementName, float borderSize) {
        SetSprite(elementName, borderSize, borderSize, borderSize, borderSize);
    }
    void SetSprite(std::string_view elementName) { SetSprite(elementName, -1.0f); }

    float Width() override;
    void SetWidth(float value) override;
    float Height() override;
    void SetHeight(float value) override;
    void SetSize(float size) { SetSize(size, size); }
    void SetSize(float xSize, float ySize) {
        SetWidth(xSize);
        SetHeight(ySize);
    }
    float AnchorX() const { return mAnchorX; }
    void SetAnchorX(float value);
    float AnchorY() const { return mAnchorY; }
    void SetAnchorY(float value);
    bool ShowInterior() const { return mShowInterior; }
    void SetShowInterior(bool value);
    bool ShowBorder() const { return mShowBorder; }
    void SetShowBorder(bool value);
    bool SlicedUVs() const { return mSlicedUVs; }
    void SetSlicedUVs(bool value);
    void FlipSprite(bool x, bool y);
    /// Layout moves the sprite without resizing it.
    bool SetHack = false;

    const engine::Rect& TextureRect() const { return mTextureRect; }
    const engine::Rect& LocalRect() const { return mLocalRect; }
    const std::array<engine::Vector2, 16>& LocalVertices() const { return mLocalVertices; }
    const std::array<engine::Vector2, 16>& UVs() const { return mUVs; }
    engine::Vector4 Borders() const { return {mBorderLeft, mBorderTop, mBorderRight, mBorderBottom}; }

    void UpdateLocalMatrix() override;
    void SelfResizeExtents() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FSlicedSprite(std::string name = {});
    FSlicedSprite(std::string name, std::string_view elementName, float border);
    FSlicedSprite(std::string name, std::string_view elementName, float borderLeft, float borderTop, float borderRight,
                  float borderBottom);

    void RedrawInternal(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty,
                        bool wasAlphaDirty) override;
    void PopulateRenderLayer() override;
    engine::GameObject* Make3DInternal(text::F3DTracker& tracker) override;
    void HandleElementChanged() override { mAreLocalVerticesDirty = true; }
    virtual void UpdateLocalVertices();

private:
    void ComputeGrid();
    void ComputeUVs(float left, float bottom);
    void FlipUVs();
    std::span<const int> IndexList() const;
    /// The pieces the sprite shows (none when it shows neither border nor interior); null when there is none.
    std::span<const int> DrawnIndices() const;
    /// Appends the pieces to the layer and records their span there.
    void WriteGrid(FRenderLayerSpriteAtlas& layer, std::span<const int> indices);

    engine::Vector2 mLocalScale{1.0f, 1.0f};
    FMatrix mLocalConcatenatedMatrix;
    bool mIsMeshDirty = true;
    bool mAreLocalVerticesDirty = true;
    engine::Rect mLocalRect{};
    engine::Rect mTextureRect{};
    float mAnchorX = DefaultAnchorX;
    float mAnchorY = DefaultAnchorY;
    std::array<engine::Vector2, 16> mLocalVertices{};
    std::array<engine::Vector2, 16> mUVs{};
    float mBorderLeft = 0.0f, mBorderTop = 0.0f, mBorderRight = 0.0f, mBorderBottom = 0.0f;
    bool mShowInterior = true;
    bool mShowBorder = true;
    bool mSlicedUVs = true;
    bool mFlipX = false;
    bool mFlipY = false;
};

}  // namespace ui2d
