#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/audio/AudioClip.h"

namespace testing_support {

/// The sample rate of sounds that tests make; the capture mixes at the same rate.
inline constexpr int cTestFrequency = 48000;

/// A sine tone of `hertz`, `seconds` long, at `amplitude` (0 to 1) in every channel.
std::vector<std::int16_t> SineSamples(double hertz, double seconds, int channels, int frequency,
                                      double amplitude = 0.5);
engine::Ref<engine::AudioClip> SineClip(double hertz, double seconds, int channels = 1, int frequency = cTestFrequency,
                                        double amplitude = 0.5);

/// A WAV file's bytes holding the samples, 16-bit, or 8-bit when `eightBit` (the samples then lose their low
/// byte).
std::vector<std::byte> WavBytes(const std::vector<std::int16_t>& samples, int channels, int frequency,
                                bool eightBit = false);
/// An Ogg Vorbis file's bytes encoding the samples; `serial` tells the stream apart from others chained to it.
std::vector<std::byte> OggVorbisBytes(const std::vector<std::int16_t>& samples, int channels, int frequency,
                                      int serial = 1);

}  // namespace testing_support
