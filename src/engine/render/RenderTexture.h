#pragma once

#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// A texture that cameras draw into (a post effect's source, a room picture, a screenshot of one camera). Its
/// picture lives on the graphics card only; ReadPixels brings it back.
class RenderTexture final : public Texture {
public:
    static Ref<RenderTexture> Create(int width, int height, std::string name = {});

    /// Makes this the target of the next draws; false without a display.
    bool BindAsTarget();
    /// The pixels of a rectangle (from the bottom left), read back from the card; transparent black without a
    /// display.
    std::vector<Color32> ReadPixels(const RectInt& rect);
    /// A plain texture holding what this one shows now.
    Ref<Texture> ToTexture();

protected:
    bool KeepsPixelsInMemory() const override { return false; }

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    RenderTexture(int width, int height, std::string name);
    ~RenderTexture() override;

    std::uint32_t mFramebuffer = 0;
    std::uint32_t mDepthBuffer = 0;
    unsigned mGeneration = 0;
};

}  // namespace engine
