#pragma once

#include <cstdint>

namespace engine {

/// Where a streamed clip's samples come from while it plays: a decoder over a music file, or a video's sound
/// track. Every playing voice opens its own.
class AudioStream {
public:
    virtual ~AudioStream() = default;

    /// Decodes up to `frames` frames into `out` (interleaved 16-bit); fewer only at the end of the sound. Returns
    /// -1 when the data is damaged beyond recovery.
    virtual std::int64_t Read(std::int16_t* out, std::int64_t frames) = 0;
    /// Moves to a frame counted from the start; false when the sound cannot be sought.
    virtual bool Seek(std::int64_t frame) = 0;
};

}  // namespace engine
