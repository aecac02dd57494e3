#include "anim/audio/AudioOffset.h"

#include <chrono>

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentFactories.h"
#include "math/FRandom.h"

namespace game {

void AudioOffset::RegisterFactory() {
    engine::ComponentFactories::Add<AudioOffset>("AudioOffset");
}

void AudioOffset::Awake() {
    StartTask(StartLater());
}

engine::Task AudioOffset::StartLater() {
    // Seeded from the clock's milliseconds, on a source of its own so that the game's shared draws are untouched.
    constexpr int cMillisecondsPerSecond = 1000;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % cMillisecondsPerSecond;
    math::FRandom random(static_cast<int>(millis));
    co_await engine::WaitSeconds{random.RangeFloat(0.0f, cMaxDelaySeconds)};
    if (auto* source = Go().GetComponent<engine::AudioSource>()) source->Play();
}

}  // namespace game
