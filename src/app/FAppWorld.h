#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

/// What the shell asks of the world being played: the world's own class implements it, as a component of the
/// world's engine object, so that the world's tasks and delayed calls end with that object.
class FAppWorld : public engine::Component {
public:
    /// Releases the rooms and units, stops the world's tasks and removes its render stage.
    virtual void ReleaseStuff() = 0;
    /// The application goes to the background; the world opens its pause menu when play is on top.
    virtual void WillResignActive() = 0;
    /// Calls the action once the world's game time has advanced by the delay; dropped when the world goes first.
    virtual void DelayExecute(float delaySeconds, std::function<void()> action) = 0;
    /// The camera the world is seen through; sounds placed in the world are faded and panned by where they show in
    /// it. Null while the world has none.
    virtual engine::Camera* Camera() const = 0;
};

}  // namespace game
