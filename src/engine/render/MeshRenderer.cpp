/*
 * Turns template fields into a renderer with a mesh and a material, and hands that mesh to a
 * camera's draw list. Both parts are optional in a template: without a mesh AddDraws adds nothing,
 * and without a material DrawList::AddMesh drops the call. A mesh or shader name that is not known
 * ends the factory with an exception.
 */
#include "engine/render/MeshRenderer.h"

#include <stdexcept>

#include "engine/render/DrawList.h"
#include "engine/render/MeshShapes.h"
#include "engine/scene/ComponentFactories.h"

namespace engine {

void MeshRenderer::RegisterFactory() {
    ComponentFactories::Add("MeshRenderer", [](const ComponentFields& fields) -> Ref<Component> {
        auto renderer = Make<MeshRenderer>();
        if (fields.Has("mesh")) {
            const std::string shape = fields.String("mesh");
            Ref<Mesh> mesh = MeshShapes::Named(shape);
            if (!mesh) throw std::runtime_error("there is no built-in mesh '" + shape + "'");
            renderer->SetMesh(mesh.Get());
        }
        if (fields.Has("shader")) {
            const std::string shader = fields.String("shader");
            Ref<Material> material = Material::Create(shader);
            if (!material) throw std::runtime_error("there is no shader '" + shader + "'");
            // The colour is read only inside the shader branch, since it belongs to the material
            // made here.
            material->SetMainColor(fields.Colour("color", Color::White()));
            renderer->SetMaterial(material.Get());
        }
        // The renderer's own value is the fallback, so a template without the field keeps the
        // class default.
        renderer->CastShadows = fields.Bool("castShadows", renderer->CastShadows);
        renderer->ReceiveShadows = fields.Bool("receiveShadows", renderer->ReceiveShadows);
        return renderer;
    });
}

void MeshRenderer::AddDraws(DrawList& list) {
    if (mMesh) list.AddMesh(GetMaterial(), mMesh.Get(), Go().LocalToWorld(), SortingLayer(), SortingOrder());
}

}  // namespace engine
