/*
 * Draws a sprite as one quad whose corners are already in world space when they reach the draw
 * list; corners and texture coordinates are paired by index, so both arrays must keep the same
 * order.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

void SpriteRenderer::Awake() {
    static constexpr std::string_view cDefaultShader = "Engine/Sprite";
    // A material set before this runs is kept.
    if (!GetMaterial()) SetMaterial(Material::Shared(cDefaultShader));
}

void SpriteRenderer::WorldCorners(Vector3 (&corners)[4]) const {
    const Vector2 size = mSprite ? mSprite->WorldSize() : Vector2(0.0f);
    const Vector2 pivot = mSprite ? mSprite->Pivot() : Vector2(0.5f);
    // The pivot lands on the local origin: size (2, 1) with pivot (0.5, 0) gives min (-1, 0) and
    // max (1, 1).
    Vector2 min = -pivot * size, max = (Vector2(1.0f) - pivot) * size;
    // Flipping mirrors about the pivot: the picture's left edge goes to the right.
    const Vector2 mirror(mFlipX ? -1.0f : 1.0f, mFlipY ? -1.0f : 1.0f);
    // After a flip min may exceed max; one flip alone also reverses the corners' winding.
    min *= mirror;
    max *= mirror;
    const Vector2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const Matrix4& toWorld = Go().LocalToWorld();
    for (int i = 0; i < 4; ++i) corners[i] = Vector3(toWorld * Vector4(local[i], 0.0f, 1.0f));
}

void SpriteRenderer::AddDraws(DrawList& list) {
    if (!mSprite || !mSprite->GetTexture()) return;
    Vector3 corners[4];
    WorldCorners(corners);
    const Vector2 uvMin = mSprite->UVMin(), uvMax = mSprite->UVMax();
    const Vector2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = corners[i];
        vertices[i].color = mColor;
        vertices[i].tint = {mTint.r, mTint.g, mTint.b, mTint.a};
        vertices[i].uv0 = uvs[i];
    }
    list.AddQuads(GetMaterial(), mSprite->GetTexture(), vertices, 4, Go().Position(), SortingLayer(), SortingOrder());
}

}  // namespace engine
