/*
 * Keeps the overall volume and pause outside the output, so that both outlast closing and
 * reopening it, and passes changes on to AudioDevice.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

float sVolume = 1.0f;
bool sPaused = false;

}  // namespace

float AudioListener::Volume() {
    return sVolume;
}

void AudioListener::SetVolume(float volume) {
    // NaN reads as silence rather than reaching the output.
    sVolume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    AudioDevice::ApplyListenerVolume();
}

bool AudioListener::Paused() {
    return sPaused;
}

void AudioListener::SetPaused(bool paused) {
    // Setting the same state again leaves the voices alone.
    if (sPaused == paused) return;
    sPaused = paused;
    AudioDevice::RefreshHolds();
}

void AudioListener::Reset() {
    SetPaused(false);
    SetVolume(1.0f);
}

}  // namespace engine
