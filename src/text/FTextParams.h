#pragma once

#include <memory>

#include "math/FSplineHelpers.h"

namespace text {

/// Layout parameters that a label or a font owns: point size, clip box, wrapping and the extra line and letter
/// spacing. Setting an offset also sets its scaled copy, which callers may then scale on their own.
class FTextParams {
public:
    FTextParams() = default;
    FTextParams(float pointSize, float lineHeightOffset) : mPointSize(pointSize) {
        SetLineHeightOffset(lineHeightOffset);
    }

    float scaledLineHeightOffset = 0.0f;
    float scaledKerningOffset = 0.0f;

    float PointSize() const { return mPointSize; }
    void SetPointSize(float size) { mPointSize = size; }
    float ClipWidth() const { return mClipWidth; }
    void SetClipWidth(float width) { mClipWidth = width; }
    float ClipHeight() const { return mClipHeight; }
    void SetClipHeight(float height) { mClipHeight = height; }
    bool Wrap() const { return mWrap; }
    void SetWrap(bool wrap) { mWrap = wrap; }
    int WrapAddSpaces() const { return mWrapAddSpaces; }
    void SetWrapAddSpaces(int spaces) { mWrapAddSpaces = spaces; }

    float LineHeightOffset() const { return mLineHeightOffset; }
    void SetLineHeightOffset(float offset) { mLineHeightOffset = scaledLineHeightOffset = offset; }
    float KerningOffset() const { return mKerningOffset; }
    void SetKerningOffset(float offset) { mKerningOffset = scaledKerningOffset = offset; }
    /// When set, the glyphs are bent along the curve: its keys' x span the line, its y lifts each glyph.
    const math::FHermiteSpline2* Spline() const { return mSpline.get(); }
    void SetSpline(std::shared_ptr<const math::FHermiteSpline2> spline) { mSpline = std::move(spline); }

private:
    float mPointSize = 1.0f;
    float mClipWidth = -1.0f;
    float mClipHeight = -1.0f;
    bool mWrap = false;
    int mWrapAddSpaces = 0;
    float mLineHeightOffset = 0.0f;
    float mKerningOffset = 0.0f;
    std::shared_ptr<const math::FHermiteSpline2> mSpline;
};

}  // namespace text
