#pragma once

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace game {

/// The chapter title's own camera, an object of the first scene: it draws the title and subtitle texts under
/// its "Canvas" into a picture of its own, which the world camera's "ChapterTitle" shows, grows and fades. Its
/// object is active only while a title plays, so it draws nothing the rest of the time.
class FChapterTitleCamera final : public engine::Component {
public:
    /// The layer of the camera and its texts: only this camera draws it.
    static constexpr int cLayer = 28;
    static constexpr engine::Vector2Int cPicturePixels{800, 400};
    /// Half the picture's height in the canvas's units; the texts' heights and places are in those units.
    static constexpr float cOrthographicSize = 2.0f;
    /// The canvas stands this far in front of the camera, beyond its near clip.
    static constexpr float cCanvasDistance = 10.0f;
    /// Draws before the world camera, which shows the picture.
    static constexpr float cDepth = 40.0f;

    /// The picture the texts are drawn into; made with the camera when first asked for.
    engine::RenderTexture* Picture();
    engine::Camera* TitleCamera() const { return mCamera.Get(); }

    static void RegisterFactory();

protected:
    void Awake() override { MakeCamera(); }

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FChapterTitleCamera() = default;

    void MakeCamera();

    engine::Ref<engine::RenderTexture> mPicture;
    engine::Weak<engine::Camera> mCamera;
};

}  // namespace game
