#pragma once

#include <string>

#include "engine/GameObject.h"

namespace game {

/// Starts one named clip of its object when the object starts: a fan that turns, a flag that waves. The clip
/// starts at the end of the first frame, once everything made with the object is in place.
class FPlayAnim final : public engine::Component {
public:
    std::string AnimName;

    static void RegisterFactory();

protected:
    void Start() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FPlayAnim() = default;
};

}  // namespace game
