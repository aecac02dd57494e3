#pragma once

#include "engine/GameObject.h"

namespace game {

/// Keeps a trail as wide, in proportion, as its object is scaled: a trail on a piece that a model tree shrinks.
class FTrailScaler final : public engine::Component {
public:
    static void RegisterFactory();

protected:
    /// An object without a trail loses the component at once.
    void Awake() override;
    void LateUpdate() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FTrailScaler() = default;

    void Apply(float scale);

    float mInitialStartWidth = 0.0f;
    float mInitialEndWidth = 0.0f;
    float mLastScale = 1.0f;
};

class FTrailScalerHelper {
public:
    /// Gives every object of the tree that draws a trail a scaler, unless it has one.
    static void AddTrailScalerRecursive(engine::GameObject& obj);
};

}  // namespace game
