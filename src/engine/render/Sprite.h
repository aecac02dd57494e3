#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Texture;

/// A picture cut from a texture: a rectangle of its pixels with a pivot, shown at 32 pixels to the world unit
/// unless it says otherwise. Sprite sheets are sliced into these.
class Sprite final : public Object {
public:
    static constexpr float cPixelsPerUnit = 32.0f;

    /// `rect` in texture pixels from the bottom left; `pivot` in fractions of the rect (0.5, 0.5 the centre).
    static Ref<Sprite> Create(Texture* texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f},
                              float pixelsPerUnit = cPixelsPerUnit);
    /// The whole texture, pivot at the centre.
    static Ref<Sprite> Create(Texture* texture);

    Texture* GetTexture() const { return mTexture.Get(); }
    const Rect& TextureRect() const { return mRect; }
    Vector2 Pivot() const { return mPivot; }
    float PixelsPerUnit() const { return mPixelsPerUnit; }
    /// Size in world units.
    Vector2 WorldSize() const { return mRect.Size() / mPixelsPerUnit; }
    /// Texture coordinates of the rect's corners.
    Vector2 UVMin() const;
    Vector2 UVMax() const;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Sprite(Texture* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit);

    Ref<Texture> mTexture;
    Rect mRect;
    Vector2 mPivot;
    float mPixelsPerUnit;
};

}  // namespace engine
