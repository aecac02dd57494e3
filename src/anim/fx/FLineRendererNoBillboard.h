#pragma once

#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "math/FixVector3.h"

namespace engine {
class MeshRenderer;
}

namespace game {

/// One point of a flat line.
struct FLineRendererSegment {
    engine::Vector3 Position{0.0f};
    /// The line's clock when the point was laid down; -1 for a point without age (the moving head, set points).
    float StartTime = -1.0f;
};

/// A ribbon along a list of points whose width lies in a fixed plane (the line's direction crossed with
/// UpVector), never turned towards the camera: ground trails and arcs drawn on the floor. Either the object
/// leaves a trail, a point every EmitDistance it moves, trimmed by length and age; or a caller sets the points.
/// Width and colour can change along the line and with each point's age. Configured on object templates.
class FLineRendererNoBillboard final : public engine::Component {
public:
    enum class SimulationSpaceTypes { World = 0, Local = 1 };

    engine::Ref<engine::Material> Material;
    std::optional<engine::Gradient> ColorOverTime;
    std::optional<engine::Gradient> ColorOverLength;
    engine::AnimationCurve WidthScaleOverTime = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    float Width = 1.0f;
    /// Seconds a laid point lives; at most FMath::Epsilon switches ageing off.
    float Lifetime = -1.0f;
    /// Above FMath::Epsilon the object leaves a trail, a point every this far.
    float EmitDistance = -1.0f;
    /// Above FMath::Epsilon the trail is trimmed to about this length.
    float MaxLength = -1.0f;
    float TextureScrollSpeed = 0.0f;
    bool TextureScrollReverse = false;
    float TextureScale = 1.0f;
    engine::Vector3 UpVector{0.0f, 1.0f, 0.0f};
    SimulationSpaceTypes SimulationSpace = SimulationSpaceTypes::World;

    static void RegisterFactory();

    /// Manual points: refused (logged) while the line emits or ages points.
    void SetSegmentCount(int count);
    void SetSegment(int index, engine::Vector3 position);
    /// A five-point arc between two grid positions, rising to 0.4 in the middle, its texture scrolling.
    void SetPath(const math::FixVector3& startPosition, const math::FixVector3& endPosition);
    /// One colour over time and over length.
    void SetSimpleColor(engine::Color color);
    bool IsDone() const;
    /// The line's clock. It stands still at 0: ages, age-dependent width and colour and scrolling all read it.
    float GetCurrentTime() const { return 0.0f; }

    const std::vector<FLineRendererSegment>& Segments() const { return mSegments; }
    int OldestSegmentOffset() const { return mOldestSegmentOffset; }
    engine::Mesh* GetMesh() const { return mMesh.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FLineRendererNoBillboard() = default;

    bool IsEmitting() const;
    bool IsAgeing() const;
    bool IsTrimming() const;
    bool RefuseManualSegments() const;
    engine::Vector3 CurrentPosition() const;
    void LayInitialSegments();
    void UpdateSegments();
    void AgeSegments();
    void EmitSegments();
    void TrimSegments();
    void UpdateMesh();
    engine::Vector3 SideDirection(std::size_t index) const;
    float NormalisedAge(const FLineRendererSegment& segment) const;

    std::vector<FLineRendererSegment> mSegments;
    engine::Ref<engine::Mesh> mMesh;
    float mStartTime = 0.0f;
    int mOldestSegmentOffset = 0;
    bool mMeshDirty = false;
};

}  // namespace game
