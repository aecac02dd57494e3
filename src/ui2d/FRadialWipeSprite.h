#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui2d/FSprite.h"

namespace ui2d {

/// A sprite that shows only a pie wedge of its picture, swept from an angle measured from straight up: the
/// circular countdown of a timer.
class FRadialWipeSprite final : public FSprite {
public:
    static constexpr int cWedgeTriangles = 5;
    static constexpr int cWedgeVertices = cWedgeTriangles * 3;
    static constexpr int cOutlinePoints = 7;

    std::string_view ClassName() const override { return "FRadialWipeSprite"; }

    float baseAngle() const { return mBaseAngle; }
    void SetBaseAngle(float degrees);
    float percentage() const { return mPercentage; }
    void SetPercentage(float value);
    bool isClockwise() const { return mIsClockwise; }
    void SetIsClockwise(bool value);
    /// The wedge outline: six points on the picture's rectangle, then its centre.
    const std::array<engine::Vector2, cOutlinePoints>& MeshVertices() const { return mMeshVertices; }
    const std::array<engine::Vector2, cOutlinePoints>& UVVertices() const { return mUVVertices; }
    void ComputeWedge();

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FRadialWipeSprite(std::string_view elementName, bool isClockwise, float baseAngle, float percentage);

    void PopulateRenderLayer() override;

private:
    static float WrapDegrees(float degrees);
    engine::Vector2 PointOnEdge(float angle) const;

    float mBaseAngle = 0.0f;
    float mPercentage = 1.0f;
    bool mIsClockwise = true;
    std::array<engine::Vector2, cOutlinePoints> mMeshVertices{};
    std::array<engine::Vector2, cOutlinePoints> mUVVertices{};
    // Corner angles of the picture's rectangle, from straight up towards the right.
    float mTopRight = 0.0f, mBottomRight = 0.0f, mBottomLeft = 0.0f, mTopLeft = 0.0f;
};

}  // namespace ui2d
