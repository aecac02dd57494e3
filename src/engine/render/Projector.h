#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class DrawList;

/// A projector as content places it: a blob shadow or a glow thrown onto the ground. It throws its material onto
/// the meshes that a camera draws inside its volume, looking along its object's +z like a camera: a box
/// (orthographic) or a frustum (perspective) between its near and far planes. The material's shader reads
/// `_Projector`, the matrix from world space to the projector's clip space, which the engine sets for each
/// projector; "Engine/Projector" is the engine's own (`_MainTex` over the volume's cross-section, times `_Color`,
/// blended by alpha), and a material of another shader is thrown with that one in its place. Meshes on the layers
/// of the ignore mask receive nothing.
class Projector final : public Component {
public:
    Material* GetMaterial() const { return mMaterial.Get(); }
    void SetMaterial(Material* material) { mMaterial = material; }

    bool Orthographic = false;
    /// Half the height of the box, in world units (orthographic).
    float OrthographicSize = 10.0f;
    /// The frustum's vertical angle in degrees (perspective).
    float FieldOfView = 60.0f;
    /// Width over height of the cross-section.
    float AspectRatio = 1.0f;
    float NearClipPlane = 0.1f;
    float FarClipPlane = 100.0f;
    /// Layers (a bit each) whose meshes receive nothing.
    std::uint32_t IgnoreLayers = 0;

    /// From world space to the projector's clip space: what `_Projector` holds.
    Matrix4 WorldToProjectorClip() const;

    /// For the engine's cameras: adds, for every enabled projector whose layer the camera draws, its material over
    /// each mesh of the list that lies in its volume.
    static void AddProjections(const Camera& camera, DrawList& list);
    /// The engine's projector shader, "Engine/Projector".
    static Shader* DefaultShader();

    static void RegisterFactory();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    Projector() = default;

    void AddProjection(DrawList& list, std::size_t meshItems);

    Ref<Material> mMaterial;
    /// What is drawn: a copy of the material with this projector's matrix, made again for each camera.
    Ref<Material> mDrawn;
};

}  // namespace engine
