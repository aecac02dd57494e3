#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/FXmlElement.h"
#include "engine/Math.h"
#include "engine/font/Font.h"
#include "text/FFont.h"
#include "text/FLabelGeomCache.h"
#include "text/FLetterQuad.h"
#include "text/FTextParams.h"
#include "text/FTextSpan.h"
#include "ui2d/FMatrix.h"
#include "ui2d/FNode.h"
#include "ui2d/FShader.h"

namespace ui2d {
class FRenderLayer;
class FRenderLayerSpriteAtlas;
}  // namespace ui2d

namespace text {

/// A piece of text on the interface: nearly every word of the menus, the HUD, dialogs and the console. It shows
/// its text in a font style at a point size, written in label markup or plain, wrapped and clipped to its
/// extents, justified inside them, shrunk (and grown back) to fit them or cut with dots, and draws its glyphs into
/// the render layers of its stage.
class FLabel : public ui2d::FNode {
public:
    /// Growing and shrinking step between sizes when sprite sizes are not clamped to.
    static constexpr float cPointSizeIncrement = 2.0f;
    static constexpr float cDynamicFontMinimumPointSize = 6.0f;
    /// Redraws that rebuild the glyphs after each invalidation.
    static constexpr int cInvalidationRedraws = 5;
    static constexpr int cShrinkPasses = 10;
    /// Dynamic glyphs are widened by this many points on every side, room for an outline.
    static constexpr float cOutlineMargin = 3.0f;
    /// The size at which the fonts' visual adjustments are authored.
    static constexpr float cAdjustmentReferenceSize = 48.0f;

    std::string_view ClassName() const override { return "FLabel"; }

    // Font and size.
    void SetFont(const std::string& fontStyleName, float pointSize, bool allowAutoDynamic = true);
    void SetPointSize(float value);
    float PointSize() const;
    float DesiredPointSize() const { return mDesiredPtSize; }
    float MinPointSize() const { return mMinimumPointSize; }
    void SetMinPointSize(float value);
    void ResetText();
    void ShrinkToFitContainer(bool which);
    bool IsShrinkToFitContainer() const { return mShrinkToFitContainer; }
    void ConvertToEllipses(bool which);
    bool IsConvertToEllipses() const { return mConvertToEllipses; }
    void ClampToFontPointSize(bool clamp);
    virtual void UpdateShader();
    FFont* Font() const { return mBaseFont.Get(); }
    FFont* FallBackFont() const { return mFallBackFont.Get(); }
    bool MaxFallBackReached() const { return mMaxFallBackReached; }
    const std::string& FontStyleName() const { return mFontStyleName; }
    bool IsDynamic() const { return mIsDynamic; }
    int DynamicFontSize() const { return mDynamicFontSize; }
    ui2d::FShader* Shader() const { return mShader.Get(); }

    // Text and look.
    virtual const std::string& Text() const { return mRawText; }
    virtual void SetText(const std::string& text);
    engine::Color Color() const override { return FNode::Color(); }
    void SetColor(engine::Color value) override;
    bool UsesMarkup() const { return mUsesMarkup; }
    void SetUsesMarkup(bool value);
    engine::FontStyle Style() const { return mDynamicFontStyle; }
    void SetStyle(engine::FontStyle value);
    bool Wrap() const { return mTextParams.Wrap(); }
    void SetWrap(bool value);
    float ClipWidth() const { return mTextParams.ClipWidth(); }
    void SetClipWidth(float value);
    int WrapAddSpaces() const { return mTextParams.WrapAddSpaces(); }
    void SetWrapAddSpaces(int value);
    bool ClipX() const { return mClipX; }
    void SetClipX(bool value);
    bool ClipY() const { return mClipY; }
    void SetClipY(bool value);
    const FTextParams& TextParams() const { return mTextParams; }
    void SetTextParams(const FTextParams& params) { mTextParams = params; }
    int MaxQuads() const { return mMaxQuads; }
    void SetMaxQuads(int value);
    void ClearMaxQuads();
    Sides JustificationX() const { return mJustificationX; }
    void SetJustificationX(Sides value);
    Sides JustificationY() const { return mJustificationY; }
    void SetJustificationY(Sides value);
    void Justify(Sides jx, Sides jy);
    void ClipAndWrap(bool value);
    virtual engine::Vector2 LocalScale() const { return mLocalScale; }
    virtual void SetLocalScale(engine::Vector2 value);
    engine::Vector4 TuneVisualAdjustments() const { return aTuneVisualAdjustments; }
    void SetTuneVisualAdjustments(engine::Vector4 value) { aTuneVisualAdjustments = value; }

    // Results.
    float TextWidth();
    float TextHeight();
    const engine::Rect& TextRect() const { return mTextRect; }
    int TotalQuads() const { return mTotalNumberOfFacetsNeeded; }
    const FLetterQuadLines& LetterQuadLines() const { return mLetterQuadLines; }
    int GetQuadLineCount() const { return static_cast<int>(mLetterQuadLines.size()); }
    engine::Vector2 CursorPosition() const { return mCursorPosition; }
    engine::Vector2 DefaultCursorPosition();
    bool FailureToGetChar() const { return mFailureToGetChar; }
    /// The frame in which the glyph page under a dynamic label was last rebuilt; -1 before.
    std::int64_t BadTextureFrame() const { return mBadTextureFrame; }

    // Invalidation and layout.
    void Invalidate() override;
    void CreateTextQuads();
    void UpdateJustification();
    void UpdateLocalPosition();
    float GetOffsetForJustificationX(float lineWidth);
    float GetOffsetForJustificationY(float minY, float maxY);
    void SelfResizeExtents() override;
    void ClearQuads();
    bool IncPointSize();
    bool DecPointSize();
    bool CanIncPointSize(float& newSize) const;
    bool CanDecPointSize(float& newSize) const;
    int ClampDynamicFontSize(int size) const;

    // Drawing (FLabelDrawing.cpp).
    void UpdateLocalMatrix() override;
    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    /// A dynamic label inside a text field shows a rebuilt glyph page at once: it lays out and fills its layers.
    void ForceUpdateUVs();
    void PopulateRenderLayerDirect();
    void UpdateGeomCache();
    void PopulateFromGeomCache();
    const FLabelGeomCache& GeomCache() const { return mGeomCache; }
    /// The layers that hold the label's glyphs since its last population, in drawing order.
    std::vector<ui2d::FRenderLayer*> LastRenderLayers() const;

    void DelayedDispose() override;
    void ReleaseShader() { mShader = nullptr; }
    void ReleaseQuadData();

    /// Lets the fonts redraw the labels that show them when their glyph page is rebuilt.
    static void InstallTextHost();

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FLabel(std::string name, std::string fontStyleName, std::string text, float pointSize,
           bool shrinkToFitContainer = true, bool usesMarkup = true, bool convertToEllipses = false);
    FLabel(std::string fontStyleName, std::string text, float pointSize, bool shrinkToFitContainer, bool usesMarkup,
           bool convertToEllipses);
    FLabel(std::string name, std::string fontStyleName, std::string text, const FTextParams& textParams,
           float pointSize, bool shrinkToFitContainer = true, bool usesMarkup = true, bool convertToEllipses = false);
    ~FLabel() override;
    /// The construction steps that set properties through the label's own setters.
    void OnMade() override;

    void RedrawPrep(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty, bool wasAlphaDirty) override;
    void RedrawInternal(bool shouldForceDirty, bool shouldUpdateDepth, bool wasMatrixDirty,
                        bool wasAlphaDirty) override;
    virtual void PopulateRenderLayer();
    /// Fills layers of the label's own with its glyphs and hands them to the tracker; the label leaves its 2D
    /// layers. Returns none.
    engine::GameObject* Make3DInternal(F3DTracker& tracker) override;

private:
    struct Pending {
        std::string fontStyleName;
        std::string text;
        float pointSize = 0.0f;
    };
    /// One layer the label filled, and the generation it had then: a layer that went back to its pool since is
    /// someone else's.
    struct DrawnLayer {
        engine::Weak<ui2d::FRenderLayer> layer;
        int generation = 0;
    };
    struct Emit;

    // Layout steps.
    bool CreateTextQuadsInternal();
    bool CreateTextQuadsDynamic();
    bool BuildQuads(bool spansFirst, int dynamicFontSize, engine::FontStyle dynamicFontStyle);
    void DoTextUpdate();
    void GetShrinkWrapSettings(bool& allowShrink, float& wrapScale);
    void ProcessFontFailure();
    void ShrinkToFit();
    bool RunQuadBuilder();
    void MarkFacetsChangedIfCountChanged(int oldCount);
    bool ExtentsArePositive();
    void MarkTextChanged();

    // Drawing steps.
    bool CanPopulate() const;
    engine::Vector4 VisualAdjustment(engine::Vector2& offset) const;
    engine::Color BaseColor() const;
    engine::Vector4 TintVector() const;
    void WalkGlyphs(const std::function<void(const FLetterQuadGroup&, int count, bool backwards)>& visit) const;
    /// While baking: a layer of the label's own for the group, the tracker's from an earlier bake where it can be.
    ui2d::FRenderLayerSpriteAtlas* TakeBakeLayer(ui2d::FStage& stage, const ui2d::FAtlas* atlas, FFontShader shader,
                                                 int quads, int& start);
    /// The layer for a run of quads, with the run's span recorded from `start`.
    ui2d::FRenderLayerSpriteAtlas* TakeLayer(const ui2d::FAtlas* atlas, FFontShader shader, int quads,
                                             std::vector<DrawnLayer>& previous, int& start);
    /// Takes the label's glyphs out of its layers; false when it has none to write again.
    bool BeginPopulation(std::vector<DrawnLayer>& previous);
    void SetMaterialValues(ui2d::FRenderLayerSpriteAtlas& layer) const;
    void ReleaseLayers(std::vector<DrawnLayer>& layers);
    bool LastLayersStillOurs() const;
    static void PrePass(FLabel& label, ui2d::FRenderLayer& layer);
    static void PostPass(FLabel& label, ui2d::FRenderLayer& layer);

    Pending mPending;
    engine::Ref<FFont> mBaseFont;
    engine::Ref<FFont> mFallBackFont;
    bool mMaxFallBackReached = false;
    std::string mFontStyleName;
    std::string mRawText;
    bool mUsesMarkup = true;
    FTextSpans mSpans;
    core::FXmlElement mMarkupDoc;
    FLetterQuadLines mLetterQuadLines;
    bool mMeshIsDirty = true;
    engine::Vector2 mLocalScale{1.0f, 1.0f};
    ui2d::FMatrix mLocalConcatenatedMatrix;
    Sides mJustificationX = Sides::CenterX;
    Sides mJustificationY = Sides::CenterY;
    bool mDoesTextNeedUpdate = true;
    bool mDoesLocalPositionNeedUpdate = true;
    bool mDoesJustificationNeedUpdate = true;
    bool mDoSpansNeedUpdate = true;
    bool mClipX = false;
    bool mClipY = false;
    engine::Rect mTextRect;
    FTextParams mTextParams;
    bool mShrinkToFitContainer = true;
    bool mConvertToEllipses = true;
    bool mClampToFontPointSize = true;
    float mDesiredPtSize = -1.0f;
    float mMinimumPointSize = -1.0f;
    bool mTryExpand = true;
    float mWrapScale = 1.0f;
    engine::Ref<ui2d::FShader> mShader;
    int mTotalNumberOfFacetsNeeded = 0;
    int mDynamicFontSize = 32;
    engine::FontStyle mDynamicFontStyle = engine::FontStyle::Normal;
    engine::Vector2 mCursorPosition{0.0f};
    bool mIsDynamic = false;
    FLabelGeomCache mGeomCache;
    engine::Vector2 mDefaultCursorPosition{0.0f};
    /// Where root motion places the label's layers in this redraw.
    engine::Vector3 mPreCalculatedRootMotionPosition{0.0f};
    std::vector<DrawnLayer> mLastRenderLayers;
    /// The layers taken while the label is baked into 3D objects.
    std::vector<engine::Ref<ui2d::FRenderLayerSpriteAtlas>> tempRenderLayers;
    bool mLabelMaking3D = false;
    engine::Vector4 aTuneVisualAdjustments{0.0f};
    engine::Vector4 aTuneVisualAdjustmentsLast{0.0f};
    int mMaxQuads = std::numeric_limits<int>::max();
    bool mFailureToGetChar = false;
    int mInValidationCounter = 0;
    std::int64_t mBadTextureFrame = -1;

    static constexpr std::array<int, 17> mPretendFontSizes = {6,  7,  8,  9,  10, 11, 12, 16, 20,
                                                              24, 28, 32, 36, 48, 64, 72, 96};
};

}  // namespace text
