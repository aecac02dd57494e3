#include "world/FChapterTitleCamera.h"

#include "engine/scene/ComponentFactories.h"

namespace game {

namespace {

constexpr std::string_view cCanvasName = "Canvas";

}  // namespace

void FChapterTitleCamera::RegisterFactory() {
    engine::ComponentFactories::Add<FChapterTitleCamera>("FChapterTitleCamera");
}

engine::RenderTexture* FChapterTitleCamera::Picture() {
    MakeCamera();
    return mPicture.Get();
}

void FChapterTitleCamera::MakeCamera() {
    if (mCamera) return;
    mPicture = engine::RenderTexture::Create(cPicturePixels.x, cPicturePixels.y, "ChapterTitle");
    engine::Camera* camera = Go().GetComponent<engine::Camera>();
    if (!camera) camera = Go().AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(cOrthographicSize);
    // Clear to nothing, so that only the letters show over the world.
    camera->SetClearFlags(engine::CameraClear::SolidColor);
    camera->SetBackgroundColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    camera->SetCullingMask(1u << cLayer);
    camera->SetDepth(cDepth);
    camera->SetTargetTexture(mPicture.Get());
    mCamera = camera;
    // The texts' line objects take their text's layer when they are made.
    Go().SetLayerRecursive(cLayer);
    if (engine::GameObject* canvas = Go().Find(cCanvasName)) canvas->SetLocalPosition({0.0f, 0.0f, cCanvasDistance});
}

}  // namespace game
