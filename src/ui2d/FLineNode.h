#pragma once

#include <vector>

#include "ui2d/FDrawableNode.h"

namespace ui2d {

/// A polyline of a given width with one colour per point, its segments meeting in mitred corners: the debug
/// frame-time graph draws with it. It takes the centre of the plain white element, so the colours are its own.
class FLineNode : public FDrawableNode {
public:
    static constexpr std::string_view cWhiteElement = "WhiteSquare.png";
    /// A corner's mitre is at most this many half-widths long.
    static constexpr float cMaxMitreScale = 20.0f;
    /// Below this cosine between the mitre and the segment's normal the mitre takes its longest length.
    static constexpr float cMinMitreCosine = 0.05f;

    std::string_view ClassName() const override { return "FLineNode"; }

    float LineWidth() const { return mLineWidth; }
    /// Seen after Invalidate.
    void SetLineWidth(float value) { mLineWidth = value; }
    const std::vector<engine::Vector2>& Points() const { return mPoints; }
    void SetPoints(std::vector<engine::Vector2> points);
    /// One colour per point; a list shorter than the points draws nothing.
    const std::vector<engine::Color>& Colors() const { return mColors; }
    void SetColors(std::vector<engine::Color> colors);
    /// Seen after Invalidate.
    void AddPoint(engine::Vector2 point, engine::Color color);
    void Invalidate() override { mAreLocalVerticesDirty = true; }
    /// Four corners per segment, in the node's space.
    const std::vector<engine::Vector2>& LocalVertices() const { return mLocalVertices; }

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FLineNode(float lineWidth);

    void RedrawPrep(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty, bool wasAlphaDirty) override;
    void RedrawInternal(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty,
                        bool wasAlphaDirty) override;
    void PopulateRenderLayer() override;
    virtual void UpdateLocalVertices();

private:
    /// The joint vector at the end of segment i: the mitre of the corner there, or the segment's normal at the end.
    engine::Vector2 JointAfter(std::size_t i) const;

    float mLineWidth = 1.0f;
    std::vector<engine::Vector2> mPoints;
    std::vector<engine::Color> mColors;
    std::vector<engine::Vector2> mLocalVertices;
    bool mIsMeshDirty = true;
    bool mAreLocalVerticesDirty = true;
};

/// A stop of a gradient: a place across the rectangle (0 at the bottom or left edge, 1 at the top or right) and
/// its colour.
class FGradientPoint {
public:
    FGradientPoint(float location, engine::Color color) : Location(location), Color(color) {}

    float Location;
    engine::Color Color;
};

/// A rectangle centred on its origin, filled with colour bands between its stops in the order they were added.
class FGradientNode : public FDrawableNode {
public:
    std::string_view ClassName() const override { return "FGradientNode"; }

    bool IsVertical() const { return mIsVertical; }
    float Width() override { return mWidth; }
    void SetWidth(float value) override;
    float Height() override { return mHeight; }
    void SetHeight(float value) override;
    void AddPoint(float location, engine::Color color);
    void ClearPoints();
    const std::vector<FGradientPoint>& Points() const { return mPoints; }
    void Invalidate() override { mAreLocalVerticesDirty = true; }
    const std::vector<engine::Vector2>& LocalVertices() const { return mLocalVertices; }
    const std::vector<engine::Color>& LocalColors() const { return mLocalColors; }

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;
    /// Docked, the rectangle takes the docked size.
    void SelfResizeExtents() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit FGradientNode(bool isVertical);

    void RedrawInternal(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty,
                        bool wasAlphaDirty) override;
    void PopulateRenderLayer() override;
    virtual void UpdateLocalVertices();

private:
    float mWidth = 0.0f, mHeight = 0.0f;
    std::vector<FGradientPoint> mPoints;
    std::vector<engine::Vector2> mLocalVertices;
    std::vector<engine::Color> mLocalColors;
    bool mIsVertical = true;
    bool mIsMeshDirty = true;
    bool mAreLocalVerticesDirty = true;
};

}  // namespace ui2d
