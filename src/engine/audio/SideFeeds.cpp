/*
 * Writes each side's samples into a zeroed stereo buffer of its own, refilled on every call.
 */
#include "engine/audio/SideFeeds.h"

namespace engine {

void SideFeeds::Split(const std::int16_t* interleaved, std::int64_t frames, int channels) {
    constexpr int cOutputChannels = 2;
    const auto size = static_cast<std::size_t>(frames * cOutputChannels);
    left.assign(size, 0);
    right.assign(size, 0);
    const int rightChannel = channels > 1 ? 1 : 0;
    for (std::int64_t i = 0; i < frames; ++i) {
        const std::int16_t* frame = interleaved + i * channels;
        left[static_cast<std::size_t>(i * cOutputChannels)] = frame[0];
        // A stereo frame (5, 7) becomes (5, 0) in left and (0, 7) in right.
        right[static_cast<std::size_t>(i * cOutputChannels + 1)] = frame[rightChannel];
    }
}

}  // namespace engine
