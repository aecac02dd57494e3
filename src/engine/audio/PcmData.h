#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Decoded sound: interleaved signed 16-bit samples, one frame holding one sample per channel.
struct PcmData {
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> samples;

    std::int64_t Frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
};

}  // namespace engine
