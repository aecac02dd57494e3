/*
 * Turns a label's text into placed letter quads in steps driven by dirty flags: spans from the raw
 * text or markup, quad lines from the spans, then offsets from the justification. Setters mark
 * results as stale, and CreateTextQuads rebuilds them by the sprite or the dynamic path before
 * ShrinkToFit steps the point size until the text fits its extents. When a glyph cannot be had,
 * ProcessFontFailure moves the label to a fallback font and has the spans made again.
 */
#include "text/FLabel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/FAssert.h"
#include "core/FConfigCore.h"
#include "core/FLog.h"
#include "engine/Time.h"
#include "math/FMath.h"
#include "text/FFontShaders.h"
#include "text/FTextBuilder.h"
#include "text/FTextEntry.h"
#include "text/Utf16.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FCameraBatch.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"
#include "ui2d/FStage.h"
#include "ui2d/Tessera.h"

namespace text {
namespace {

// Under the default rounding mode ties go to the even number: 12.5 becomes 12 and 13.5 becomes 14.
float RoundHalfEven(float value) {
    return std::nearbyint(value);
}

// Compares squared lengths, which saves the root. Differences below the threshold count as no
// change, so they cause no redraw.
bool Differs(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = a - b;
    return glm::dot(d, d) >= ui2d::FNode::cSameValueDistanceSquared;
}

bool Differs(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= ui2d::FNode::cSameValueDistanceSquared;
}

/// The size tests leave this much room before a size counts as reached.
constexpr float cSizeSlack = 0.1f;
/// Text smaller than this share of the extents may grow.
constexpr float cGrowShare = 0.9f;
/// Text may overflow its extents by this many units before it shrinks.
constexpr float cOverflowAllowance = 3.0f;
/// The size the text layout lays a sprite label out at; sprite glyphs come at their own size.
constexpr int cSpriteLayoutSize = 24;

}  // namespace

FLabel::FLabel(std::string name, std::string fontStyleName, std::string text, float pointSize,
               bool shrinkToFitContainer, bool usesMarkup, bool convertToEllipses)
    : FLabel(std::move(name), std::move(fontStyleName), std::move(text), FTextParams(), pointSize, shrinkToFitContainer,
             usesMarkup, convertToEllipses) {}

FLabel::FLabel(std::string fontStyleName, std::string text, float pointSize, bool shrinkToFitContainer, bool usesMarkup,
               bool convertToEllipses)
    : FLabel(std::string(), std::move(fontStyleName), std::move(text), FTextParams(), pointSize, shrinkToFitContainer,
             usesMarkup, convertToEllipses) {}

// Style, text and size are only stored here; OnMade applies them, and until then the label has no
// font.
FLabel::FLabel(std::string name, std::string fontStyleName, std::string text, const FTextParams& textParams,
               float pointSize, bool shrinkToFitContainer, bool usesMarkup, bool convertToEllipses)
    : FNode(std::move(name)),
      mPending{std::move(fontStyleName), std::move(text), pointSize},
      mUsesMarkup(usesMarkup),
      mTextParams(textParams),
      mShrinkToFitContainer(shrinkToFitContainer),
      // Dots cut what shrinking would have made fit, so the two never go together.
      mConvertToEllipses(convertToEllipses && !shrinkToFitContainer) {}

FLabel::~FLabel() {
    ReleaseQuadData();
}

// InstallTextHost runs before SetFont so that the hooks are in place when a dynamic font begins to
// track this label. The pending values are cleared last, because the setters read them by
// reference.
void FLabel::OnMade() {
    FNode::OnMade();
    InstallTextHost();
    SetColor(engine::Color::White());
    SetText(mPending.text);
    SetFont(mPending.fontStyleName, mPending.pointSize, true);
    UpdateShader();
    mPending = {};
}

// ---- Font and size ----

void FLabel::SetFont(const std::string& fontStyleName, float pointSize, bool allowAutoDynamic) {
    // The limit is the smallest normal float, so sizes must be practically equal to count as the
    // same. The stored name is the one left by the conversions below.
    if (fontStyleName == mFontStyleName && std::abs(pointSize - mDesiredPtSize) < std::numeric_limits<float>::min())
        return;
    std::string name = fontStyleName;
    // ProcessFontFailure passes false here, so that a fallback font is not converted to yet
    // another one.
    if (allowAutoDynamic) {
        if (core::FConfigCore::HybridDynamicFonts && FFont::cConvertBitmapFontsToDynamicFontsWhenPossible)
            name = FFont::ConvertToDynamicFontHybridList(name);
        else if (FFont::cConvertBitmapFontsToDynamicFontsWhenPossible && core::FConfigCore::DynamicFonts)
            name = FFont::ConvertToDynamicFont(name);
    }
    // With dynamic fonts switched off this applies to every caller, whatever allowAutoDynamic
    // says.
    if (!core::FConfigCore::DynamicFonts) name = FFont::ConvertToDynamicFontToSpriteFont(name);
    mFontStyleName = name;
    mDoSpansNeedUpdate = true;

    if (auto dynamic = FFont::DynamicFonts.find(name); dynamic != FFont::DynamicFonts.end()) {
        mBaseFont = dynamic->second;
        mMinimumPointSize = cDynamicFontMinimumPointSize;
        mDesiredPtSize = pointSize;
        mDynamicFontSize = static_cast<int>(pointSize);
        SetPointSize(pointSize);
        mDynamicFontStyle = engine::FontStyle::Normal;
        mBaseFont->TrackLabel(this);
        mIsDynamic = true;
    } else {
        ui2d::FAtlasManager& manager = ui2d::FAtlasManager::Shared();
        const FFontStyle* style = manager.GetFontStyle(name);
        if (!style) {
            // The default replaces the unknown name in the member as well, because later size
            // lookups go by mFontStyleName.
            mFontStyleName = FFont::DefaultStyleStroke;
            style = manager.GetFontStyle(mFontStyleName);
        }
        if (style) mMinimumPointSize = style->SmallestPointSize();
        mDesiredPtSize = pointSize;
        float inverse = 1.0f;
        mBaseFont = manager.GetBaseFontWithStyleAndSize(mFontStyleName, RoundHalfEven(pointSize), inverse);
        SetPointSize(pointSize);
        mIsDynamic = false;
    }
    // The shader follows from the base font, so it is chosen after either branch has set one.
    UpdateShader();
}

// A dynamic font is asked for glyphs of the wanted size, whereas a sprite font exists at fixed
// sizes and is brought to the wanted size by the local scale. For sprites the font is therefore
// looked up again on each change, since another entry may fit better.
void FLabel::SetPointSize(float value) {
    // Read before the font or scale changes, because PointSize is computed from both.
    const float old = PointSize();
    float inverse = 1.0f;
    if (!mBaseFont || !mBaseFont->IsDynamic()) {
        FFont* font =
            ui2d::FAtlasManager::Shared().GetBaseFontWithStyleAndSize(mFontStyleName, RoundHalfEven(value), inverse);
        // Spans name the font they are drawn in, so a size served by another sprite font needs them again.
        if (font != mBaseFont.Get()) mDoSpansNeedUpdate = true;
        mBaseFont = font;
    }
    if (mBaseFont && mBaseFont->IsDynamic())
        mDynamicFontSize = static_cast<int>(std::max(cDynamicFontMinimumPointSize, value));
    // When clamped, the label is drawn at the size of the entry found rather than at the exact
    // value, so the scale is the entry's own.
    if (mClampToFontPointSize) {
        mWrapScale = 1.0f;
        SetLocalScale({inverse, inverse});
        if (mIsDynamic) mDynamicFontSize = ClampDynamicFontSize(mDynamicFontSize);
    } else if (mBaseFont && mBaseFont->PointSize() > 0.0f) {
        // A value of 20 on a font whose own size is 36 gives a scale of about 0.56. If the entry's
        // own scale is 0.5, the wrap scale is about 1.11: how far the text is stretched beyond the
        // entry's size.
        const float s = value / mBaseFont->PointSize();
        SetLocalScale({s, s});
        mWrapScale = s / inverse;
    }
    // A negative desired size means that none is set yet, so the first size applied becomes the
    // one asked for.
    if (mDesiredPtSize < 0.0f) mDesiredPtSize = value;
    if (old != value) Invalidate();
}

// The size is derived, not stored: a sprite font of 24 at local scale 0.75 reports 18. Changing
// the local scale thus changes the size.
float FLabel::PointSize() const {
    if (!mBaseFont) return 0.0f;
    if (mBaseFont->IsDynamic()) return static_cast<float>(mDynamicFontSize);
    return mLocalScale.x * mBaseFont->PointSize();
}

// The list must be in ascending order, since its ends serve as the limits. With 12, 18 and 24, a
// size of 30 becomes 24 and 10 becomes 12; without a list the size passes unchanged.
int FLabel::ClampDynamicFontSize(int size) const {
    if (!mBaseFont || !mBaseFont->mAvailablePointSizes || mBaseFont->mAvailablePointSizes->empty()) return size;
    const std::vector<int>& sizes = *mBaseFont->mAvailablePointSizes;
    return std::min(std::max(size, sizes.front()), sizes.back());
}

// Only finds the next smaller size, leaving the label as it is; newSize is -1 whenever the answer
// is false. The slack absorbs rounding, so with a minimum of 12 a label at 12.05 counts as being
// there.
bool FLabel::CanDecPointSize(float& newSize) const {
    newSize = -1.0f;
    const float p = PointSize();
    if (p <= mMinimumPointSize + cSizeSlack) return false;
    if (mBaseFont && mBaseFont->IsDynamic()) {
        // The built-in list stands in when the font brings no sizes of its own.
        std::vector<int> sizes(mPretendFontSizes.begin(), mPretendFontSizes.end());
        if (mBaseFont->mAvailablePointSizes && !mBaseFont->mAvailablePointSizes->empty())
            sizes = *mBaseFont->mAvailablePointSizes;
        // Searching an ascending list from the back finds the largest size below the current one:
        // with 12, 18 and 24, a label at 24 gets 18.
        auto smaller = std::find_if(sizes.rbegin(), sizes.rend(), [&](int s) { return static_cast<float>(s) < p; });
        if (smaller == sizes.rend()) return false;
        newSize = std::max(mMinimumPointSize, static_cast<float>(*smaller));
        return true;
    }
    float c = 0.0f;
    if (mClampToFontPointSize) {
        const float start = RoundHalfEven(p);
        c = static_cast<float>(
            ui2d::FAtlasManager::Shared().GetNextSmallerPointSize(mFontStyleName, static_cast<int>(start)));
        // A style answers with the start itself when nothing smaller exists, so a result that is
        // not smaller ends the shrinking.
        if (c < 0.0f || c >= start) return false;
    } else {
        // The step is cut off at the minimum, so the last one lands on it exactly.
        c = std::max(p - cPointSizeIncrement, mMinimumPointSize);
        if (c < 0.0f || c >= p) return false;
    }
    if (c <= mMinimumPointSize - math::FMath::Epsilon) return false;
    newSize = c;
    return true;
}

// The counterpart of CanDecPointSize, bounded by the desired size: a label grows back only to what
// was asked for. Dynamic fonts have no branch of their own here.
bool FLabel::CanIncPointSize(float& newSize) const {
    newSize = -1.0f;
    const float p = PointSize();
    if (p >= mDesiredPtSize - cSizeSlack) return false;
    float c = 0.0f;
    if (mClampToFontPointSize) {
        const float start = RoundHalfEven(p);
        c = static_cast<float>(
            ui2d::FAtlasManager::Shared().GetNextLargerPointSize(mFontStyleName, static_cast<int>(start)));
        if (c < 0.0f || start >= c) return false;
    } else {
        c = std::min(p + cPointSizeIncrement, mDesiredPtSize);
        if (c < 0.0f || p >= c) return false;
    }
    // A sprite size can jump past the limit: with 20 desired and 24 as the next size, the label
    // stays where it is.
    if (c >= mDesiredPtSize + math::FMath::Epsilon) return false;
    newSize = c;
    return true;
}

bool FLabel::IncPointSize() {
    float size = -1.0f;
    if (!CanIncPointSize(size) || size <= 0.0f) return false;
    SetPointSize(size);
    return true;
}

bool FLabel::DecPointSize() {
    float size = -1.0f;
    if (!CanDecPointSize(size) || size <= 0.0f) return false;
    SetPointSize(size);
    return true;
}

// Fitting starts over from the desired size, since the size in use was found under the old
// minimum.
void FLabel::SetMinPointSize(float value) {
    mMinimumPointSize = value;
    ResetText();
}

// Restarts the fitting: the label goes back to its desired size, and mTryExpand lets ShrinkToFit
// grow it again.
void FLabel::ResetText() {
    SetPointSize(mDesiredPtSize);
    mTryExpand = true;
    Invalidate();
    MarkDirtyRecursive();
}

void FLabel::ShrinkToFitContainer(bool which) {
    if (which == mShrinkToFitContainer) return;
    mShrinkToFitContainer = which;
    if (which) mConvertToEllipses = false;
    ResetText();
}

void FLabel::ConvertToEllipses(bool which) {
    // A request to change the dots is ignored while shrinking is on, which keeps the two apart as
    // the constructor does.
    if (which == mConvertToEllipses || mShrinkToFitContainer) return;
    mConvertToEllipses = which;
    ResetText();
}

void FLabel::ClampToFontPointSize(bool clamp) {
    if (clamp == mClampToFontPointSize) return;
    mClampToFontPointSize = clamp;
    ResetText();
}

// Must be called after each change of font that may bring another shader preset; without a font
// the default shader serves.
void FLabel::UpdateShader() {
    mShader = mBaseFont ? FFontShaders::Get(mBaseFont->FontShader()) : ui2d::FShader::DefaultShader();
}

// ---- Text and look ----

void FLabel::SetText(const std::string& text) {
    if (text == mRawText) return;
    mRawText = text;
    // The parsed document belongs to the old text. If it stayed, DoTextUpdate would build the
    // spans from it instead of parsing the new text.
    mMarkupDoc = {};
    mDoSpansNeedUpdate = true;
    Invalidate();
    MarkDirtyRecursive();
    mDoesJustificationNeedUpdate = true;
}

void FLabel::SetColor(engine::Color value) {
    if (!Differs(value, FNode::Color())) return;
    Invalidate();
    FNode::SetColor(value);
    SetAlphaIsDirty(true);
    // Spans carry their colour, so they must be made again and not merely laid out again.
    mDoSpansNeedUpdate = true;
}

void FLabel::SetUsesMarkup(bool value) {
    if (value == mUsesMarkup) return;
    mUsesMarkup = value;
    mDoSpansNeedUpdate = true;
    Invalidate();
}

void FLabel::SetStyle(engine::FontStyle value) {
    if (value == mDynamicFontStyle) return;
    mDynamicFontStyle = value;
    Invalidate();
}

void FLabel::SetWrap(bool value) {
    if (value == mTextParams.Wrap()) return;
    mTextParams.SetWrap(value);
    Invalidate();
}

void FLabel::SetClipWidth(float value) {
    if (value == mTextParams.ClipWidth()) return;
    mTextParams.SetClipWidth(value);
    Invalidate();
}

void FLabel::SetWrapAddSpaces(int value) {
    if (value == mTextParams.WrapAddSpaces()) return;
    mTextParams.SetWrapAddSpaces(value);
    Invalidate();
}

void FLabel::SetClipX(bool value) {
    if (value == mClipX) return;
    mClipX = value;
    Invalidate();
}

void FLabel::SetClipY(bool value) {
    if (value == mClipY) return;
    mClipY = value;
    Invalidate();
}

void FLabel::SetMaxQuads(int value) {
    mMaxQuads = value;
    Invalidate();
}

void FLabel::ClearMaxQuads() {
    mMaxQuads = std::numeric_limits<int>::max();
    Invalidate();
}

void FLabel::SetJustificationX(Sides value) {
    if (value == mJustificationX) return;
    mJustificationX = value;
    // Only the placement depends on the side, so the quads themselves are not marked for a new
    // layout.
    mDoesJustificationNeedUpdate = true;
}

void FLabel::SetJustificationY(Sides value) {
    if (value == mJustificationY) return;
    mJustificationY = value;
    mDoesJustificationNeedUpdate = true;
}

void FLabel::Justify(Sides jx, Sides jy) {
    SetJustificationX(jx);
    SetJustificationY(jy);
}

void FLabel::ClipAndWrap(bool value) {
    SetClipX(value);
    SetClipY(value);
    SetWrap(value);
    Invalidate();
}

// Marks only the matrix; a caller that changes the scale to reach another point size must
// invalidate the text itself, as SetPointSize does.
void FLabel::SetLocalScale(engine::Vector2 value) {
    if (!Differs(value, mLocalScale)) return;
    mLocalScale = value;
    SetMatrixDirty();
}

// ---- Results ----

float FLabel::TextWidth() {
    // Measuring lays the text out first if it is stale. ShrinkToFit calls this from within
    // CreateTextQuads, which does not recurse because a successful build has already cleared the
    // flag.
    if (mDoesTextNeedUpdate) CreateTextQuads();
    return mTextRect.width * ScaleX() * mLocalScale.x;
}

float FLabel::TextHeight() {
    if (mDoesTextNeedUpdate) CreateTextQuads();
    return mTextRect.height * ScaleY() * mLocalScale.y;
}

engine::Vector2 FLabel::DefaultCursorPosition() {
    UpdateJustification();
    return mDefaultCursorPosition;
}

// ---- Invalidation and layout ----

void FLabel::Invalidate() {
    // Everything from the quads onwards becomes stale, but not the spans: a setter that changes
    // their text, font or colour must also set mDoSpansNeedUpdate.
    mDoesTextNeedUpdate = true;
    mDoesJustificationNeedUpdate = true;
    mMeshIsDirty = true;
    mGeomCache.IsDirty = true;
    mInValidationCounter = cInvalidationRedraws;
}

bool FLabel::ExtentsArePositive() {
    const engine::Rect extents = Extents();
    return extents.width > 0.0f && extents.height > 0.0f;
}

// Tells the layout whether a smaller size is still to be had and how far the text is scaled.
// Without shrinking, or with empty extents, it reports no shrinking and a scale of 1.
void FLabel::GetShrinkWrapSettings(bool& allowShrink, float& wrapScale) {
    allowShrink = false;
    wrapScale = 1.0f;
    if (!mShrinkToFitContainer || !ExtentsArePositive()) return;
    float unused = 0.0f;
    allowShrink = CanDecPointSize(unused);
    wrapScale = mWrapScale;
}

void FLabel::DoTextUpdate() {
    if (mDoSpansNeedUpdate) {
        if (mUsesMarkup) {
            // A document kept from an earlier pass is used again, so a change of font or colour
            // does not parse the markup anew.
            if (mMarkupDoc)
                mSpans = FTextBuilder::GetSpansFromMarkup(mMarkupDoc, mBaseFont.Get(), FNode::Color());
            else
                mSpans = FTextBuilder::GetSpansFromMarkup(mRawText, mBaseFont.Get(), FNode::Color(), mMarkupDoc);
        } else {
            // Plain text becomes a single span in the label's own font and colour.
            mSpans.clear();
            auto span = std::make_unique<FTextSpanString>();
            span->Text = ToUtf16(mRawText);
            span->Font = mBaseFont;
            span->Color = FNode::Color();
            span->PointSize = mDesiredPtSize;
            mSpans.push_back(std::move(span));
        }
        mDoSpansNeedUpdate = false;
    }
    mDoesTextNeedUpdate = false;
}

void FLabel::ClearQuads() {
    ReleaseQuadData();
    mLetterQuadLines.clear();
    mTotalNumberOfFacetsNeeded = 0;
}

// Speaks to the stage only when the number of quads differs, since an unchanged count needs no
// regrouping there; the caller must save the old count before the layout.
void FLabel::MarkFacetsChangedIfCountChanged(int oldCount) {
    if (OnStage() && oldCount != mTotalNumberOfFacetsNeeded)
        if (ui2d::FStage* stage = Stage()) stage->HandleFacetsChanged();
}

// The shared layout of both font kinds. It returns false only when the font could not supply the
// text; having no font or no spans on the sprite path clears the quads and counts as success.
bool FLabel::BuildQuads(bool spansFirst, int dynamicFontSize, engine::FontStyle dynamicFontStyle) {
    bool allowShrink = false;
    float wrapScale = 1.0f;
    if (spansFirst) {
        if (mDoesTextNeedUpdate) DoTextUpdate();
        if (!mBaseFont || mSpans.empty()) {
            ClearQuads();
            return true;
        }
        GetShrinkWrapSettings(allowShrink, wrapScale);
    } else {
        GetShrinkWrapSettings(allowShrink, wrapScale);
        if (mDoesTextNeedUpdate) DoTextUpdate();
    }
    const int old = mTotalNumberOfFacetsNeeded;
    // Wrapping and dots need a width to cut at, so the extents supply one when none is set; zero
    // or less counts as unset.
    if ((mTextParams.Wrap() || mConvertToEllipses) && mTextParams.ClipWidth() <= 0.0f)
        mTextParams.SetClipWidth(Extents().width);
    // The old quads go back before the layout asks for new ones, so with pooling they can be used
    // again at once.
    ReleaseQuadData();
    bool fontFailed = false;
    std::optional<FLetterQuadLines> lines = FTextBuilder::GetQuadInfoForText(
        mSpans, mTextParams, allowShrink, wrapScale, mConvertToEllipses, mBaseFont.Get(), fontFailed,
        mMaxFallBackReached, dynamicFontSize, dynamicFontStyle);
    if (!lines) {
        mLetterQuadLines.clear();
        ProcessFontFailure();
        mTotalNumberOfFacetsNeeded = 0;
        // ShrinkToFit reads this flag to end its loop, as there are no quads left to measure.
        mFailureToGetChar = true;
        return false;
    }
    // The layout's own glyph requests may have invalidated this label; what it just laid out is current.
    mDoesTextNeedUpdate = false;
    mLetterQuadLines = std::move(*lines);
    mTotalNumberOfFacetsNeeded = 0;
    for (const auto& line : mLetterQuadLines) mTotalNumberOfFacetsNeeded += line->GetTotalQuadCount();
    MarkFacetsChangedIfCountChanged(old);
    // This sets mTextRect, which TextWidth and TextHeight read, so it must run before the fitting
    // measures anything.
    UpdateLocalPosition();
    return true;
}

bool FLabel::CreateTextQuadsInternal() {
    return BuildQuads(true, cSpriteLayoutSize, engine::FontStyle::Normal);
}

bool FLabel::CreateTextQuadsDynamic() {
    return BuildQuads(false, mDynamicFontSize, mDynamicFontStyle);
}

bool FLabel::RunQuadBuilder() {
    return mIsDynamic ? CreateTextQuadsDynamic() : CreateTextQuadsInternal();
}

// Looks for the first text span with characters the current font lacks and switches the whole
// label to a fallback. It stops after one switch; other spans are judged by the new font if the
// layout fails again.
void FLabel::ProcessFontFailure() {
    for (const auto& span : mSpans) {
        const auto* text = dynamic_cast<const FTextSpanString*>(span.get());
        if (!text) continue;
        // Once a fallback is in use the search goes on from it, so repeated failures move along
        // the fallbacks instead of starting from the same font.
        const FFont* considered = mFallBackFont ? mFallBackFont.Get() : mBaseFont.Get();
        if (!considered || !considered->HasMissingChars(text->Text)) continue;
        bool isMax = false;
        const std::string name = FFont::GetFallBackFont(considered, mFontStyleName, text->Text, isMax);
        // The size in use becomes the size asked for, so that the new font is not grown past it.
        const float size = PointSize();
        // The impossible size defeats the early return in SetFont, which would otherwise skip the
        // work when name and size are unchanged.
        mDesiredPtSize = -1.0f;
        SetFont(name, size, false);
        // SetFont has just put the new font into mBaseFont, so this line must come after it.
        mFallBackFont = mBaseFont;
        mMaxFallBackReached = isMax;
        // Spans name their font: they are made again for the new one.
        mDoSpansNeedUpdate = true;
        return;
    }
}

void FLabel::CreateTextQuads() {
    core::FAssert::That(mBaseFont, "Font == null!  Impossible");
    // Empty text needs no layout. The flag is cleared here because no builder runs to do it, and
    // measuring would otherwise come back each time.
    if (mRawText.empty()) {
        ClearQuads();
        mSpans.clear();
        mDoesTextNeedUpdate = false;
        return;
    }
    if (!RunQuadBuilder()) return;
    if (DebugMe)
        core::FLog::Log(fmt::format("CTQ: {} {},{},{},{} tw:{} th:{} tx:{} ty:{}", Name, CachedExtents().x,
                                    CachedExtents().y, CachedExtents().width, CachedExtents().height, TextWidth(),
                                    TextHeight(), mTextRect.x, mTextRect.y));
    ShrinkToFit();
}

// Moves the size one step per pass and lays the text out again, since wrapping can change the
// height in ways that no ratio predicts. The fixed number of passes bounds the work even if no
// size fits.
void FLabel::ShrinkToFit() {
    if (!mShrinkToFitContainer || !ExtentsArePositive()) return;
    for (int pass = 0; pass < cShrinkPasses; ++pass) {
        const engine::Rect extents = Extents();
        const float width = TextWidth();
        const float height = TextHeight();
        // In extents 200 wide, text below 180 may grow and text above 203 must shrink; between the
        // two the width is accepted. Being small in either direction is enough to try growing.
        if (mTryExpand && (width < cGrowShare * extents.width || height < cGrowShare * extents.height)) {
            if (IncPointSize())
                RunQuadBuilder();
            else
                mTryExpand = false;
        } else if (width - extents.width > cOverflowAllowance || height - extents.height > cOverflowAllowance) {
            // After an overflow growing is over, otherwise the label could swing between a size
            // that is too small and one that is too large.
            mTryExpand = false;
            if (!DecPointSize()) return;
            RunQuadBuilder();
        } else {
            return;
        }
        if (mFailureToGetChar) return;
    }
}

void FLabel::UpdateJustification() {
    mDoesJustificationNeedUpdate = false;
    const engine::Rect extents = Extents();
    const float sx = ScaleX() * mLocalScale.x;
    const float sy = ScaleY() * mLocalScale.y;
    // The layout works before scaling, so the extents are divided by the scale: 100 units at scale
    // 0.5 leave room for 200. A zero scale keeps the old limit.
    if (mClipX && sx != 0.0f) mTextParams.SetClipWidth(extents.width / sx);
    if (mClipY && sy != 0.0f) mTextParams.SetClipHeight(extents.height / sy);
    mDoesLocalPositionNeedUpdate = true;
    const float p = PointSize();
    // The cursor of an empty label is placed as if there were a line one point size high, reaching
    // from -p up to 0, and one unit wide.
    const float a = GetOffsetForJustificationY(-p, 0.0f);
    const float b = GetOffsetForJustificationX(1.0f);
    const float inverse = ui2d::Tessera::ResourceScaleInverse;
    mDefaultCursorPosition = {(b + 1.0f) * inverse, (a - p / 2.0f) * inverse};
}

// Offsets count from the middle of the extents. For extents 100 wide and a line of 30, left gives
// -50, centre -15 and right 20.
float FLabel::GetOffsetForJustificationX(float w) {
    const float W = CachedExtents().width;
    switch (mJustificationX) {
        case Sides::CenterX: return RoundHalfEven(-w / 2.0f);
        case Sides::Right: return W / 2.0f + RoundHalfEven(-w);
        case Sides::Left: return -W / 2.0f;
        default: return 0.0f;
    }
}

// The offset moves the whole block, with y pointing up. For extents 40 high, text from -12 to 0
// and no centring offset, top gives 20, centre 6 and bottom -8, so the centred text spans -6 to 6.
float FLabel::GetOffsetForJustificationY(float minY, float maxY) {
    const float H = CachedExtents().height;
    const float vc = mBaseFont ? mBaseFont->VerticalCenteringOffset() : 0.0f;
    const float h = maxY - minY;
    switch (mJustificationY) {
        case Sides::CenterY: return RoundHalfEven(vc / 2.0f - (h / 2.0f + minY));
        case Sides::Bottom: return RoundHalfEven(-H / 2.0f - minY);
        case Sides::Top: return RoundHalfEven(H / 2.0f - maxY + vc);
        default: return 0.0f;
    }
}

void FLabel::UpdateLocalPosition() {
    mDoesLocalPositionNeedUpdate = false;
    const float inverse = ui2d::Tessera::ResourceScaleInverse;
    // With no lines there is nothing to measure, so the cursor takes its default place and the
    // text rectangle becomes empty.
    if (mLetterQuadLines.empty()) {
        mTextRect = {};
        mCursorPosition = mDefaultCursorPosition;
        mMeshIsDirty = true;
        return;
    }
    float minY = std::numeric_limits<float>::max();
    float maxY = std::numeric_limits<float>::lowest();
    for (const auto& line : mLetterQuadLines) {
        minY = std::min(minY, line->Bounds.y);
        maxY = std::max(maxY, line->Bounds.YMax());
    }
    // One vertical offset serves all lines and keeps their spacing, while the horizontal offset is
    // worked out per line from its own width.
    const float oy = GetOffsetForJustificationY(minY, maxY);
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < mLetterQuadLines.size(); ++i) {
        FLetterQuadLine& line = *mLetterQuadLines[i];
        if (DebugMe) {
            const FLetterQuad* first =
                line.HasAnyCharacters() ? line.LetterQuadGroups.front()->Quads.front().get() : nullptr;
            core::FLog::Log(fmt::format(
                "{} {} bounds: {},{},{},{}   linenum:{} quad:{}", mBaseFont ? mBaseFont->Name() : "", PointSize(),
                line.Bounds.x, line.Bounds.y, line.Bounds.width, line.Bounds.height, i,
                first ? fmt::format("{},{},{},{}", first->rect.x, first->rect.y, first->rect.width, first->rect.height)
                      : std::string()));
        }
        const float ox = GetOffsetForJustificationX(line.Bounds.width);
        line.CalculateVectors(ox, oy, 1.0f);
        left = std::min(left, ox);
        right = std::max(right, ox + line.Bounds.width);
        // The cursor goes to the end of the last line, halfway up its height.
        if (i + 1 == mLetterQuadLines.size())
            mCursorPosition = {(ox + line.Bounds.width) * inverse, (oy + line.Bounds.Center().y) * inverse};
    }
    // The rectangle is kept before the label's scale, which TextWidth and TextHeight apply.
    mTextRect = {left, minY + oy, right - left, maxY - minY};
    mMeshIsDirty = true;
}

void FLabel::SelfResizeExtents() {
    if (!HasConstraints() || !CalculateExtents()) return;
    if (mShrinkToFitContainer) {
        // New extents may hold a larger size than the one last fitted, so the fitting starts again
        // from the desired size.
        SetPointSize(mDesiredPtSize);
        mTryExpand = true;
    }
    // The justification offsets count from the centre of the extents, so the node itself must sit
    // there.
    SetPosition(CachedExtents().Center());
}

// ---- Disposal ----

void FLabel::DelayedDispose() {
    FNode::DelayedDispose();
    ReleaseShader();
    ReleaseQuadData();
}

void FLabel::ReleaseQuadData() {
    // Without pooling the lines are simply dropped when the next layout replaces them.
    if (!core::FConfigCore::PoolFLetterQuad) return;
    for (auto& line : mLetterQuadLines) FLetterQuadLine::ReleaseData(std::move(line), mIsDynamic);
    // Moving from the list leaves its elements behind; clearing it also means that the destructor
    // finds nothing more to give back after DelayedDispose.
    mLetterQuadLines.clear();
}

// Gives the font code its ways back to the labels without making it depend on them. Each hook is
// set only while empty, so later labels change nothing and a hook set beforehand stays.
void FLabel::InstallTextHost() {
    if (!FTextHost::ForceRenderActiveNodes)
        FTextHost::ForceRenderActiveNodes = &ui2d::FCameraBatch::ForceRenderActiveNodes;
    if (FTextHost::RedrawLabelAfterRebuild) return;
    FTextHost::RedrawLabelAfterRebuild = [](engine::Object* object) {
        auto* label = dynamic_cast<FLabel*>(object);
        // The hook receives a general object, and anything that is not a label is passed over.
        if (!label) return;
        // The label of a text entry has its texture coordinates refreshed at once, before it is
        // marked for a new layout like any other.
        if (dynamic_cast<FTextEntry*>(label->Parent())) label->ForceUpdateUVs();
        label->Invalidate();
        label->mBadTextureFrame = engine::Time::FrameCount();
    };
}

}  // namespace text
