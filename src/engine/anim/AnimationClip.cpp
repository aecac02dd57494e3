/*
 * Builds clips and collects the curves that sampling later reads.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : mName(std::move(name)), mLength(std::max(length, 0.0f)), mLoop(loop) {}

Ref<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
    return Make<AnimationClip>(std::move(name), length, loop);
}

void AnimationClip::AddCurve(std::string path, std::string property, AnimationCurve curve) {
    // Curves are not merged: two for one path and property both stay, and sampling averages them.
    mBindings.push_back({std::move(path), std::move(property), std::move(curve)});
}

}  // namespace engine
