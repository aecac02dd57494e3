#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Shows one sprite on its object, tinted, optionally mirrored; the animator swaps its sprite frame by frame.
/// Sprites sort by sorting layer, then order, then z, and neighbours in that order that share a material and a
/// texture are drawn together.
class SpriteRenderer final : public Renderer {
public:
    Sprite* GetSprite() const { return mSprite.Get(); }
    void SetSprite(Sprite* sprite) { mSprite = sprite; }
    Color GetColor() const { return mColor; }
    void SetColor(Color color) { mColor = color; }
    /// Added to the colour after the tint, as hit flashes use it; black adds nothing.
    Color AdditiveTint() const { return mTint; }
    void SetAdditiveTint(Color tint) { mTint = tint; }
    bool FlipX() const { return mFlipX; }
    void SetFlipX(bool flip) { mFlipX = flip; }
    bool FlipY() const { return mFlipY; }
    void SetFlipY(bool flip) { mFlipY = flip; }

    /// The four corners in world space, in drawing order (bottom left, bottom right, top right, top left as
    /// the sprite shows them unflipped).
    void WorldCorners(Vector3 (&corners)[4]) const;

    void AddDraws(DrawList& list) override;

protected:
    void Awake() override;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    SpriteRenderer() = default;

    Ref<Sprite> mSprite;
    Color mColor = Color::White();
    Color mTint = Color::Clear();
    bool mFlipX = false;
    bool mFlipY = false;
};

}  // namespace engine
