/*
 * Gives a texture a framebuffer so that it can be drawn into and read back. BindAsTarget creates
 * the GL objects when first needed and again after the context has changed, which the stored
 * generation number shows; ReadPixels and ToTexture go through it. Only the framebuffer binding is
 * set for drawing, so the caller must fit the viewport to the texture's size.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/render/GlApi.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, std::string name)
    : Texture(0, 0, TextureFormat::RGBA32, std::move(name)) {
    // Sized here, where the texture knows it is a render target, so that no pixels are kept in memory for it.
    Reinitialize(width, height, TextureFormat::RGBA32);
}

RenderTexture::~RenderTexture() {
    // GL names belong to the context that made them; in a newer context the same numbers may stand
    // for other objects, so deleting them there would hit the wrong ones.
    if (gl::HasContext() && mGeneration == gl::ContextGeneration()) {
        if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
        if (mDepthBuffer) glDeleteRenderbuffers(1, &mDepthBuffer);
    }
}

Ref<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
    return Make<RenderTexture>(width, height, std::move(name));
}

bool RenderTexture::BindAsTarget() {
    if (!gl::HasContext() || Width() <= 0 || Height() <= 0) return false;
    const bool fresh = mGeneration != gl::ContextGeneration() || mFramebuffer == 0;
    const GLuint colour = EnsureGpuTexture();
    if (fresh) {
        // The null pointer reserves storage without uploading pixels. The call works on the bound
        // texture, so EnsureGpuTexture has to leave this one bound.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width(), Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        Bind();  // sampling state
        glGenFramebuffers(1, &mFramebuffer);
        glGenRenderbuffers(1, &mDepthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, mDepthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Width(), Height());
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepthBuffer);
        mGeneration = gl::ContextGeneration();
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("RenderTexture: {} ({}x{}) cannot be drawn into", Name(), Width(), Height());
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    return true;
}

std::vector<Color32> RenderTexture::ReadPixels(const RectInt& rect) {
    if (!BindAsTarget())
        return std::vector<Color32>(static_cast<std::size_t>(std::max(rect.width, 0)) * std::max(rect.height, 0),
                                    Color32{0, 0, 0, 0});
    auto pixels = gl::ReadBoundPixels(rect, Size());
    // The default framebuffer is bound afterwards, not the earlier one, so a caller in the middle
    // of drawing must bind its target again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

Ref<Texture> RenderTexture::ToTexture() {
    auto copy = Texture::Create(Width(), Height(), TextureFormat::RGBA32, Name());
    copy->SetPixels32({0, 0, Width(), Height()}, ReadPixels({0, 0, Width(), Height()}));
    return copy;
}

}  // namespace engine
