/*
 * Draws a projector's material over the meshes a camera has collected. Enabled projectors keep
 * themselves in a shared list; AddProjections walks it once the renderers have filled the draw
 * list, and AddProjection adds a second item for each triangle mesh that may touch the volume,
 * with the same mesh and model matrix but the projector's own material. That material gets the
 * matrix from WorldToProjectorClip, and the same matrix serves the visibility test.
 */
#include "engine/render/Projector.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace engine {
namespace {

constexpr const char* cShaderName = "Engine/Projector";
constexpr const char* cMatrixName = "_Projector";

// Holds raw pointers, so OnDisable must take a projector out before it is destroyed.
std::vector<Projector*>& EnabledProjectors() {
    static std::vector<Projector*> projectors;
    return projectors;
}

// Whether some plane of the clip volume has every corner of the box outside it.
bool OutsideVolume(const Bounds& bounds, const Matrix4& toClip) {
    constexpr int cCorners = 8;
    constexpr int cPlanes = 6;
    int outside[cPlanes] = {};
    for (int corner = 0; corner < cCorners; ++corner) {
        // Bits 0, 1 and 2 of the corner number choose max or min on x, y and z: corner 5 is max x,
        // min y, max z.
        const Vector3 point((corner & 1) ? bounds.max.x : bounds.min.x, (corner & 2) ? bounds.max.y : bounds.min.y,
                            (corner & 4) ? bounds.max.z : bounds.min.z);
        const Vector4 clip = toClip * Vector4(point, 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // Comparing with w instead of dividing by it keeps the test valid for corners behind a
            // perspective projector, where w is negative or zero.
            outside[axis * 2] += clip[axis] < -clip.w ? 1 : 0;
            outside[axis * 2 + 1] += clip[axis] > clip.w ? 1 : 0;
        }
    }
    // All eight corners must be beyond the same plane. A box may therefore pass though it misses
    // the volume near an edge, but one that touches it is not dropped.
    return std::any_of(std::begin(outside), std::end(outside), [](int count) { return count == cCorners; });
}

}  // namespace

Shader* Projector::DefaultShader() {
    return Shader::Find(cShaderName);
}

Matrix4 Projector::WorldToProjectorClip() const {
    const float near = std::max(NearClipPlane, 0.0f);
    const float far = FarClipPlane;
    Matrix4 projection;
    if (Orthographic) {
        const float halfHeight = OrthographicSize, halfWidth = OrthographicSize * AspectRatio;
        projection = glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, near, far);
    } else {
        // A perspective matrix breaks down with a near plane at 0, so it is kept at 0.0001 or
        // more; the orthographic one may start at 0.
        projection = glm::perspective(FieldOfView * cDegToRad, AspectRatio, std::max(near, 1e-4f), far);
    }
    const Matrix4 placement = glm::translate(Matrix4(1.0f), Go().Position()) * glm::mat4_cast(Go().Rotation());
    // It looks along +z, as a camera does; GL's view space looks along -z.
    return projection * glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

void Projector::AddProjections(const Camera& camera, DrawList& list) {
    if (EnabledProjectors().empty()) return;
    // Projections land on what the renderers gave, not on each other.
    const std::size_t meshItems = list.Items().size();
    const std::vector<Projector*> projectors = EnabledProjectors();
    for (Projector* projector : projectors)
        if (projector->IsActiveAndEnabled() && projector->mMaterial && camera.DrawsLayer(projector->Go().Layer()))
            projector->AddProjection(list, meshItems);
}

void Projector::AddProjection(DrawList& list, std::size_t meshItems) {
    const Matrix4 toClip = WorldToProjectorClip();
    // The matrix goes into a copy, so projectors that share a material don't overwrite each
    // other's.
    mDrawn = Material::Copy(*mMaterial);
    Shader* shader = mDrawn->GetShader();
    // HasUniform compiles the shader first and is false when that fails, so a shader that doesn't
    // compile is replaced as well.
    if (!shader || !shader->HasUniform(cMatrixName)) mDrawn->SetShader(DefaultShader());
    mDrawn->SetMatrix(cMatrixName, toClip);
    for (std::size_t i = 0; i < meshItems; ++i) {
        // A copy: adding may move the list.
        const DrawList::Item item = list.Items()[i];
        if (!item.mesh || item.mesh->Topology() != MeshTopology::Triangles) continue;
        // The range check comes before the shift, which is undefined for a negative or too large
        // amount. Layer 3 tests mask value 8.
        if (item.layer >= 0 && item.layer < GameObject::cLayerCount && (IgnoreLayers & (1u << item.layer))) continue;
        // Mesh bounds are in the mesh's own space, hence the model matrix in the product.
        if (OutsideVolume(item.mesh->GetBounds(), toClip * item.model)) continue;
        list.AddMesh(mDrawn.Get(), item.mesh, item.model, item.sortingLayer, item.sortingOrder);
        list.Items().back().layer = item.layer;
    }
}

void Projector::OnEnable() {
    std::erase(EnabledProjectors(), this);
    EnabledProjectors().push_back(this);
}

void Projector::OnDisable() {
    std::erase(EnabledProjectors(), this);
}

void Projector::RegisterFactory() {
    // {"material": {"shader": name, "color": colour}, "orthographic", "orthographicSize", "fieldOfView",
    //  "aspectRatio", "nearClipPlane", "farClipPlane", "ignoreLayers": mask}
    ComponentFactories::Add("Projector", [](const ComponentFields& fields) -> Ref<Component> {
        auto projector = Make<Projector>();
        if (fields.Has("material")) {
            const ComponentFields material(fields.Json().at("material"), nullptr);
            const std::string shader = material.String("shader");
            auto made = Material::Create(shader);
            if (!made) throw std::runtime_error("Projector: there is no shader " + shader);
            if (material.Has("color")) made->SetMainColor(material.Colour("color", Color::White()));
            projector->SetMaterial(made.Get());
        }
        projector->Orthographic = fields.Bool("orthographic", projector->Orthographic);
        projector->OrthographicSize = fields.Float("orthographicSize", projector->OrthographicSize);
        projector->FieldOfView = fields.Float("fieldOfView", projector->FieldOfView);
        projector->AspectRatio = fields.Float("aspectRatio", projector->AspectRatio);
        projector->NearClipPlane = fields.Float("nearClipPlane", projector->NearClipPlane);
        projector->FarClipPlane = fields.Float("farClipPlane", projector->FarClipPlane);
        const int ignored = fields.Int("ignoreLayers", 0);
        // The mask arrives as a signed number; -1 becomes a mask with all 32 bits set.
        projector->IgnoreLayers = static_cast<std::uint32_t>(ignored);
        return projector;
    });
}

}  // namespace engine
