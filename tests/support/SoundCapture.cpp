/*
 * Opens the audio device in loopback, renders stretches of its mix on request and splits the
 * interleaved result into two channels, which the measuring methods then scan. The device is
 * reached through static calls, so it is shared state that the constructor opens and the
 * destructor closes.
 */
#include "support/SoundCapture.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace testing_support {
namespace {

constexpr int cChannels = engine::AudioDevice::cChannels;

const std::vector<float>& Channel(const CapturedSound& sound, int channel) {
    return channel == 0 ? sound.left : sound.right;
}

// Turns an end argument into an index that can be scanned to: with 100 samples, -1 and 500 both
// give 100.
std::size_t EndOf(const std::vector<float>& samples, std::ptrdiff_t end) {
    return end < 0 ? samples.size() : std::min(samples.size(), static_cast<std::size_t>(end));
}

}  // namespace

float CapturedSound::Peak(int channel, std::size_t begin, std::ptrdiff_t end) const {
    const auto& samples = Channel(*this, channel);
    float peak = 0.0f;
    for (std::size_t i = begin; i < EndOf(samples, end); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

float CapturedSound::Rms(int channel, std::size_t begin, std::ptrdiff_t end) const {
    const auto& samples = Channel(*this, channel);
    const std::size_t last = EndOf(samples, end);
    // An empty or reversed range ends here, before last - begin could be zero or wrap around as an
    // unsigned number.
    if (last <= begin) return 0.0f;
    double sum = 0.0;
    for (std::size_t i = begin; i < last; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(last - begin)));
}

int CapturedSound::ZeroCrossings(int channel, std::size_t begin, std::ptrdiff_t end, float threshold) const {
    const auto& samples = Channel(*this, channel);
    int crossings = 0;
    int sign = 0;
    for (std::size_t i = begin; i < EndOf(samples, end); ++i) {
        // A quiet sample leaves the sign as it was: at threshold 0.01, the run 0.5, 0.005, -0.005,
        // -0.5 counts one crossing.
        if (std::fabs(samples[i]) < threshold) continue;
        const int now = samples[i] > 0.0f ? 1 : -1;
        if (sign != 0 && now != sign) ++crossings;
        sign = now;
    }
    return crossings;
}

float CapturedSound::QuietestWindow(int channel, std::size_t windowFrames) const {
    float quietest = Rms(channel, 0, static_cast<std::ptrdiff_t>(windowFrames));
    // Windows lie end to end and a shorter remainder is not measured: 1000 frames in windows of
    // 300 start at 0, 300 and 600.
    for (std::size_t begin = windowFrames; begin + windowFrames <= Frames(); begin += windowFrames)
        quietest = std::min(quietest, Rms(channel, begin, static_cast<std::ptrdiff_t>(begin + windowFrames)));
    return quietest;
}

std::size_t CapturedSound::SilentFrom(int channel, float threshold) const {
    const auto& samples = Channel(*this, channel);
    std::size_t from = samples.size();
    while (from > 0 && std::fabs(samples[from - 1]) < threshold) --from;
    return from;
}

SoundCapture::SoundCapture(int maxVoices) {
    mOpen = engine::AudioDevice::OpenLoopback(cFrequency, maxVoices);
}

SoundCapture::~SoundCapture() {
    engine::AudioDevice::Close();
}

CapturedSound SoundCapture::Render(std::size_t frames) {
    std::vector<float> mix(frames * cChannels);
    engine::AudioDevice::Render(mix);
    CapturedSound sound;
    sound.left.resize(frames);
    sound.right.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        sound.left[i] = mix[i * cChannels];
        sound.right[i] = mix[i * cChannels + 1];
    }
    return sound;
}

CapturedSound SoundCapture::RenderSeconds(double seconds) {
    // Rounding keeps a product just below a whole number from losing a frame.
    return Render(static_cast<std::size_t>(std::lround(seconds * cFrequency)));
}

}  // namespace testing_support
