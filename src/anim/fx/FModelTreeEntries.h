#pragma once

#include <string>

#include "engine/GameObject.h"

namespace game {

/// A material swap that the model-tree builder applies below `Root`, for one skin or for all.
struct FReplaceMaterialEntry {
    engine::Weak<engine::GameObject> Root;
    std::string OldMaterial;
    std::string NewMaterial;
    std::string Skin;

    bool IsSkinDefault() const { return Skin.empty(); }
    FReplaceMaterialEntry DeepCopy() const { return *this; }
};

/// A texture swap that the model-tree builder applies below `Root`, for one skin or for all.
struct FReplaceTextureEntry {
    engine::Weak<engine::GameObject> Root;
    std::string OldTexture;
    std::string NewTexture;
    std::string Skin;

    bool IsSkinDefault() const { return Skin.empty(); }
    FReplaceTextureEntry DeepCopy() const { return *this; }
};

/// One of the colour transforms (1, 2 or 3) that the model-tree builder gives the materials below `Root`.
struct FTransformColorEntry {
    int TransformIndex = 0;
    engine::Color TransformColor = engine::Color::White();
    engine::Weak<engine::GameObject> Root;
};

}  // namespace game
