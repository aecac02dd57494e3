#pragma once

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace game {

/// A full-screen effect on a camera that draws the picture in square blocks: the world dissolves into blocks
/// when the player is reset and sharpens again when a level has loaded.
class Pixelate final : public engine::Component {
public:
    static constexpr float cTweenSeconds = 0.5f;

    /// Reads "_MainTex" (the finished picture) and the block size in "_PixelateX" and "_PixelateY".
    engine::Ref<engine::Shader> Shader;
    int BlockSize = 1;

    /// Kills this effect's tweens, switches it on and tweens the block size to `size` over half a second.
    void TweenToBlockSize(int size);
    /// The material the picture is copied through while its blocks are larger than a pixel (at one pixel the
    /// camera draws straight to its output); made at the next picture, gone while switched off.
    engine::Material* EffectMaterial() const { return mMaterial.Get(); }

    /// The factory and the tween property "BlockSize".
    static void RegisterFactory();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    Pixelate() = default;

    static void RegisterTweenProperty();
    void BeforePicture(engine::Camera* camera);
    void DropMaterial();

    engine::Ref<engine::Material> mMaterial;
    engine::Weak<engine::Camera> mCamera;
};

}  // namespace game
