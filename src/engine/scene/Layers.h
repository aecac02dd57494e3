#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The names of the 32 object layers, the project's own table: physics filtering, casts and camera culling refer
/// to layers by these names, and templates may name a layer instead of numbering it. Filled by ordinary calls at
/// start; an unnamed layer has the empty name.
class Layers {
public:
    /// Names a layer; an index outside 0..31 is ignored. A name given to a second layer moves there.
    static void SetName(int index, std::string_view name);
    /// The index of the layer of exactly this name, or -1.
    static int IndexOf(std::string_view name);
    /// The name of a layer; empty when unnamed or out of range.
    static const std::string& NameOf(int index);
    /// Forgets every name.
    static void Clear();
};

}  // namespace engine
