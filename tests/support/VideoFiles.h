#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace testing_support {

/// A film that a test encodes: each frame one flat colour over the lower part of the picture and white over its top
/// rows (so that a picture upside down shows), optionally with a sine tone as its sound track.
struct TestFilm {
    int width = 32;
    int height = 16;
    int fps = 10;
    /// One colour per frame, in order.
    std::vector<engine::Color32> frames;
    /// Rows at the top of each picture that are white.
    int whiteTopRows = 4;
    /// Seconds of a 440 Hz tone, 0 for a silent film.
    double soundSeconds = 0.0;
    int soundChannels = 1;
};

/// The film's bytes, Theora (and Vorbis) in Ogg as the game reads them.
std::vector<std::byte> OggTheoraBytes(const TestFilm& film);

}  // namespace testing_support
