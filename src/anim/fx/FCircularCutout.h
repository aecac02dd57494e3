#pragma once

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// A flat rectangle of which only a sector is drawn, like a clock wipe: from a start angle to an end angle,
/// measured from the object's local +z towards +x. It is rebuilt every frame, so its angles can be animated.
class FCircularCutout final : public engine::Component {
public:
    /// The rectangle in the object's local x and z, centred on it.
    float Width = 1.0f;
    float Height = 1.0f;
    float StartAngleDegrees = 0.0f;
    float EndAngleDegrees = 360.0f;

    engine::Mesh* GetMesh() const { return mMesh.Get(); }
    void UpdateMesh();

    static void RegisterFactory();

protected:
    void Awake() override;
    void Update() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FCircularCutout() = default;

    /// Where the ray at `angle` leaves the rectangle, and which edge (0 top, 1 right, 2 bottom, 3 left) it hits.
    engine::Vector3 CalcPointForAngle(float angle, int& edge) const;
    engine::Vector3 EdgeEndCorner(int edge) const;

    float mCutoffAngle = 0.0f;
    float mStartAngleRadians = 0.0f;
    float mEndAngleRadians = 0.0f;
    engine::Ref<engine::Mesh> mMesh;
    engine::Ref<engine::Material> mMaterial;
};

}  // namespace game
