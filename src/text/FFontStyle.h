#pragma once

#include <limits>
#include <string>
#include <vector>

#include "core/FXmlElement.h"

namespace text {

class FFont;

/// A named look of text: the sprite fonts that draw it at different point sizes, largest first, and through its
/// name the dynamic font of the same look. Labels name a style and a size, and step through the style's sizes as
/// they shrink or grow their text to fit.
class FFontStyle {
public:
    struct FFontEntry {
        std::string Name;
        int PointSize = 0;
        /// The entry's size over the font's own: the label draws the font scaled by this.
        float FontResourceScaleInverse = 1.0f;
    };

    static constexpr float cNoEntries = std::numeric_limits<float>::max();

    /// Reads a Style element; false only for a missing one.
    bool LoadXML(const core::FXmlElement& root);
    float GetSmallestPointSize() const;
    float SmallestPointSize() const { return mSmallestPointSize; }
    std::vector<int> GetAvailableSizes() const;
    FFont* GetFontBySize(float pointSize, float& fontResourceScaleInverse) const;
    int GetNextLargerPointSize(int startPointSize) const;
    int GetNextSmallerPointSize(int startPointSize) const;
    const std::vector<FFontEntry>& Entries() const { return mFontEntries; }

    std::string Name;

private:
    float mSmallestPointSize = cNoEntries;
    std::vector<FFontEntry> mFontEntries;
};

}  // namespace text
