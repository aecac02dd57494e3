/*
 * Cuts a pixel rectangle out of a texture and turns it into texture coordinates, divided by the
 * texture's present size at each call.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

// A density of zero or less becomes 32, so WorldSize never divides by zero.
Sprite::Sprite(Texture* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit)
    : mTexture(texture),
      mRect(rect),
      mPivot(pivot),
      mPixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : cPixelsPerUnit) {}

Ref<Sprite> Sprite::Create(Texture* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit) {
    return Make<Sprite>(texture, rect, pivot, pixelsPerUnit);
}

Ref<Sprite> Sprite::Create(Texture* texture) {
    const Vector2 size = texture ? Vector2(texture->Size()) : Vector2(0.0f);
    return Create(texture, {0.0f, 0.0f, size.x, size.y});
}

Vector2 Sprite::UVMin() const {
    if (!mTexture || mTexture->Width() == 0 || mTexture->Height() == 0) return Vector2(0.0f);
    return mRect.Min() / Vector2(mTexture->Size());
}

Vector2 Sprite::UVMax() const {
    // Without a usable texture the corners span (0, 0) to (1, 1).
    if (!mTexture || mTexture->Width() == 0 || mTexture->Height() == 0) return Vector2(1.0f);
    return mRect.Max() / Vector2(mTexture->Size());
}

}  // namespace engine
