#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Splits sound into the two feeds the output plays, one per side: each a stereo stream with the other side
/// silent. A mono sound goes to both sides whole.
struct SideFeeds {
    std::vector<std::int16_t> left;
    std::vector<std::int16_t> right;

    void Split(const std::int16_t* interleaved, std::int64_t frames, int channels);
};

}  // namespace engine
