#pragma once

#include <utility>
#include <vector>

#include "engine/Math.h"
#include "text/FFont.h"

namespace ui2d {
class FAtlas;
}

namespace text {

/// The vertex streams of a label's glyphs of one atlas and shader, before the label's matrix places them, so that
/// a label that only moves or fades need not walk its glyphs again.
class FLabelGeomCacheEntry {
public:
    std::vector<engine::Vector3> Vertices;
    /// The glyph group's own colour; the label's concatenated tint is applied when the entry is drawn.
    std::vector<engine::Color> Colors;
    std::vector<engine::Vector4> Colors2;
    std::vector<engine::Vector2> UVs;
    std::vector<engine::Vector2> UV2;
    std::vector<engine::Vector2> UV3;
    std::vector<engine::Vector4> UV4;

    int VertexCount() const { return static_cast<int>(Vertices.size()); }
};

/// A label's cached glyph geometry, one entry per (atlas, shader) in the order they were first met.
class FLabelGeomCache {
public:
    using Key = std::pair<const ui2d::FAtlas*, FFontShader>;

    std::vector<std::pair<Key, FLabelGeomCacheEntry>> Entries;
    bool IsDirty = true;

    void Clear() { Entries.clear(); }
    FLabelGeomCacheEntry& GetOrCreateEntry(const ui2d::FAtlas* atlas, FFontShader shader);
};

}  // namespace text
