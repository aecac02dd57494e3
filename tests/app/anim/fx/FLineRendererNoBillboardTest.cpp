#include <gtest/gtest.h>

#include "anim/fx/FLineRendererNoBillboard.h"
#include "engine/render/MeshRenderer.h"
#include "support/FLogCapture.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color32;
using engine::Vector3;
using game::FLineRendererNoBillboard;

class FLineRendererNoBillboardTest : public testing_support::RenderFixture {
protected:
    /// A started line on an object at the origin.
    FLineRendererNoBillboard* MakeLine(float emitDistance = -1.0f, float maxLength = -1.0f) {
        auto object = engine::GameObject::Create("Line");
        auto* line = object->AddComponent<FLineRendererNoBillboard>();
        line->Material = engine::Material::Create("Engine/Sprite");
        line->EmitDistance = emitDistance;
        line->MaxLength = maxLength;
        StepFrames(1);
        return line;
    }

    /// Half the ribbon's width at a point: the distance of its pair of vertices from each other, halved.
    static float HalfWidthAt(const FLineRendererNoBillboard& line, int point) {
        const auto& vertices = line.GetMesh()->Vertices();
        return glm::distance(vertices[2 * point], vertices[2 * point + 1]) * 0.5f;
    }
};

TEST_F(FLineRendererNoBillboardTest, MovingLaysPointsEveryEmitDistance) {
    FLineRendererNoBillboard* line = MakeLine(0.25f);
    ASSERT_EQ(line->Segments().size(), 2u);
    line->Go().SetPosition({1.05f, 0, 0});
    StepFrames(1);
    const auto& segments = line->Segments();
    ASSERT_EQ(segments.size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(segments[i].Position.x, 0.25f * i, 1e-5f) << i;
    EXPECT_FLOAT_EQ(segments.back().Position.x, 1.05f);
    EXPECT_FLOAT_EQ(segments.back().StartTime, -1.0f);
    // The remaining 0.05 waits for the next move.
    line->Go().SetPosition({1.1f, 0, 0});
    StepFrames(1);
    EXPECT_EQ(line->Segments().size(), 6u);
    // Drawn in the object's own space: the head sits at the object.
    const auto& vertices = line->GetMesh()->Vertices();
    EXPECT_NEAR((vertices[10].x + vertices[11].x) * 0.5f, 0.0f, 1e-5f);
}

TEST_F(FLineRendererNoBillboardTest, TrimmingKeepsTheNewestPointsAndCountsTheDropped) {
    FLineRendererNoBillboard* line = MakeLine(0.25f, 1.0f);
    line->Go().SetPosition({3.0f, 0, 0});
    StepFrames(1);
    // Twelve laid points and the start make fourteen with the head; four spans and two more are kept.
    ASSERT_EQ(line->Segments().size(), 6u);
    EXPECT_EQ(line->OldestSegmentOffset(), 8);
    EXPECT_NEAR(line->Segments().front().Position.x, 2.0f, 1e-5f);
    // The texture stays fixed to the points: V starts at step x dropped points.
    EXPECT_NEAR(line->GetMesh()->UV(0)[0].y, 8.0f / 6.0f, 1e-5f);
}

TEST_F(FLineRendererNoBillboardTest, CornersAreMitredUpToTenTimes) {
    struct Case {
        const char* name;
        Vector3 third;
        float halfWidth;
    };
    for (const Case c : {Case{"right angle", {1, 0, 1}, 0.5f * std::sqrt(2.0f)}, Case{"hairpin", {0, 0, 0.01f}, 5.0f},
                         Case{"straight", {2, 0, 0}, 0.5f}}) {
        SCOPED_TRACE(c.name);
        FLineRendererNoBillboard* line = MakeLine();
        line->SetSegmentCount(3);
        line->SetSegment(1, {1, 0, 0});
        line->SetSegment(2, c.third);
        StepFrames(1);
        ASSERT_EQ(line->GetMesh()->VertexCount(), 6);
        EXPECT_EQ(line->GetMesh()->IndexCount(), 12);
        EXPECT_NEAR(HalfWidthAt(*line, 1), c.halfWidth, 1e-3f);
        EXPECT_NEAR(HalfWidthAt(*line, 0), 0.5f, 1e-5f);
        // Flat: the width lies across the ground plane, never up.
        EXPECT_NEAR(line->GetMesh()->Vertices()[0].y, 0.0f, 1e-6f);
        line->Go().Destroy();
    }
}

TEST_F(FLineRendererNoBillboardTest, APathArcsBetweenTwoGridPositions) {
    FLineRendererNoBillboard* line = MakeLine();
    line->SetPath(math::FixVector3::Make(0.0f, 0.0f, 0.0f), math::FixVector3::Make(4.0f, 0.0f, 0.0f));
    const float heights[] = {0.01f, 0.3f, 0.4f, 0.3f, 0.01f};
    ASSERT_EQ(line->Segments().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(line->Segments()[i].Position.x, static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(line->Segments()[i].Position.y, heights[i], 1e-4f);
    }
    EXPECT_NEAR(line->TextureScale, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(line->TextureScrollSpeed, 1.0f);
    EXPECT_TRUE(line->TextureScrollReverse);
}

TEST_F(FLineRendererNoBillboardTest, ManualPointsAreRefusedWhileEmitting) {
    FLineRendererNoBillboard* line = MakeLine(0.25f);
    testing_support::FLogCapture log;
    line->SetSegmentCount(5);
    line->SetSegment(0, {3, 3, 3});
    EXPECT_EQ(line->Segments().size(), 2u);
    EXPECT_EQ(line->Segments()[0].Position, Vector3(0.0f));
    EXPECT_EQ(log.Texts("error"), std::vector<std::string>(2, "Don't manually set segments if emitting by distance"));
}

TEST_F(FLineRendererNoBillboardTest, IsDoneAndOutOfRangeSegments) {
    FLineRendererNoBillboard* line = MakeLine();
    EXPECT_TRUE(line->IsDone());
    line->SetSegmentCount(2);
    line->SetSegment(7, {1, 1, 1});
    EXPECT_EQ(line->Segments()[1].Position, Vector3(0.0f));
    // The clock stands at 0, so only a negative lifetime ends a line.
    EXPECT_TRUE(line->IsDone());
    // A set point has no age (-1): the line is done once its lifetime is below one second.
    line->Lifetime = 2.0f;
    EXPECT_FALSE(line->IsDone());
}

TEST_F(FLineRendererNoBillboardTest, AFlatLineDrawsInItsPlaneAndColour) {
    MakeCamera();
    FLineRendererNoBillboard* line = MakeLine();
    line->UpVector = {0, 0, 1};  // the screen's plane, facing the camera
    line->Width = 0.5f;
    line->SetSimpleColor(engine::Color(0.0f, 1.0f, 0.5f));
    ASSERT_TRUE(line->ColorOverTime && line->ColorOverLength);
    line->SetSegmentCount(3);
    line->SetSegment(0, PixelToWorld({4, 8}));
    line->SetSegment(1, PixelToWorld({32, 36}));
    line->SetSegment(2, PixelToWorld({60, 8}));
    StepFrames(1);
    const testing_support::Pixels pixels = RenderAndCapture();
    testing_support::SavePng(pixels, "FlatLine");
    // Both gradients carry the colour, and they multiply: half blue becomes a quarter. The background beside it.
    EXPECT_TRUE(testing_support::PixelNear(pixels, 18, 22, Color32{0, 255, 64, 255}, 3));
    EXPECT_TRUE(testing_support::PixelNear(pixels, 32, 12, Color32{0, 0, 0, 255}));
    EXPECT_TRUE(testing_support::PixelNear(pixels, 8, 40, Color32{0, 0, 0, 255}));
    // The corner is mitred: the ribbon reaches higher above the apex than half its width.
    EXPECT_TRUE(testing_support::PixelNear(pixels, 32, 45, Color32{0, 255, 64, 255}, 3));
}

}  // namespace
