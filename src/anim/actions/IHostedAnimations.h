#pragma once

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {
class FAnimDef;
}

namespace anim {

class IAnimTagResponder;

/// How the interface's engine-object nodes reach the animations of the objects they host: the engine's clip
/// animations and animator parameters, and the animation-type runner that the game layer owns. The game installs
/// its implementation at start-up; until then (and for what an implementation leaves alone) the answers are those
/// of an object that has no animations: nothing plays and every length is 0.
class IHostedAnimations {
public:
    virtual ~IHostedAnimations() = default;

    /// Plays the named clip animation of the tree; its length in seconds at that speed, 0 when nothing played.
    virtual float PlayAnim(engine::GameObject& /*gameObj*/, std::string_view /*animName*/, float /*speed*/,
                           bool /*crossFade*/, float /*startTimeNormalized*/) {
        return 0.0f;
    }
    virtual float GetAnimLength(engine::GameObject& /*gameObj*/, std::string_view /*animName*/, float /*speed*/) {
        return 0.0f;
    }
    virtual void SetAnimSpeed(engine::GameObject& /*gameObj*/, float /*speed*/) {}
    virtual void SetAnimatorBool(engine::GameObject& /*gameObj*/, std::string_view /*paramName*/, bool /*value*/) {}
    virtual void SetAnimatorFloat(engine::GameObject& /*gameObj*/, std::string_view /*paramName*/, float /*value*/) {}
    virtual void SetAnimatorInt(engine::GameObject& /*gameObj*/, std::string_view /*paramName*/, int /*value*/) {}
    /// Makes sure the object runs animation types of the definition (a new runner takes it) and hands the
    /// runner the responder.
    virtual void AttachAnimRunner(engine::GameObject& /*gameObj*/, game::FAnimDef* /*animDef*/,
                                  IAnimTagResponder* /*responder*/) {}
    /// The animation type the object's runner plays; -1 without one.
    virtual int GetCurrentAnimTypeID(const engine::GameObject& /*gameObj*/) const { return -1; }

    /// The installed implementation, or one that answers as above.
    static IHostedAnimations& Current() {
        static IHostedAnimations none;
        return sCurrent ? *sCurrent : none;
    }
    static void Install(std::unique_ptr<IHostedAnimations> hosted) { sCurrent = std::move(hosted); }

private:
    static inline std::unique_ptr<IHostedAnimations> sCurrent;
};

}  // namespace anim
