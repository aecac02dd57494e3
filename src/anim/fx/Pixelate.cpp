/*
 * Keeps a pixelating material on its object's camera while the component is enabled. OnEnable
 * hooks the camera's pre-render event, and BeforePicture then sets or clears the post effect from
 * the current BlockSize before each picture. A tween therefore only has to change that number.
 * Without a shader the hook does nothing.
 */
#include "anim/fx/Pixelate.h"

#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenProperties.h"

namespace game {

void Pixelate::RegisterFactory() {
    engine::ComponentFactories::Add("Pixelate", [](const engine::ComponentFields& fields) {
        auto pixelate = engine::Make<Pixelate>();
        if (fields.Has("Shader")) pixelate->Shader = engine::Shader::Find(fields.String("Shader"));
        pixelate->BlockSize = fields.Int("BlockSize", pixelate->BlockSize);
        return engine::Ref<engine::Component>(pixelate);
    });
    RegisterTweenProperty();
}

void Pixelate::RegisterTweenProperty() {
    // Both RegisterFactory and TweenToBlockSize come through here, so the property exists
    // whichever runs first and is registered once.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::TweenProperties::Register<Pixelate, int>(
        "BlockSize", [](Pixelate& pixelate) { return pixelate.BlockSize; },
        [](Pixelate& pixelate, int value) { pixelate.BlockSize = value; });
}

void Pixelate::OnEnable() {
    auto* camera = Go().GetComponent<engine::Camera>();
    mCamera = camera;
    if (camera) camera->PreRender().Add(this, &Pixelate::BeforePicture);
}

void Pixelate::OnDisable() {
    // Uses the camera remembered by OnEnable; the weak reference skips the removal when that
    // camera has gone.
    if (auto* camera = mCamera.Get()) camera->PreRender().Remove(this, &Pixelate::BeforePicture);
    DropMaterial();
}

void Pixelate::OnDestroy() {
    DropMaterial();
}

void Pixelate::DropMaterial() {
    auto* camera = mCamera.Get();
    // Clears the slot only while it still holds this material, so another effect set on the camera
    // since then stays.
    if (camera && mMaterial && camera->PostEffect() == mMaterial.Get()) camera->SetPostEffect(nullptr);
    mMaterial = nullptr;
}

void Pixelate::BeforePicture(engine::Camera* camera) {
    if (!camera || !Shader) return;
    if (!mMaterial) mMaterial = engine::Material::Create(Shader.Get());
    const auto size = static_cast<float>(BlockSize);
    mMaterial->SetFloat("_PixelateX", size);
    mMaterial->SetFloat("_PixelateY", size);
    // A block of one pixel is the picture itself: the camera then draws straight to its output, without a copy.
    if (BlockSize > 1)
        camera->SetPostEffect(mMaterial.Get());
    else if (camera->PostEffect() == mMaterial.Get())
        camera->SetPostEffect(nullptr);
}

void Pixelate::TweenToBlockSize(int size) {
    RegisterTweenProperty();
    // Old tweens go first, otherwise two would write BlockSize at once.
    engine::TweenEngine::KillTweensOf(this);
    SetEnabled(true);
    engine::TweenEngine::To(this, "BlockSize", size, cTweenSeconds);
}

}  // namespace game
