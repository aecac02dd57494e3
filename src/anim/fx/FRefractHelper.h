#pragma once

#include "engine/GameObject.h"

namespace game {

/// Marks glass, water or heat haze: while enabled its tree is drawn by the cameras' refraction pass, over a copy
/// of what lies behind it, and moved to a layer of its own that the cameras' normal passes leave out.
class FRefractHelper final : public engine::Component {
public:
    static constexpr int cRefractLayer = 29;

    static void RegisterFactory();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FRefractHelper() = default;
};

}  // namespace game
