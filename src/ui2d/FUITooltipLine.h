/*
 * Carries the text and the look of a tooltip line from the code that builds it to the label that
 * draws it. The constructor takes every value at once and there are no setters, so changing a line
 * means building or assigning a whole new one.
 */
#pragma once

#include <string>

#include "engine/Math.h"
#include "ui2d/FLayoutTypes.h"

namespace ui2d {

/// One line of a tooltip: its text and how the label that shows it looks.
class FUITooltipLine {
public:
    FUITooltipLine(std::string text, bool usesMarkup, bool wrap, std::string fontName, float pointSize,
                   engine::Color textColor, HorizSide justifyX)
        : mText(std::move(text)),
          mUsesMarkup(usesMarkup),
          mWrap(wrap),
          mFontName(std::move(fontName)),
          mPointSize(pointSize),
          mTextColor(textColor),
          mJustifyX(justifyX) {}

    // Returned by reference: the string belongs to the line and must not be used after it.
    const std::string& Text() const { return mText; }
    bool UsesMarkup() const { return mUsesMarkup; }
    bool Wrap() const { return mWrap; }
    const std::string& FontName() const { return mFontName; }
    float PointSize() const { return mPointSize; }
    engine::Color TextColor() const { return mTextColor; }
    HorizSide JustifyX() const { return mJustifyX; }

private:
    std::string mText;
    bool mUsesMarkup;
    bool mWrap;
    std::string mFontName;
    float mPointSize;
    engine::Color mTextColor;
    HorizSide mJustifyX;
};

}  // namespace ui2d
