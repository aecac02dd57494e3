/*
 * Finds the entry for an atlas and shader by linear search or appends an empty one, whose
 * reference holds until the vector next grows.
 */
#include "text/FLabelGeomCache.h"

namespace text {

FLabelGeomCacheEntry& FLabelGeomCache::GetOrCreateEntry(const ui2d::FAtlas* atlas, FFontShader shader) {
    const Key key{atlas, shader};
    for (auto& [entryKey, entry] : Entries)
        if (entryKey == key) return entry;
    return Entries.emplace_back(key, FLabelGeomCacheEntry()).second;
}

}  // namespace text
