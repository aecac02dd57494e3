#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "math/FMath.h"

namespace math {
class FRandom;
}

namespace game {

/// A spot on a model where an impact may show, good for hits from some sides only.
class FImpactPoint {
public:
    engine::Weak<engine::GameObject> Transform;
    bool Front = false;
    bool Back = false;
    bool Left = false;
    bool Right = false;

    bool IsValidForDirection(math::Cardinal incomingDirection) const;
};

/// The spots on a model (a boss's armour, a gate) at which impacts show, each for the sides it faces.
class FImpactPoints final : public engine::Component {
public:
    std::vector<FImpactPoint> Points;

    /// Words "front", "back", "left" and "right" in any case, split at spaces and commas; others are ignored.
    void Add(engine::GameObject* transform, std::string_view validDirections);
    void Add(engine::GameObject* transform, bool front, bool back, bool left, bool right);
    void Clear() { Points.clear(); }
    /// Null for no points.
    const FImpactPoint* GetRandomPoint(math::FRandom& random) const;
    /// From a random start, the next point good for the side, wrapping round once; null when none is.
    const FImpactPoint* GetPointForDirection(math::Cardinal incomingDirection, math::FRandom& random) const;

    static void ParseDirectionString(std::string_view str, bool& front, bool& back, bool& left, bool& right);

    static void RegisterFactory();

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FImpactPoints() = default;
};

}  // namespace game
