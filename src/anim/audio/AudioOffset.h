#pragma once

#include "engine/GameObject.h"
#include "engine/Task.h"

namespace game {

/// Starts its object's audio source after a random pause, so that several copies of one looping ambience on
/// screen play out of step.
class AudioOffset final : public engine::Component {
public:
    /// The longest pause before the source starts.
    static constexpr float cMaxDelaySeconds = 1.5f;

    /// Lets object templates name the component "AudioOffset".
    static void RegisterFactory();

    void Awake() override;

private:
    engine::Task StartLater();
};

}  // namespace game
