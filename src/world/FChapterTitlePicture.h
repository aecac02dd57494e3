#pragma once

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace game {

/// The chapter title as the world camera shows it: a quad under the camera carrying the title camera's picture.
/// Its material whitens the picture by "_WhiteAlpha" and fades it by "_Alpha", which the title's fade component
/// on the same object writes; the world grows it from a scale of (800, 400), at which it is 10 by 5 tiles.
class FChapterTitlePicture final : public engine::Component {
public:
    static constexpr const char* cShaderName = "Meridian/ChapterTitle";
    /// The quad's side before scaling.
    static constexpr float cQuadSide = 0.0125f;
    /// In the "Foreground" sorting layer, over the world's cover.
    static constexpr int cSortingLayer = 1;
    static constexpr int cSortingOrder = 600;

    /// The picture shown; the renderer's own material takes it.
    void SetPicture(engine::Texture* picture);
    engine::Material* TitleMaterial() const;

    static void RegisterFactory();
    static engine::Shader* TitleShader();

protected:
    void Awake() override { MakeQuad(); }

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FChapterTitlePicture() = default;

    void MakeQuad();

    engine::Ref<engine::Mesh> mMesh;
};

}  // namespace game
