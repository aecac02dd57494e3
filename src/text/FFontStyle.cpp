/*
 * Loads a font style from XML and answers size questions from its list of sprite font entries.
 * LoadXML sorts the entries largest first, and the lookups rely on that order: the smallest is at
 * the back, and the searches stop at the first match. Dynamic fonts are not kept in the list but
 * passed to FFont under the style's name. Fonts are reached through hooks in FTextHost, which are
 * tested before use because they may be unset.
 */
#include "text/FFontStyle.h"

#include <algorithm>

#include "core/FLog.h"
#include "core/FXmlElementExtensions.h"
#include "text/FFont.h"
#include "text/FTextHost.h"

namespace text {
namespace {

using X = core::FXmlElementExtensions;

constexpr int cUnsetPointSize = -1;
const engine::Vector4 cDynamicShadowColor{0.33f, 0.28f, 0.29f, 1.0f};
const engine::Vector4 cDynamicOutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
const engine::Vector4 cDynamicOffsetAdjustment{0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

bool FFontStyle::LoadXML(const core::FXmlElement& root) {
    if (!root) return false;
    Name = X::GetAttrib(root, "Name", "");
    if (Name.empty()) core::FLog::Error("A font style has no Name; it cannot be registered.");
    for (pugi::xml_node node : root.Node().children()) {
        // Text between elements is a child node in pugixml too, so only real elements are looked
        // at.
        if (node.type() != pugi::node_element) continue;
        const core::FXmlElement child = root.Wrap(node);
        const std::string_view kind = node.name();
        if (kind == "Font") {
            const std::string fontName = X::GetAttrib(child, "Name", "");
            const int pointSize = X::GetAttrib(child, "PointSize", cUnsetPointSize);
            if (fontName.empty()) {
                core::FLog::Error("A Font of font style " + Name + " has no Name; it is skipped.");
                continue;
            }
            FFont* font = FTextHost::GetOrLoadFontWithNameSize
                              ? FTextHost::GetOrLoadFontWithNameSize(fontName, pointSize)
                              : nullptr;
            // The font's size is a divisor, so a font of size zero gets no entry. An entry of 18
            // on a font whose own size is 24 gets the scale 0.75.
            if (font && font->PointSize() != 0.0f)
                mFontEntries.push_back({fontName, pointSize, static_cast<float>(pointSize) / font->PointSize()});
        } else if (kind == "DynamicFont") {
            const std::string file = X::GetAttrib(child, "FontFile", "");
            if (file.empty()) {
                core::FLog::Error("The DynamicFont of font style " + Name + " has no FontFile; it is skipped.");
                continue;
            }
            FFont::LoadDynamicFont(Name, FFontShader::DynamicFont, file, X::GetAttrib(child, "LineHeightOffset", 0.0f),
                                   cDynamicOffsetAdjustment, 1.0f, cDynamicShadowColor, cDynamicOutlineColor, 1.0f,
                                   X::GetAttrib(child, "ScaleHack", 1.0f));
        }
    }
    // The stable sort keeps entries of equal size in document order, so GetFontBySize meets the
    // earlier one first.
    std::stable_sort(mFontEntries.begin(), mFontEntries.end(),
                     [](const FFontEntry& a, const FFontEntry& b) { return a.PointSize > b.PointSize; });
    // This must follow the sort, since the smallest size is read from the back.
    mSmallestPointSize = GetSmallestPointSize();
    return true;
}

float FFontStyle::GetSmallestPointSize() const {
    // With no entries the largest float comes back; a label that takes it as its minimum then
    // never finds room to shrink.
    return mFontEntries.empty() ? cNoEntries : static_cast<float>(mFontEntries.back().PointSize);
}

std::vector<int> FFontStyle::GetAvailableSizes() const {
    std::vector<int> sizes;
    for (const FFontEntry& entry : mFontEntries) sizes.push_back(entry.PointSize);
    return sizes;
}

FFont* FFontStyle::GetFontBySize(float pointSize, float& fontResourceScaleInverse) const {
    fontResourceScaleInverse = 1.0f;
    if (mFontEntries.empty()) return nullptr;
    // The smallest entry serves requests below every size. With sizes 32, 24 and 18, a request for
    // 28 gets 24 and a request for 10 gets 18.
    const FFontEntry* chosen = &mFontEntries.back();
    for (const FFontEntry& entry : mFontEntries) {
        if (static_cast<float>(entry.PointSize) <= pointSize) {
            chosen = &entry;
            break;
        }
    }
    fontResourceScaleInverse = chosen->FontResourceScaleInverse;
    return FTextHost::FontWithName ? FTextHost::FontWithName(chosen->Name) : nullptr;
}

// With sizes 32, 24 and 18, a start of 18 gives 24. The largest size gives itself, so a caller
// must treat a result that is not larger as the end.
int FFontStyle::GetNextLargerPointSize(int start) const {
    const std::vector<int> s = GetAvailableSizes();
    if (s.empty()) return -1;
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (start >= s[i + 1]) return s[i];
    return s.front();
}

// With sizes 32, 24 and 18, a start of 32 gives 24. The smallest size gives itself, which a caller
// must read as the end.
int FFontStyle::GetNextSmallerPointSize(int start) const {
    const std::vector<int> s = GetAvailableSizes();
    if (s.empty()) return -1;
    // The test comes before the decrement, so the body sees the last index but one down to 0 and
    // never a wrapped unsigned index; with one entry it does not run.
    for (std::size_t i = s.size() - 1; i-- > 0;)
        if (s[i] >= start) return s[i + 1];
    return s.back();
}

}  // namespace text
