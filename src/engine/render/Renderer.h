#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class DrawList;

/// Base of the components that put something on screen: meshes, sprites, particles. Cameras draw those whose
/// object's layer they cull in; among transparent things the sorting layer comes first, then the order within
/// it, then the material's render queue, then distance (farthest first).
class Renderer : public Component {
public:
    Material* GetMaterial() const { return mMaterial.Get(); }
    void SetMaterial(Material* material) {
        mMaterial = material;
        mOwnsMaterial = false;
    }
    /// A material of this renderer alone: on first use, a copy of the shared one takes its place, so that
    /// changing it changes nothing else.
    Material* InstanceMaterial();
    int SortingLayer() const { return mSortingLayer; }
    void SetSortingLayer(int layer) { mSortingLayer = layer; }
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    /// Lighting: ambient from the light probes at the object's position (else the scene's ambient); drawing into
    /// the main light's shadow map (opaque materials only); being darkened by it (lit materials only).
    bool UseLightProbes = true;
    bool CastShadows = true;
    bool ReceiveShadows = true;

    /// Whether cameras draw it now: enabled, not destroyed, and its object active.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    /// Raised by a camera that is about to draw this renderer, with the camera, before AddDraws.
    Signal<Camera*>& WillRender() { return mWillRender; }

    /// For the engine's cameras: what this renderer draws now.
    virtual void AddDraws(DrawList& list) = 0;
    /// Live renderers, oldest first.
    static const std::vector<Renderer*>& All();

protected:
    Renderer();
    ~Renderer() override;

private:
    Ref<Material> mMaterial;
    Signal<Camera*> mWillRender;
    bool mOwnsMaterial = false;
    int mSortingLayer = 0;
    int mSortingOrder = 0;
};

}  // namespace engine
