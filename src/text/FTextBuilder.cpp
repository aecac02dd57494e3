/*
 * Lays text spans out as lines of glyph quads, with y falling from 0 at the top of the first line.
 * For a right-to-left language with a clip width, GetTextWrappingBreaks first measures from the
 * end of the text and settles the line ends; GetQuadInfoForText_main then runs Layout over the
 * characters. Both passes must call Prepare before they look up glyphs, as it fixes the sizes and
 * requests a dynamic font's characters. A result without value means the text could not be laid
 * out, and fontFailed tells whether a fall-back font is wanted.
 */
#include "text/FTextBuilder.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "core/FConfigCore.h"
#include "text/FLoc.h"
#include "text/FTextBuilderPools.h"
#include "text/FTextHost.h"
#include "ui2d/Tessera.h"

namespace text {
namespace {

// Stands for an image where a character is expected, in kerning keys and as the previous letter.
// Unicode reserves 0xFFFF as a noncharacter, so ordinary text does not use it.
constexpr char16_t cImageCharacter = 0xFFFF;
constexpr char16_t cWonSign = 0x20A9;
constexpr char16_t cFullWidthWonSign = 0xFFE6;
constexpr char16_t cMissingGlyph = u'?';
constexpr char16_t cDot = u'.';
// Start values for a line's extent, inverted so that the first quad replaces both.
constexpr float cNoExtentMin = 100000.0f;
constexpr float cNoExtentMax = -100000.0f;
// A line counts as full at this share of the clip width: with a width of 200 and a wrap scale of
// 1, a glyph that ends past 190 overflows.
constexpr float cOverflowShare = 0.95f;
constexpr int cDotCount = 3;
// Below this character index the dots simply follow the letters; from it on, letters are removed
// to make room for them.
constexpr int cMinIndexForDotRoom = 5;
/// Kerning tables of dynamic fonts are authored at this size, in units of one above 3/64 of a point.
constexpr float cKerningReferenceSize = 48.0f;
constexpr float cKerningUnit = 0.046875004f;
constexpr float cSplineKerningAfterR = 30.0f;
constexpr float cSplineKerningAD = -35.0f;
constexpr float cSuperSample = 2.0f;

// Relies on the default rounding mode, in which halves go to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4.
float RoundHalfEven(float v) {
    return std::nearbyint(v);
}

/// What one layout call works with: sizes, line height and the base font's tuning.
struct Setup {
    FFont* base = nullptr;
    bool dynamic = false;
    // The point size that the layout measures in; R is the size at which glyphs are requested from
    // a dynamic font.
    int P = 0;
    int R = 0;
    float LH = 0.0f;
    engine::FontStyle style = engine::FontStyle::Normal;
    engine::Vector3 typesetting{0.0f};
};

/// The glyph for one position: made, skipped, or an end of the layout without result.
struct Glyph {
    // NoResult and FontFailed both give up the whole text, but FontFailed also reports that
    // another font should be tried. Skipped leaves out just this character.
    enum class Outcome { Made, Skipped, NoResult, FontFailed } outcome = Outcome::Skipped;
    std::shared_ptr<FCharInfo> info;
    /// A dynamic font's glyph, whose metrics record the quad fills when it is made.
    std::optional<engine::GlyphInfo> kilnGlyph;
    FFontShader shader = FFontShader::Default;
    bool isImage = false;
    char16_t lookup = 0;
};

/// Sizes, line height and glyph requests; false when a dynamic request is refused.
bool Prepare(const FTextSpans& spans, const FTextParams& params, FFont* baseFont, int dynamicFontSize,
             engine::FontStyle style, Setup& s) {
    s.base = baseFont;
    s.dynamic = baseFont && baseFont->IsDynamic();
    s.style = style;
    s.P = dynamicFontSize;
    if (s.dynamic)
        s.P = static_cast<int>(RoundHalfEven(static_cast<float>(dynamicFontSize) * baseFont->mDynamicPointScaleMult));
    // Super-sampling requests glyphs at twice the size. Without it the display scale decides,
    // capped at 1: a scale of 0.25 gives 0.5, so P = 20 leads to R = 10.
    const float sampling = core::FConfigCore::DynamicSuperSample
                               ? cSuperSample
                               : std::min(1.0f, cSuperSample * ui2d::Tessera::DisplayScale);
    s.R = static_cast<int>(static_cast<float>(s.P) * sampling);
    if (!baseFont) return true;
    if (s.dynamic) {
        const engine::Font* kiln = baseFont->KilnFont();
        const float native = kiln ? static_cast<float>(kiln->NativeSize()) : 1.0f;
        // The font's line height belongs to its native size and is scaled to P: 40 at native size
        // 32 becomes 20 at P = 16. The offset counts twice here, but once for a sprite font.
        s.LH = RoundHalfEven(baseFont->LineHeight() * static_cast<float>(s.P) / native +
                             2.0f * params.scaledLineHeightOffset);
        // A sprite font registered for exactly this size overrules the scaled line height.
        if (auto sprite = baseFont->mSpritFontRefs.find(s.P);
            sprite != baseFont->mSpritFontRefs.end() && sprite->second)
            s.LH = sprite->second->LineHeight() + 2.0f * params.scaledLineHeightOffset;
        baseFont->TryGetTypesettingOffsetsBySize(static_cast<float>(s.P), s.typesetting);
        // The characters are requested before the first look-up, which asks for the same size R
        // and the same style. One refused request ends the layout.
        for (const auto& span : spans) {
            const auto* text = dynamic_cast<const FTextSpanString*>(span.get());
            if (text && !baseFont->WrappedRequestCharactersInTexture(text->Text, s.R, style)) return false;
        }
    } else {
        s.LH = baseFont->LineHeight() + params.scaledLineHeightOffset + baseFont->ScaledLineHeightOffset();
    }
    return true;
}

bool KilnGlyph(const Setup& s, char16_t c, engine::GlyphInfo& glyph) {
    return s.base->WrappedGetCharacterInfo(c, glyph, s.R, s.style);
}

std::shared_ptr<FCharInfo> DynamicGlyph(const Setup& s, char16_t c) {
    engine::GlyphInfo engineGlyph;
    if (!KilnGlyph(s, c, engineGlyph)) return nullptr;
    auto info = std::make_shared<FCharInfo>();
    info->Init(engineGlyph, s.base, s.P, s.R);
    return info;
}

// Finds the glyph or decides what its absence means. A dynamic base font serves even the spans
// that name a font of their own; otherwise the table of F is read, while the fall-back test still
// asks the base font.
Glyph LookUpString(const Setup& s, FFont* F, char16_t c, bool maxFallBackReached) {
    Glyph g;
    g.lookup = c == cWonSign ? cFullWidthWonSign : c;
    const char16_t L = g.lookup;
    if (s.dynamic) {
        engine::GlyphInfo kiln;
        if (!KilnGlyph(s, L, kiln)) {
            // The order of these checks decides the outcome. A fall-back font gets the first
            // chance, control characters are then skipped, a character that the font claims but
            // does not deliver fails the layout, and a question mark stands in for what is left
            // after white space.
            if (!maxFallBackReached && FTextBuilder::ShouldFontFallback(L, s.base)) {
                g.outcome = Glyph::Outcome::FontFailed;
                return g;
            }
            // Tab, CR and LF have no glyph in any font; they are white space, whatever the font reports.
            if (FFont::IsControlWithoutGlyph(L)) return g;
            if (s.base->HasCharacter(L)) {
                g.outcome = Glyph::Outcome::NoResult;
                return g;
            }
            if (UnicodeClass::IsWhiteSpace(L)) return g;
            // The text need not contain a question mark, so Prepare may not have requested it. The
            // lookup field keeps the original letter, which kerning goes on using.
            s.base->WrappedRequestCharactersInTexture(std::u16string(1, cMissingGlyph), s.R, s.style);
            if (!KilnGlyph(s, cMissingGlyph, kiln)) return g;
        }
        g.kilnGlyph = kiln;
        g.shader = s.base->FontShader();
    } else {
        const auto& table = F->CharInfosByID();
        auto it = table.find(L);
        if (it == table.end()) {
            // White space is skipped before a fall-back is considered, so a sprite font without a
            // space glyph does not call for another font.
            if (UnicodeClass::IsWhiteSpace(L)) return g;
            if (FTextBuilder::ShouldFontFallback(L, s.base) && !maxFallBackReached) {
                g.outcome = Glyph::Outcome::FontFailed;
                return g;
            }
            it = table.find(cMissingGlyph);
            if (it == table.end()) return g;
        }
        g.info = it->second;
        g.shader = F->FontShader();
    }
    g.outcome = Glyph::Outcome::Made;
    return g;
}

// Shapes an image like a glyph as high as the base font's line, with a width that follows the
// picture's proportions: a 64 by 32 source at height 20 becomes 40 wide. A source without height
// gets no width.
Glyph LookUpImage(const Setup& s, const FTextSpanImage& image) {
    Glyph g;
    g.lookup = cImageCharacter;
    g.isImage = true;
    g.shader = FFontShader::Normal;
    auto info = std::make_shared<FCharInfo>();
    info->charID = cImageCharacter;
    float h = s.base ? s.base->LineHeight() : 0.0f;
    if (s.dynamic && s.base->KilnFont())
        h *= static_cast<float>(s.P) / static_cast<float>(s.base->KilnFont()->NativeSize());
    const engine::Vector2 source = image.AtlasElement.sourceSize;
    info->height = h;
    info->width = info->xadvance = source.y != 0.0f ? h * source.x / source.y : 0.0f;
    info->uvTopLeft = image.AtlasElement.uvTopLeft;
    info->uvTopRight = image.AtlasElement.uvTopRight;
    info->uvBottomRight = image.AtlasElement.uvBottomRight;
    info->uvBottomLeft = image.AtlasElement.uvBottomLeft;
    g.info = std::move(info);
    g.outcome = Glyph::Outcome::Made;
    return g;
}

/// The glyph of the character at the cursor, with the font it is measured in.
Glyph LookUp(const Setup& s, const FTextSpanListHelper& cursor, bool maxFallBackReached, FFont*& F) {
    const FTextSpan* span = cursor.Span();
    if (const auto* image = dynamic_cast<const FTextSpanImage*>(span)) {
        F = s.base;
        return LookUpImage(s, *image);
    }
    // A span that is not an image must be a string span, as this cast does not check. F goes back
    // to the caller, which takes the spacing multiplier from it.
    const auto* text = static_cast<const FTextSpanString*>(span);
    F = text->Font ? text->Font.Get() : s.base;
    return LookUpString(s, F, text->Text[static_cast<std::size_t>(cursor.IndexWithinSpan())], maxFallBackReached);
}

// The space to add before L when it follows prev, which is 0 at the start of the text and after a
// wrap. For a dynamic font a pair value of -64 at P = 96 gives 96 / 48 * -64 * 3/64, about -6,
// before the offset is added.
float Kerning(const Setup& s, const FFont* F, const FTextParams& params, char16_t prev, char16_t L) {
    const std::int32_t key = FKerningPairs::Key(prev, L);
    if (s.dynamic) {
        const FKerningPairs* pairs = s.base->DynamicKerningPairs();
        if (!pairs) return 2.0f * params.scaledKerningOffset;
        float k = static_cast<float>(pairs->GetPair(key));
        // Letters bent along a curve are spaced by hand for the pairs that crowd there.
        if (params.Spline() && prev == u'r') {
            k = cSplineKerningAfterR;
        } else if (params.Spline() && prev == u'a' && L == u'd') {
            k = cSplineKerningAD;
        }
        return static_cast<float>(s.P) / cKerningReferenceSize * k * cKerningUnit + 2.0f * params.scaledKerningOffset;
    }
    float amount = 0.0f;
    if (const auto* table = F->KerningInfos())
        if (auto it = table->find(key); it != table->end()) amount = it->second;
    return amount + params.scaledKerningOffset + F->ScaledKerningOffset();
}

/// The metrics of a glyph that makes no quad, such as one only measured.
const FCharInfo& MetricsOf(Glyph& g, const Setup& s) {
    // Filled on first use and kept in g. The glyph's outcome must be Made, since such a glyph
    // carries either finished metrics or a kilnGlyph to fill them from.
    if (!g.info && g.kilnGlyph) {
        g.info = std::make_shared<FCharInfo>();
        g.info->Init(*g.kilnGlyph, s.base, s.P, s.R);
    }
    return *g.info;
}

/// A quad from the pool for the glyph; a dynamic glyph's metrics go into the record that came with the quad when
/// nothing else shares it, and g then refers to them.
std::unique_ptr<FLetterQuad> MakeQuad(Glyph& g, const Setup& s) {
    auto quad = FTextBuilderPools::FLetterQuadPool.Get();
    if (g.kilnGlyph) {
        // A use count of 1 means that this quad alone holds the record, so it may be overwritten.
        // A sprite glyph's record is shared with the font's table, and writing into it would
        // change the font's own metrics.
        const bool ownRecord = core::FConfigCore::PoolFLetterQuad && quad->charInfo && quad->charInfo.use_count() == 1;
        if (!ownRecord) quad->charInfo = std::make_shared<FCharInfo>();
        quad->charInfo->Init(*g.kilnGlyph, s.base, s.P, s.R);
        // Callers read the metrics from g, so it must refer to the record just filled.
        g.info = quad->charInfo;
    } else {
        quad->charInfo = g.info;
    }
    quad->uvTopLeft = g.info->uvTopLeft;
    quad->uvTopRight = g.info->uvTopRight;
    quad->uvBottomRight = g.info->uvBottomRight;
    quad->uvBottomLeft = g.info->uvBottomLeft;
    quad->shader = g.shader;
    quad->IsImage = g.isImage;
    return quad;
}

/// The main pass over one text: its lines, and the per-line bookkeeping of which character made which quad.
class Layout {
public:
    // Params and setup are held by reference and must outlive the layout; breaks holds one status
    // per character. Vertical clipping is off when the text may shrink instead. V is the lowest y
    // allowed: a clip height of 100 gives -100, lowered further by the font's centring offset.
    Layout(const FTextSpans& spans, const FTextParams& params, bool allowShrink, float wrapScale, bool dots,
           bool maxFallBackReached, const Setup& setup, std::vector<FLineBreakStatus> breaks, bool precomputed)
        : mCursor(spans),
          mParams(params),
          mWrapScale(wrapScale),
          mDots(dots),
          mMaxFallBackReached(maxFallBackReached),
          s(setup),
          mBreaks(std::move(breaks)),
          mPrecomputed(precomputed),
          W(params.ClipWidth()),
          mClipVertically(params.ClipHeight() > 0.0f && !allowShrink),
          V(-params.ClipHeight() - (setup.base ? setup.base->VerticalCenteringOffset() : 0.0f)) {}

    /// False when the text could not be laid out.
    bool Run(bool& fontFailed);
    FLetterQuadLines TakeResult() { return std::move(mResult); }

private:
    // Resume goes back to mResumeAt, End keeps the lines made so far, and NoResult gives them up.
    enum class Step { Next, Resume, End, NoResult };

    Step Place(int i, bool& fontFailed);
    Step PlaceGlyph(int i, FLineBreakStatus status, FFont* F, bool& fontFailed);
    Step EndLine(const FFont* F, FLineBreakStatus status, const FTextSpanString* stringSpan);
    void NewLine(const FFont* F);
    void CloseLine();
    void FinishLine(std::unique_ptr<FLetterQuadLine> line, bool reverse);
    Step Wrap(int i, const FFont* F);
    bool Dots(int i, FFont* F, const FTextSpan* span);
    void Cut(std::unique_ptr<FLetterQuad> quad, const FTextSpan* span, float right);
    void AddQuad(int i, const FTextSpan* span, std::unique_ptr<FLetterQuad> quad);
    void AddWrapIndent(int spanIndex, const FFont* F);
    void Finish();
    /// Lifts and turns each glyph by the curve at its place along the line.
    void BendAlong(const math::FHermiteSpline2& spline);

    FTextSpanListHelper mCursor;
    const FTextParams& mParams;
    float mWrapScale;
    bool mDots;
    bool mMaxFallBackReached;
    const Setup& s;
    std::vector<FLineBreakStatus> mBreaks;
    bool mPrecomputed;
    float W;
    bool mClipVertically;
    float V;

    FLetterQuadLines mResult;
    // Lines that wait to be put in reverse order; ReverseFix moves them on to mResult.
    FLetterQuadLines mGroup;
    // Null once the last line has been handed over, which Finish has to check.
    std::unique_ptr<FLetterQuadLine> mLine = FTextBuilderPools::FLetterQuadLinePool.Get();
    /// The character index that made each quad of the current line, in the order they were added.
    std::vector<int> mQuadSources;
    float x = 0.0f;
    // Top and bottom of the current line; both drop by the line height from one line to the next.
    float T = 0.0f;
    float B = 0.0f;
    float minX = cNoExtentMin;
    float maxX = cNoExtentMax;
    // The latest character on this line after which it may break, or -1 when there is none.
    int A = -1;
    char16_t prev = 0;
    // Set when a glyph reaches below V; the current line is then the last one.
    bool mClipped = false;
    int mResumeAt = 0;
};

// Resets what belongs to a single line. T and B have already moved on by now, and prev is left to
// the caller: EndLine carries the break's character over, while Wrap clears it.
void Layout::NewLine(const FFont* F) {
    mLine = FTextBuilderPools::FLetterQuadLinePool.Get();
    mQuadSources.clear();
    x = F && F->IsDynamic() ? s.typesetting.x : 0.0f;
    A = -1;
    minX = cNoExtentMin;
    maxX = cNoExtentMax;
}

// Reads T and B, so it must run before they move to the next line.
void Layout::CloseLine() {
    mLine->Bounds = {minX, B, maxX - minX, T - B};
}

// Reversed lines collect in mGroup until a line ends without reversal; that line joins them and
// the whole group is released. With a line height of 20, finishing the first line leaves T = -20
// and B = -40.
void Layout::FinishLine(std::unique_ptr<FLetterQuadLine> line, bool reverse) {
    if (reverse)
        mGroup.push_back(std::move(line));
    else if (mGroup.empty())
        mResult.push_back(std::move(line));
    else
        FTextBuilder::ReverseFix(mGroup, mResult, std::move(line));
    T -= s.LH;
    B = T - s.LH;
}

void Layout::AddQuad(int i, const FTextSpan* span, std::unique_ptr<FLetterQuad> quad) {
    minX = std::min(minX, quad->rect.x);
    maxX = std::max(maxX, quad->rect.XMax());
    // Copied before the quad is moved, because the arguments of the next call may be evaluated in
    // any order.
    const FFontShader shader = quad->shader;
    mLine->AddLetterQuad(span->Atlas(), span->Color, shader, std::move(quad));
    // One source per quad keeps this list parallel to the line's quads, and Wrap counts on it to
    // know how many to remove.
    mQuadSources.push_back(i);
}

bool Layout::Run(bool& fontFailed) {
    const int N = mCursor.TotalLength();
    B = -s.LH;
    for (int i = 0; i < N; ++i) {
        const Step step = Place(i, fontFailed);
        if (step == Step::NoResult) return false;
        if (step == Step::End) break;
        // One less than the target, because the loop adds one before it places the next character.
        if (step == Step::Resume) i = mResumeAt - 1;
    }
    Finish();
    return true;
}

Layout::Step Layout::Place(int i, bool& fontFailed) {
    const int N = mCursor.TotalLength();
    mCursor.SetIndex(i);
    const FTextSpan* span = mCursor.Span();
    const auto* stringSpan = dynamic_cast<const FTextSpanString*>(span);
    FFont* F = stringSpan && stringSpan->Font ? stringSpan->Font.Get() : s.base;
    // Later lines get this offset from NewLine. A wrap resumes past index 0, so it is added here
    // just once.
    if (i == 0 && F && F->IsDynamic()) x += s.typesetting.x;

    const FLineBreakStatus status = mBreaks[static_cast<std::size_t>(i)];
    // A break on the last character does not end the line here, so a text that closes with a line
    // feed opens no empty line after it.
    const bool lineEnds =
        i < N - 1 && (status == FLineBreakStatus::MustBreak || status == FLineBreakStatus::MustBreakAndReverse);
    // A wrap point that the right-to-left pass put on a letter (a word without a break, or a hyphen) keeps the
    // letter on the line it ends; only white space and line feeds vanish at a break.
    const bool keepsGlyph = lineEnds && status == FLineBreakStatus::MustBreakAndReverse && !mCursor.IsWhiteSpace();
    if (lineEnds && !keepsGlyph) return EndLine(F, status, stringSpan);
    const Step step = PlaceGlyph(i, status, F, fontFailed);
    // Wrap moves the cursor while it looks for white space, and EndLine reads the cursor to find
    // the break's character.
    mCursor.SetIndex(i);
    if (keepsGlyph && step == Step::Next) return EndLine(F, status, stringSpan);
    return step;
}

// Closes the line at a break that was decided beforehand. After clipping no further line is
// started. The break's character becomes prev, so it takes part in the kerning of the next line's
// first letter.
Layout::Step Layout::EndLine(const FFont* F, FLineBreakStatus status, const FTextSpanString* stringSpan) {
    CloseLine();
    FinishLine(std::move(mLine), status == FLineBreakStatus::MustBreakAndReverse);
    if (mClipped) return Step::End;
    NewLine(F);
    prev = stringSpan ? stringSpan->Text[static_cast<std::size_t>(mCursor.IndexWithinSpan())] : cImageCharacter;
    return Step::Next;
}

Layout::Step Layout::PlaceGlyph(int i, FLineBreakStatus status, FFont* F, bool& fontFailed) {
    const FTextSpan* span = mCursor.Span();
    Glyph g = LookUp(s, mCursor, mMaxFallBackReached, F);
    if (g.outcome == Glyph::Outcome::FontFailed) {
        fontFailed = true;
        return Step::NoResult;
    }
    if (g.outcome == Glyph::Outcome::NoResult) return Step::NoResult;
    // A skipped character changes neither x nor prev, so the next letter is kerned against the
    // last one that was placed.
    if (g.outcome == Glyph::Outcome::Skipped) return Step::Next;
    if (!g.isImage) x += Kerning(s, F, mParams, prev, g.lookup);

    auto quad = MakeQuad(g, s);
    // The glyph keeps this record alive after the quad has moved into the line, when the advance
    // is still needed.
    const FCharInfo& info = *g.info;
    // The rectangle is held by its lower edge: with T = -20, offsetY 3, height 10 and no
    // typesetting offset, the box runs from -33 up to -23.
    engine::Rect box{x + info.offsetX, s.typesetting.y + T - info.offsetY - info.height, info.width, info.height};
    if (mClipVertically) {
        const float top = box.YMax();
        // Wholly below the limit, so the quad is dropped. The line still goes on, as a taller
        // glyph later in it may reach above V.
        if (top < V) {
            mClipped = true;
            return Step::Next;
        }
        if (box.y < V) {
            // The share cut off at the bottom: V = -100 and a box from -104 to -84 give 4 / 20 =
            // 0.2. The lower texture corners rise by a fifth towards the upper ones, and the box
            // keeps 16 of its 20.
            const float t = (V - box.y) / (top - box.y);
            quad->uvBottomLeft += (info.uvTopLeft - info.uvBottomLeft) * t;
            quad->uvBottomRight += (info.uvTopRight - info.uvBottomRight) * t;
            box = {box.x, V, box.width, top - V};
            mClipped = true;
            B = V;
        }
    }
    if (W > 0.0f) {
        if (!mParams.Wrap() && box.x > W) return Step::End;
        // On overflow a line that already holds something wraps if wrapping is on; failing that,
        // dots end the text; failing that, the glyph is cut at W. With W = 200, a glyph ending at
        // 205 is cut and one ending at 195 is kept whole. Precomputed breaks were measured
        // earlier, so this test is left out for them.
        const bool overflows = box.XMax() * mWrapScale > cOverflowShare * W;
        if (!mPrecomputed && overflows) {
            if (mParams.Wrap() && mLine->HasAnyCharacters()) return Wrap(i, F);
            if (mDots) return Dots(i, F, span) ? Step::End : Step::NoResult;
            if (box.XMax() > W) {
                quad->rect = box;
                Cut(std::move(quad), span, box.XMax());
                return Step::End;
            }
            // A glyph that ends short of the clip width is kept whole, and the text ends after it.
            if (box.width == 0.0f) box.width = info.xadvance;
            quad->rect = box;
            AddQuad(i, span, std::move(quad));
            return Step::End;
        }
    }
    // Set after the overflow test, so A names a character that stays on this line.
    if (status == FLineBreakStatus::AllowBreak) A = i;
    // A glyph of zero width, as a space often is, takes its advance as width so that the line's
    // extent covers it.
    if (box.width == 0.0f) box.width = info.xadvance;
    quad->rect = box;
    AddQuad(i, span, std::move(quad));
    x += info.xadvance * (F ? F->mDynamicSpacingMult : 1.0f);
    prev = g.lookup;
    return Step::Next;
}

// Breaks after A if something follows it on the line, otherwise right before i. In "ab cd" with
// the d overflowing, i = 4 and A = 2, so b is 2: the quads of the space and the c are removed, and
// the layout resumes at 4 - 2 + 1 = 3, the c.
Layout::Step Layout::Wrap(int i, const FFont* F) {
    int b = 1;
    if (A >= 0 && i - A - 1 >= 1) {
        b = i - A;
        // The words after the break move down, and white space left at the line's end goes too.
        int first = A + 1;
        for (int p = A; p >= 0; --p) {
            mCursor.SetIndex(p);
            if (!mCursor.IsWhiteSpace()) break;
            first = p;
        }
        int count = 0;
        // Counted by source and not by distance between indices, since skipped characters have
        // made no quad.
        for (auto it = mQuadSources.rbegin(); it != mQuadSources.rend() && *it >= first; ++it) ++count;
        if (count >= 1) maxX = mLine->RemoveLast(count);
    }
    CloseLine();
    mResult.push_back(std::move(mLine));
    T -= s.LH;
    B = T - s.LH;
    if (mClipped) return Step::End;
    NewLine(F);
    // Cleared so that no letter pair is kerned across the wrap.
    prev = 0;
    mResumeAt = i - b + 1;
    // The index passed is that of the last character before the break, whose span lends the indent
    // its colour and atlas.
    if (mParams.WrapAddSpaces() >= 1) AddWrapIndent(i - b, F);
    return Step::Resume;
}

void Layout::AddWrapIndent(int spanIndex, const FFont* F) {
    // Only sprite fonts keep a space glyph to indent with.
    if (!F || F->IsDynamic()) return;
    auto space = F->CharInfosByID().find(FFont::ASCII_SPACE);
    if (space == F->CharInfosByID().end()) return;
    const FCharInfo& info = *space->second;
    const int n = mParams.WrapAddSpaces();
    mCursor.SetIndex(spanIndex);
    auto quad = FTextBuilderPools::FLetterQuadPool.Get();
    quad->charInfo = space->second;
    quad->uvTopLeft = info.uvTopLeft;
    quad->uvTopRight = info.uvTopRight;
    quad->uvBottomRight = info.uvBottomRight;
    quad->uvBottomLeft = info.uvBottomLeft;
    quad->shader = F->FontShader();
    // A single space quad is stretched over all n spaces: with n = 3, an advance of 5 and a
    // spacing multiplier of 1, x moves on by 15.
    quad->rect = {x + info.offsetX, T - info.offsetY - info.height, info.width * static_cast<float>(n), info.height};
    AddQuad(spanIndex, mCursor.Span(), std::move(quad));
    x += info.xadvance * F->mDynamicSpacingMult * static_cast<float>(n);
}

// Ends the text with three dots. False means that a dynamic font did not supply the dot, and the
// text then has no result.
bool Layout::Dots(int i, FFont* F, const FTextSpan* span) {
    Glyph dot;
    if (s.dynamic) {
        // Prepare requested just the text's own characters, and a dot need not be among them.
        s.base->WrappedRequestCharactersInTexture(std::u16string(1, cDot), s.R, s.style);
        dot.info = DynamicGlyph(s, cDot);
        if (!dot.info) return false;
        dot.shader = s.base->FontShader();
    } else {
        const auto& table = F->CharInfosByID();
        auto it = table.find(cDot);
        if (it == table.end()) it = table.find(cMissingGlyph);
        // A font with neither has no dots to show.
        if (it == table.end()) return true;
        dot.info = it->second;
        dot.shader = F->FontShader();
    }
    const float d = dot.info->xadvance * F->mDynamicSpacingMult;
    // Walks back to the last quad whose right edge leaves room for the dots. With W = 100 and d =
    // 4 that edge may lie at 88 at most: of quads ending at 84, 90 and 95 the last two go, and the
    // dots start at 84. If none leaves room, all go and the dots start at 0.
    if (i >= cMinIndexForDotRoom && !mLine->LetterQuadGroups.empty()) {
        int remove = 0;
        bool roomFound = false;
        for (auto g = mLine->LetterQuadGroups.rbegin(); g != mLine->LetterQuadGroups.rend() && !roomFound; ++g) {
            for (auto q = (*g)->Quads.rbegin(); q != (*g)->Quads.rend(); ++q) {
                x = (*q)->rect.XMax();
                if (x + cDotCount * d <= W) {
                    roomFound = true;
                    break;
                }
                ++remove;
            }
        }
        if (!roomFound) x = 0.0f;
        if (remove > 0) mLine->RemoveLast(remove);
        // Shortened along with the line, so that sources and quads still match one to one.
        mQuadSources.resize(mQuadSources.size() -
                            static_cast<std::size_t>(std::min<int>(remove, static_cast<int>(mQuadSources.size()))));
        // The removed quads may have set the extent, so it is taken again from those that remain.
        minX = cNoExtentMin;
        maxX = cNoExtentMax;
        for (const auto& group : mLine->LetterQuadGroups)
            for (const auto& quad : group->Quads) {
                minX = std::min(minX, quad->rect.x);
                maxX = std::max(maxX, quad->rect.XMax());
            }
    }
    const FCharInfo& info = *dot.info;
    for (int k = 0; k < cDotCount; ++k) {
        // The dot has finished metrics and no kilnGlyph, so the three quads share one record.
        auto quad = MakeQuad(dot, s);
        quad->rect = {x + info.offsetX, T - info.offsetY - info.height, info.width, info.height};
        AddQuad(i, span, std::move(quad));
        x += d;
    }
    return true;
}

// Keeps the part of the glyph to the left of W. For a quad from 90 to 110 and W = 100, t is 0.5:
// the quad becomes 10 wide and its right texture corners move halfway to the left ones.
void Layout::Cut(std::unique_ptr<FLetterQuad> quad, const FTextSpan* span, float right) {
    const FCharInfo& info = *quad->charInfo;
    const float left = quad->rect.x;
    const float t = right > left ? (W - left) / (right - left) : 0.0f;
    quad->rect.width = W - left;
    quad->uvTopRight = info.uvTopLeft + (info.uvTopRight - info.uvTopLeft) * t;
    quad->uvBottomRight = info.uvBottomLeft + (info.uvBottomRight - info.uvBottomLeft) * t;
    // The old extent is put back after the quad is added, so the cut glyph does not count in the
    // line's bounds.
    const float keptMin = minX, keptMax = maxX;
    AddQuad(-1, span, std::move(quad));
    minX = keptMin;
    maxX = keptMax;
    CloseLine();
    // This leaves mLine null, so Finish does not add the line again.
    mResult.push_back(std::move(mLine));
}

// A waiting group is closed with the line that is left, even an empty one, or with none after
// clipping. Without a group an empty last line is dropped. Bending must come last, because it
// centres by the final line widths.
void Layout::Finish() {
    if (!mGroup.empty()) {
        if (mLine) {
            CloseLine();
            FTextBuilder::ReverseFix(mGroup, mResult, std::move(mLine));
        } else {
            FTextBuilder::ReverseFix(mGroup, mResult, nullptr);
        }
    } else if (mLine && mLine->HasAnyCharacters()) {
        CloseLine();
        mResult.push_back(std::move(mLine));
    }
    // The typesetting offsets for this size, where the font has them, widen each line's bounds by
    // their z.
    if (s.dynamic && s.base) {
        engine::Vector3 o;
        if (s.base->TryGetTypesettingOffsetsBySize(static_cast<float>(s.P), o))
            for (auto& line : mResult) line->Bounds.width += o.z;
    }
    if (const math::FHermiteSpline2* spline = mParams.Spline()) BendAlong(*spline);
}

void Layout::BendAlong(const math::FHermiteSpline2& spline) {
    const float first = spline.GetFirstKey().x;
    const float last = spline.GetLastKey().x;
    const float extent = last - first;
    if (extent == 0.0f) return;  // a curve without width has nothing to measure the line against
    for (auto& line : mResult) {
        const float lineWidth = line->Bounds.width;
        for (auto& group : line->LetterQuadGroups) {
            for (auto& quad : group->Quads) {
                const float centreX = quad->rect.x + quad->rect.width * 0.5f;
                // Centres the line on the curve and turns the glyph's middle into a share of the
                // curve's width: with extent 100, line width 60 and centreX 30 it is (20 + 30) /
                // 100 = 0.5.
                const float u = ((extent - lineWidth) * 0.5f + centreX) / extent;
                quad->rect.y += spline.Evaluate(u).y;
                const engine::Vector2 tangent = spline.EvaluateTangent(u);
                // The quad turns in degrees.
                quad->rotation = std::atan2(tangent.y, tangent.x) * engine::cRadToDeg;
            }
        }
    }
}

// The line-break library has to be set up before its first use; the flag makes that happen once
// for the process, whichever thread comes first.
std::once_flag sLineBreakInit;

}  // namespace

// Gives one status per UTF-16 unit in text order, so that a status can be read by character index.
// Empty text does not reach the library and gives an empty list.
std::vector<FLineBreakStatus> FTextBuilder::LineBreaks(const std::u16string& text, const std::string& language) {
    std::call_once(sLineBreakInit, [] { init_linebreak(); });
    std::vector<char> raw(text.size());
    if (!text.empty())
        set_linebreaks_utf16(reinterpret_cast<const utf16_t*>(text.data()), text.size(), language.c_str(), raw.data());
    std::vector<FLineBreakStatus> statuses(text.size());
    // The library counts its statuses from 0 (must break); here they count from 1, after the layout's own 0.
    for (std::size_t i = 0; i < raw.size(); ++i) statuses[i] = static_cast<FLineBreakStatus>(raw[i] + 1);
    return statuses;
}

// True when fall-back is switched on and the base font lacks the letter; without a base font the
// answer is no.
bool FTextBuilder::ShouldFontFallback(char16_t letter, const FFont* baseFont) {
    return core::FConfigCore::DynamicFontsFallback && baseFont && !baseFont->HasCharacter(letter);
}

// Appends the group in reverse order while its lines trade heights, so the last line moves to the
// top. Bottoms of -20, -40 and -60 shift the lines by -40, 0 and +40. The closing line may be
// null, and the group is empty afterwards.
void FTextBuilder::ReverseFix(FLetterQuadLines& group, FLetterQuadLines& result,
                              std::unique_ptr<FLetterQuadLine> line) {
    if (line) group.push_back(std::move(line));
    // Noted before a line moves, because the distances are taken between the original places.
    std::vector<float> bottoms;
    for (const auto& l : group) bottoms.push_back(l->Bounds.y);
    const std::size_t n = group.size();
    for (std::size_t j = 0; j < n; ++j) group[j]->ApplyOffset(0.0f, bottoms[n - 1 - j] - bottoms[j]);
    std::reverse(group.begin(), group.end());
    for (auto& l : group) result.push_back(std::move(l));
    group.clear();
}

std::optional<FLetterQuadLines> FTextBuilder::GetQuadInfoForText(const FTextSpans& spans, const FTextParams& params,
                                                                 bool allowShrink, float wrapScale, bool dots,
                                                                 FFont* baseFont, bool& fontFailed,
                                                                 bool maxFallBackReached, int dynamicFontSize,
                                                                 engine::FontStyle style) {
    // If the measuring pass gives no breaks, the main pass receives null, finds its own and
    // reports a failure of its own look-ups through fontFailed.
    std::optional<std::vector<FLineBreakStatus>> breaks;
    if (FLoc::IsRightToLeft && params.ClipWidth() > 0.0f)
        breaks =
            GetTextWrappingBreaks(spans, params, wrapScale, dots, baseFont, maxFallBackReached, dynamicFontSize, style);
    return GetQuadInfoForText_main(spans, params, allowShrink, wrapScale, dots, baseFont, fontFailed,
                                   maxFallBackReached, dynamicFontSize, style, breaks ? &*breaks : nullptr);
}

std::optional<FLetterQuadLines> FTextBuilder::GetQuadInfoForText_main(const FTextSpans& spans,
                                                                      const FTextParams& params, bool allowShrink,
                                                                      float wrapScale, bool dots, FFont* baseFont,
                                                                      bool& fontFailed, bool maxFallBackReached,
                                                                      int dynamicFontSize, engine::FontStyle style,
                                                                      const std::vector<FLineBreakStatus>* inBreaks) {
    // Cleared first, so that an early return does not leave the caller with an old answer.
    fontFailed = false;
    FTextSpanListHelper cursor(spans);
    // Empty text succeeds with no lines even without a base font; other text needs one.
    if (spans.empty() || cursor.TotalLength() == 0) return FLetterQuadLines();
    if (!baseFont) return std::nullopt;
    Setup s;
    if (!Prepare(spans, params, baseFont, dynamicFontSize, style, s)) return std::nullopt;
    std::vector<FLineBreakStatus> breaks =
        inBreaks ? *inBreaks : LineBreaks(cursor.GetWrapString(), FLoc::UILanguageShort());
    Layout layout(spans, params, allowShrink, wrapScale, dots, maxFallBackReached, s, std::move(breaks),
                  inBreaks != nullptr);
    if (!layout.Run(fontFailed)) return std::nullopt;
    return layout.TakeResult();
}

// Settles the line ends by adding up advances from the last character towards the first. Where a
// line grows past the limit, a break becomes MustBreakAndReverse, which later makes Layout collect
// the lines and reverse their order. Without wrapping, the breaks come back as the library set
// them.
std::optional<std::vector<FLineBreakStatus>> FTextBuilder::GetTextWrappingBreaks(
    const FTextSpans& spans, const FTextParams& params, float wrapScale, bool /*convertToEllipses*/, FFont* baseFont,
    bool maxFallBackReached, int dynamicFontSize, engine::FontStyle style) {
    FTextSpanListHelper cursor(spans);
    const int N = cursor.TotalLength();
    if (spans.empty() || N == 0 || !baseFont) return std::nullopt;
    Setup s;
    if (!Prepare(spans, params, baseFont, dynamicFontSize, style, s)) return std::nullopt;
    std::vector<FLineBreakStatus> breaks = LineBreaks(cursor.GetWrapString(), FLoc::UILanguageShort());
    const float W = params.ClipWidth();

    const auto isBreak = [&](int p) {
        return breaks[static_cast<std::size_t>(p)] == FLineBreakStatus::MustBreak ||
               breaks[static_cast<std::size_t>(p)] == FLineBreakStatus::MustBreakAndReverse;
    };
    float x = 0.0f;
    // Whether the current line has a measured glyph yet. A line is broken just when it has one, so
    // a glyph too wide by itself stays where it is.
    bool measured = false;
    // The current line runs from its end (lineEnd, the first position after a break or the text's end) downwards.
    int lineEnd = N - 1;
    for (int i = N - 1; i >= 0; --i) {
        cursor.SetIndex(i);
        FFont* F = s.base;
        // A break set by the library ends the line being measured, and the count starts afresh for
        // the characters before it.
        if (i > 0 && isBreak(i)) {
            x = F->IsDynamic() ? -s.typesetting.x : 0.0f;
            measured = false;
            lineEnd = i - 1;
            continue;
        }
        if (i == N - 1 && isBreak(i)) continue;
        Glyph g = LookUp(s, cursor, maxFallBackReached, F);
        // Gives up without saying why; the main pass meets the same glyph and tells the two
        // outcomes apart.
        if (g.outcome == Glyph::Outcome::FontFailed || g.outcome == Glyph::Outcome::NoResult) return std::nullopt;
        if (g.outcome == Glyph::Outcome::Skipped) continue;
        if (i == 0 && F && F->IsDynamic()) x += s.typesetting.x;
        const FCharInfo& info = MetricsOf(g, s);
        const float left = x + info.offsetX;
        const float width = info.width == 0.0f ? info.xadvance : info.width;
        if (W > 0.0f) {
            if (!params.Wrap() && left > W) break;
            if ((left + width) * wrapScale > cOverflowShare * W) {
                if (!params.Wrap()) break;
                if (measured) {
                    int mark = i;
                    // Scans from i towards the line's end, so the nearest allowed break is taken
                    // and the measured line stays as long as it can. If i = 2 overflows and breaks
                    // are allowed at 4 and 7, mark becomes 4 and the next line is measured from 3.
                    // With no allowed break, the mark falls on i itself.
                    for (int p = i + 1; p <= lineEnd; ++p)
                        if (breaks[static_cast<std::size_t>(p)] == FLineBreakStatus::AllowBreak) {
                            mark = p;
                            break;
                        }
                    breaks[static_cast<std::size_t>(mark)] = FLineBreakStatus::MustBreakAndReverse;
                    x = F && F->IsDynamic() ? -s.typesetting.x : 0.0f;
                    measured = false;
                    lineEnd = mark - 1;
                    i = mark;  // the loop steps on to mark - 1
                    continue;
                }
            }
        }
        // Uses the same advance and spacing multiplier as PlaceGlyph, since Layout follows these
        // breaks without testing for overflow again.
        x += info.xadvance * (F ? F->mDynamicSpacingMult : 1.0f);
        measured = true;
    }
    return breaks;
}

}  // namespace text
