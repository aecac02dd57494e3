#include "anim/runners/FSpriteAnim.h"

#include <algorithm>
#include <cmath>

#include "math/FMath.h"

namespace game {

void FSpriteAnim::SetDuration(float seconds) {
    mDuration = std::max(seconds, cMinDuration);
    mRecipDuration = 1.0f / mDuration;
}

float FSpriteAnim::GetWrappedTime(float unwrappedTime) const {
    return std::fmod(unwrappedTime, mDuration);
}

int FSpriteAnim::GetFrameIndexForWrappedTime(float wrappedTime) const {
    const float lastIndex = static_cast<float>(static_cast<int>(Frames.size()) - 1);
    return math::FMath::RoundToInt(wrappedTime * mRecipDuration * lastIndex);
}

const FSpriteAnimFrame* FSpriteAnim::GetFrameForTime(float t) const {
    if (Frames.empty()) return nullptr;
    const int index = GetFrameIndexForWrappedTime(GetWrappedTime(t));
    // A negative time counts back from the start; it shows the first frame rather than read outside.
    return &Frames[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(Frames.size()) - 1))];
}

}  // namespace game
