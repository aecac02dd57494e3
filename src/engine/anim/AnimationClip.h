#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/LoadedObjects.h"
#include "engine/Object.h"
#include "engine/curves/AnimationCurve.h"

namespace engine {

class GameObject;

/// A recorded motion of an object tree: curves over a length of seconds, each driving one property of the object
/// at a path below the animated one. The properties understood are "m_LocalPosition.x" (and .y, .z),
/// "m_LocalScale.x" (.y, .z), "material.<name>.r" (.g, .b, .a) for a colour channel and "material.<name>" for a
/// float of the renderer's own material copy; a curve of any other property is kept and ignored.
class AnimationClip final : public Object {
public:
    struct Binding {
        /// Names from the animated object down ("Arm/Hand"); empty for the object itself.
        std::string path;
        std::string property;
        AnimationCurve curve;
    };

    static Ref<AnimationClip> Create(std::string name, float length, bool loop = false);

    const std::string& Name() const { return mName; }
    float Length() const { return mLength; }
    /// A looping clip starts over at its end; any other stops there.
    bool Loops() const { return mLoop; }
    void AddCurve(std::string path, std::string property, AnimationCurve curve);
    const std::vector<Binding>& Bindings() const { return mBindings; }

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    AnimationClip(std::string name, float length, bool loop);

    std::string mName;
    float mLength;
    bool mLoop;
    std::vector<Binding> mBindings;

    LoadedObjectEntry mLoaded{LoadedKind::AnimationClip, this};
};

}  // namespace engine
