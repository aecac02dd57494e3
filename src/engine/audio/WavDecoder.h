#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/PcmData.h"

namespace engine {

/// Reads RIFF WAVE sound: uncompressed PCM of 8 or 16 bits, mono or stereo.
class WavDecoder {
public:
    static bool Recognises(std::span<const std::byte> bytes);
    /// The decoded sound, or nothing with `error` saying what is wrong with the data.
    static std::optional<PcmData> Decode(std::span<const std::byte> bytes, std::string& error);
};

}  // namespace engine
