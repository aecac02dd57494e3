#pragma once

#include <array>

namespace game {

/// The engine's object layers the game refers to by name, in this order.
enum class Layers {
    Default,
    TransparentFX,
    IgnoreRaycast,
    Water,
    UI,
    Ground,
    Hero,
    Unit,
    UnitLoose,
    TriggerVolume,
    Obstacles,
    Gibs,
    Refract,
};

/// The game's layers translated once, at start-up, into the engine's layer indices, with which layers each of
/// the engine's layers collides, so that code asks for an index or a mask without looking names up.
class FPhysicsLayers {
public:
    static constexpr int cLayerMax = 32;
    static constexpr int cLayerCount = static_cast<int>(Layers::Refract) + 1;

    /// Gives the engine's layers the names this project sets for them, as the game's settings would before its
    /// first scene; every other layer is left unnamed.
    static void NameEngineLayers();
    /// Reads the engine's layer names and the 3D physics' table of layers that ignore each other (debris and
    /// area forces are what filters by layer).
    static void Init();

    /// -1 when the engine has no layer of that name.
    static int GetLayerIndex(Layers layer) { return mLayerIndices[static_cast<int>(layer)]; }
    /// An unnamed layer (index -1) gives the mask of layer 31.
    static int GetLayerMask(Layers layer);
    static int GetLayerCollisionMask(Layers layer);
    /// Bit j is set when layer `index` collides with layer j; 0 outside 0 to 31.
    static int GetLayerCollisionMaskByIndex(int index);

    static int DefaultIndex() { return GetLayerIndex(Layers::Default); }
    static int TransparentFXIndex() { return GetLayerIndex(Layers::TransparentFX); }
    static int IgnoreRaycastIndex() { return GetLayerIndex(Layers::IgnoreRaycast); }
    static int WaterIndex() { return GetLayerIndex(Layers::Water); }
    static int UIIndex() { return GetLayerIndex(Layers::UI); }
    static int GroundIndex() { return GetLayerIndex(Layers::Ground); }
    static int HeroIndex() { return GetLayerIndex(Layers::Hero); }
    static int UnitIndex() { return GetLayerIndex(Layers::Unit); }
    static int ObstaclesIndex() { return GetLayerIndex(Layers::Obstacles); }

    /// The engine's name of each layer, as the game spells it.
    static const char* NameOf(Layers layer);

private:
    static inline std::array<int, cLayerCount> mLayerIndices = [] {
        std::array<int, cLayerCount> none{};
        none.fill(-1);
        return none;
    }();
    static inline std::array<int, cLayerMax> mLayerCollisionMasks{};
};

}  // namespace game
