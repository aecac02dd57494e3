#pragma once

namespace anim {

/// Something whose disposal is carried out on the main thread at the next frame, after the call that asked for
/// it has long returned: nodes detach themselves from their parent and stage there.
class IDelayedDispose {
public:
    virtual void DelayedDispose() = 0;

protected:
    IDelayedDispose() = default;
    IDelayedDispose(const IDelayedDispose&) = default;
    IDelayedDispose& operator=(const IDelayedDispose&) = default;
    ~IDelayedDispose() = default;
};

}  // namespace anim
