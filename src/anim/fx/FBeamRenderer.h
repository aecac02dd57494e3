#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class Camera;
class ComponentFields;
class MeshRenderer;
class ObjectTemplate;
}  // namespace engine

namespace game {

/// One corner of a beam's polyline.
struct FBeamPoint {
    engine::Vector3 Position{0.0f};
    engine::Color Color = engine::Color::White();
    /// Full width of the ribbon here, before scaling.
    float Width = 1.0f;
};

/// A ray, laser or energy ribbon drawn along a polyline as one mesh that faces whichever camera looks at it. The
/// ribbon is cut into short pieces so that colour, width and a sine-shaped width pulse change smoothly along it;
/// the texture tiles along the length or stretches over it, optionally cycling through the cells of a texture
/// sheet. Effects can sit at its start, its end and at regular spacing along it. Configured on object templates.
class FBeamRenderer final : public engine::Component {
public:
    enum class TextureModes { Tile = 0, Stretch = 1 };

    float SegmentLength = 0.25f;
    bool UseWorldSpace = true;
    engine::Ref<engine::Material> Material;
    engine::Color OverallColor = engine::Color::White();
    float Intensity = 1.0f;
    float WidthScale = 1.0f;
    bool FadeEndSegments = true;
    float SinWidthPeriod = 2.0f;
    float SinWidthMinScale = 1.0f;
    float SinWidthMaxScale = 1.0f;
    float SinWidthOffsetRads = 0.0f;
    engine::Ref<engine::ObjectTemplate> StartEffectPrefab;
    engine::Ref<engine::ObjectTemplate> EndEffectPrefab;
    engine::Ref<engine::ObjectTemplate> MiddleEffectPrefab;
    /// Distance between middle effects; one that is not positive places none.
    float MiddleEffectSpacing = 0.5f;
    float MiddleEffectStartMargin = 0.0f;
    float MiddleEffectEndMargin = 0.0f;
    TextureModes TextureMode = TextureModes::Tile;
    float TextureUScale = 1.0f;
    float TextureUOffset = 0.0f;
    /// Cells across and down the texture sheet; fewer than one counts as one.
    int TextureSheetTilesU = 1;
    int TextureSheetTilesV = 1;
    float TextureSheetCycleTime = 3.0f;
    float CurrentTime = 0.0f;

    static void RegisterFactory();

    int PointCount() const { return static_cast<int>(mPoints.size()); }
    const FBeamPoint& Point(int index) const { return mPoints.at(static_cast<std::size_t>(index)); }
    /// Moves one existing point (0 .. PointCount() - 1).
    void SetPointPosition(int index, engine::Vector3 position);
    /// The point that far along the polyline, in the points' own space; before the start and past the end the
    /// first and last segments are extended.
    engine::Vector3 GetPositionForDistance(float distance) const;
    float TotalLength() const { return mTotalLength; }
    engine::Mesh* GetMesh() const { return mMesh.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& MiddleEffects() const { return mMiddleEffects; }
    engine::GameObject* StartEffect() const { return mStartEffect.Get(); }
    engine::GameObject* EndEffect() const { return mEndEffect.Get(); }
    int CurrentSheetCellU() const { return mCurrentTextureSheetFrameU; }
    int CurrentSheetCellV() const { return mCurrentTextureSheetFrameV; }

    /// Rebuilds the mesh to face `camera`.
    void UpdateMesh(engine::Camera* camera);
    /// Rebuilds every enabled beam that `camera` draws.
    static void BillboardInstances(engine::Camera* camera);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FBeamRenderer() = default;

    void Init();
    void OnPointsChanged();
    void PlaceEndEffect(engine::Ref<engine::GameObject>& effect, engine::ObjectTemplate* prefab, int at, int lookAt);
    void UpdateMiddleEffects();
    engine::GameObject* CloneEffect(engine::ObjectTemplate& prefab);
    void AdvanceSheet();
    float AddSegment(int startIndex, int endIndex, engine::Vector3 cameraPosition, float distanceSoFar);
    engine::Vector3 SideDirection(int index, engine::Vector3 cameraPosition) const;
    engine::Vector3 BeamDirection(int index) const;
    float WidthScaleAt(float distance) const;
    float UAt(float distance) const;
    void AddPointToMesh(engine::Vector3 position, engine::Vector3 offset, engine::Color color, float u);
    void OnRendererWillRender(engine::Camera* camera);

    std::vector<FBeamPoint> mPoints;
    bool mPointsDirty = true;
    engine::Ref<engine::Mesh> mMesh;
    engine::Weak<engine::MeshRenderer> mRenderer;
    float mTotalLength = 0.0f;
    int mCurrentTextureSheetFrameU = 0;
    int mCurrentTextureSheetFrameV = 0;
    engine::Ref<engine::GameObject> mStartEffect;
    engine::Ref<engine::GameObject> mEndEffect;
    std::vector<engine::Ref<engine::GameObject>> mMiddleEffects;
};

}  // namespace game
