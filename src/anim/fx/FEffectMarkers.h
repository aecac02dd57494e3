#pragma once

#include "engine/GameObject.h"

namespace game {

/// Marks a tree as made for the editor's use only. The engine never writes scenes or builds from the running
/// game, so in the game it does nothing.
class FEditorTempObject final : public engine::Component {
private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FEditorTempObject() = default;
};

/// Marks an object whose projector already carries a material copy of its own, so that fading copies it once.
class FProjectorMaterialIsUnique final : public engine::Component {
private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FProjectorMaterialIsUnique() = default;
};

/// Registers every effect component with the object templates' component table.
class FEffectFactories {
public:
    static void RegisterFactories();
};

}  // namespace game
