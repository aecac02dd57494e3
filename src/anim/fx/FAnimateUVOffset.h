#pragma once

#include <string>
#include <vector>

#include "anim/fx/FGameObjectExtensions.h"
#include "engine/GameObject.h"

namespace game {

/// Scrolls the textures of its object's material: flowing water, a conveyor, drifting fog. The object's
/// animation speed speeds it up or slows it down.
class FAnimateUVOffset final : public engine::Component, public IAnimSpeedReceiver {
public:
    /// The offset is kept within this far of zero on each axis.
    static constexpr float cWrap = 10.0f;
    /// The material vector that holds a texture's scale (x, y) and offset (z, w) is its name with this suffix.
    static constexpr const char* cScaleOffsetSuffix = "_ST";

    engine::Vector2 UVAnimationRate{0.0f, 1.0f};
    std::vector<std::string> Textures{"_MainTex", "_BumpMap"};
    /// The engine's renderers draw with one material, so only index 0 names one.
    int MaterialIndex = 0;
    bool Animate = true;
    float AnimSpeed = 1.0f;

    engine::Vector2 UVOffset() const { return mUVOffset; }
    void SetAnimSpeed(float speed) override { AnimSpeed = speed; }
    /// The offset a texture property of the material has, zero when none is set.
    static engine::Vector2 TextureOffset(const engine::Material& material, const std::string& texture);

    static void RegisterFactory();

protected:
    void LateUpdate() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FAnimateUVOffset() = default;

    void WriteOffsets();

    engine::Vector2 mUVOffset{0.0f};
};

}  // namespace game
