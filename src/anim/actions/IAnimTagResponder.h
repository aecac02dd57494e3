#pragma once

#include "engine/Object.h"

namespace game {
class FAnimTag;
}

namespace anim {

/// What receives the due tags of a playing animation: units, animation controllers, the dialogue box. Nodes pass
/// it on to what they play, so it is declared here, beside the entity interface.
class IAnimTagResponder {
public:
    virtual ~IAnimTagResponder() = default;
    virtual void FireTag(const game::FAnimTag& tag, int actionID) = 0;
    virtual void FireLoopTag(int actionID) = 0;
    virtual void FireEndTag(int actionID) = 0;
};

/// A kept link to a responder: where the responder is an engine object that has gone, it reads null.
class FTagResponderLink {
public:
    void Set(IAnimTagResponder* responder) {
        mResponder = responder;
        auto* object = dynamic_cast<engine::Object*>(responder);
        mCounted = object != nullptr;
        mObject = object;
    }
    IAnimTagResponder* Get() const { return mCounted && !mObject ? nullptr : mResponder; }

private:
    IAnimTagResponder* mResponder = nullptr;
    engine::Weak<engine::Object> mObject;
    bool mCounted = false;
};

}  // namespace anim
