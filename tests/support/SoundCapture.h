#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "support/SoundFiles.h"

namespace testing_support {

/// A stretch of the game's mix: left and right samples from -1 to 1.
struct CapturedSound {
    std::vector<float> left;
    std::vector<float> right;

    std::size_t Frames() const { return left.size(); }
    /// The largest magnitude in one channel (0 left, 1 right), over [begin, end) frames (end -1: to the last).
    float Peak(int channel, std::size_t begin = 0, std::ptrdiff_t end = -1) const;
    float Rms(int channel, std::size_t begin = 0, std::ptrdiff_t end = -1) const;
    /// How often a channel changes sign, ignoring a hum below `threshold`.
    int ZeroCrossings(int channel, std::size_t begin = 0, std::ptrdiff_t end = -1, float threshold = 0.01f) const;
    /// The lowest RMS of any whole window of `windowFrames` in a channel: low when the sound drops out anywhere.
    float QuietestWindow(int channel, std::size_t windowFrames) const;
    /// The first frame from which the channel stays below `threshold` to the end; Frames() when it never does.
    std::size_t SilentFrom(int channel, float threshold = 0.001f) const;
};

/// Opens the engine's loopback output for the length of a test and renders the mix into memory on request, so
/// that a test can check what would have been heard.
class SoundCapture {
public:
    static constexpr int cFrequency = cTestFrequency;

    explicit SoundCapture(int maxVoices = 64);
    ~SoundCapture();
    SoundCapture(const SoundCapture&) = delete;
    SoundCapture& operator=(const SoundCapture&) = delete;

    bool IsOpen() const { return mOpen; }
    /// Mixes the next `frames` frames.
    CapturedSound Render(std::size_t frames);
    CapturedSound RenderSeconds(double seconds);

private:
    bool mOpen = false;
};

}  // namespace testing_support
