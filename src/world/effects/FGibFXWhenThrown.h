#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/scene/ObjectTemplate.h"

namespace game {

/// On a part of a destructible object: effects that stay off until the part is flung away (a trail of smoke, a
/// flame), and one more made on it at that moment.
class FGibFXWhenThrown final : public engine::Component {
public:
    /// Off until the part is thrown.
    std::vector<engine::Weak<engine::GameObject>> FXObjects;
    /// Made on the part when it is thrown; optional.
    engine::Ref<engine::ObjectTemplate> SpawnPrefab;
    /// The destructible object plays the part's effects but leaves the part where it is.
    bool PartStaysInPlace = false;

    void Awake() override;
    /// Switches the effects on, and makes the thrown effect at the centre of the part's drawing (or its origin).
    void Thrown();
    void SetFXActive(bool active);

    static void RegisterFactory();

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FGibFXWhenThrown() = default;
};

}  // namespace game
