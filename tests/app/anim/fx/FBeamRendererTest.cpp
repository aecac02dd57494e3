#include <gtest/gtest.h>

#include <cmath>

#include "anim/fx/FBeamRenderer.h"
#include "anim/fx/FCameraPreCull.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "support/RenderFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::Color32;
using engine::Vector3;
using game::FBeamRenderer;

class FBeamRendererTest : public testing_support::RenderFixture {
protected:
    /// A beam from `from` to `to` in world space, drawn in plain white.
    FBeamRenderer* MakeBeam(Vector3 from, Vector3 to) {
        auto object = engine::GameObject::Create("Beam");
        auto* beam = object->AddComponent<FBeamRenderer>();
        beam->Material = engine::Material::Create("Engine/Sprite");
        object->GetComponent<engine::MeshRenderer>()->SetMaterial(beam->Material.Get());
        beam->SetPointPosition(0, from);
        beam->SetPointPosition(1, to);
        return beam;
    }

    /// A template of one empty object, for the beam's effects.
    engine::Ref<engine::ObjectTemplate> EffectTemplate() {
        return engine::ObjectTemplate::LoadFile(mFolder.Write("Spark.json", R"({"name": "Spark"})"));
    }

    /// Rebuilds the beam's mesh for a camera as it will be at `seconds` on the beam's clock.
    void RebuildAt(FBeamRenderer& beam, engine::Camera* camera, float seconds) {
        beam.CurrentTime = seconds - engine::Time::DeltaTime();
        beam.UpdateMesh(camera);
    }

    testing_support::TempFolder mFolder{"beam"};
};

TEST_F(FBeamRendererTest, SectionsFollowTheSegmentLength) {
    struct Case {
        float segmentLength;
        int vertices;
    };
    // Two points one unit apart: start, four pieces (the last on the end point) and end; or one section a point.
    for (const Case c : {Case{0.25f, 12}, Case{0.0f, 4}, Case{-1.0f, 4}}) {
        SCOPED_TRACE(c.segmentLength);
        engine::Camera* camera = MakeCamera();
        FBeamRenderer* beam = MakeBeam({0, 0, 0}, {1, 0, 0});
        beam->SegmentLength = c.segmentLength;
        beam->UpdateMesh(camera);
        const engine::Mesh& mesh = *beam->GetMesh();
        ASSERT_EQ(mesh.VertexCount(), c.vertices);
        EXPECT_EQ(mesh.IndexCount(), (c.vertices / 2 - 1) * 6);
        // Faded ends: the first and last pairs are clear, every inner one keeps its alpha.
        for (int v = 0; v < mesh.VertexCount(); ++v) {
            const bool end = v < 2 || v >= mesh.VertexCount() - 2;
            EXPECT_FLOAT_EQ(mesh.Colors()[v].a, end ? 0.0f : 1.0f) << v;
        }
        // The ribbon is one unit wide across the beam, facing the camera (which looks along +z).
        EXPECT_NEAR(glm::distance(mesh.Vertices()[0], mesh.Vertices()[1]), 1.0f, 1e-5f);
        EXPECT_NEAR(mesh.Vertices()[0].z, 0.0f, 1e-5f);
        camera->Go().Destroy();
        beam->Go().Destroy();
    }
}

TEST_F(FBeamRendererTest, SheetCellsCycleAcrossThenDown) {
    engine::Camera* camera = MakeCamera();
    FBeamRenderer* beam = MakeBeam({0, 0, 0}, {1, 0, 0});
    beam->TextureSheetTilesU = 2;
    beam->TextureSheetTilesV = 2;
    beam->TextureSheetCycleTime = 4.0f;
    const int expected[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}};
    for (int second = 0; second < 5; ++second) {
        RebuildAt(*beam, camera, static_cast<float>(second) + 0.5f);
        EXPECT_EQ(beam->CurrentSheetCellU(), expected[second][0]) << second;
        EXPECT_EQ(beam->CurrentSheetCellV(), expected[second][1]) << second;
    }
    // Cell (1, 1): V runs over the lower half of the sheet.
    RebuildAt(*beam, camera, 3.5f);
    EXPECT_FLOAT_EQ(beam->GetMesh()->UV(0)[0].y, 0.5f);
    EXPECT_FLOAT_EQ(beam->GetMesh()->UV(0)[1].y, 0.0f);
}

TEST_F(FBeamRendererTest, ZeroTilesAndSpacingDrawOneCellAndNoMiddleEffects) {
    engine::Camera* camera = MakeCamera();
    FBeamRenderer* beam = MakeBeam({0, 0, 0}, {3, 0, 0});
    beam->TextureSheetTilesU = 0;
    beam->TextureSheetTilesV = 0;
    beam->TextureSheetCycleTime = 0.0f;
    beam->TextureMode = FBeamRenderer::TextureModes::Stretch;
    beam->MiddleEffectPrefab = EffectTemplate();
    beam->MiddleEffectSpacing = 0.0f;
    StepFrames(1);
    RebuildAt(*beam, camera, 2.0f);
    EXPECT_TRUE(beam->MiddleEffects().empty());
    EXPECT_EQ(beam->CurrentSheetCellU(), 0);
    for (const auto& uv : beam->GetMesh()->UV(0)) {
        EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
    }
}

TEST_F(FBeamRendererTest, ASpacingTooSmallToMoveOnEndsTheRowOfMiddleEffects) {
    // Far along a long beam one unit no longer moves a float distance on: the row must end, not grow forever.
    constexpr float cFarAlong = 1.0e8f;
    FBeamRenderer* beam = MakeBeam({0, 0, 0}, {2.0f * cFarAlong, 0, 0});
    beam->MiddleEffectPrefab = EffectTemplate();
    beam->MiddleEffectSpacing = 1.0f;
    beam->MiddleEffectStartMargin = cFarAlong;
    StepFrames(1);
    EXPECT_EQ(beam->MiddleEffects().size(), 1u);
}

TEST_F(FBeamRendererTest, MiddleEffectsFollowTheLength) {
    FBeamRenderer* beam = MakeBeam({0, 0, 0}, {3, 0, 0});
    beam->MiddleEffectPrefab = EffectTemplate();
    beam->StartEffectPrefab = EffectTemplate();
    StepFrames(1);
    ASSERT_EQ(beam->MiddleEffects().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(beam->MiddleEffects()[i]->Position().x, 0.5f * i, 1e-5f);
        EXPECT_EQ(beam->MiddleEffects()[i]->Parent(), &beam->Go());
    }
    ASSERT_TRUE(beam->StartEffect());
    // Looking along the beam: the effect's forward (+z) turns to +x.
    const Vector3 forward = beam->StartEffect()->Rotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);

    const engine::Ref<engine::GameObject> dropped = beam->MiddleEffects()[5];
    beam->SetPointPosition(1, {1, 0, 0});
    StepFrames(1);
    EXPECT_EQ(beam->MiddleEffects().size(), 2u);
    EXPECT_TRUE(dropped->IsDestroyed() || dropped->IsDestroyPending());
}

TEST_F(FBeamRendererTest, StretchedBeamsEachSpanTheirOwnLength) {
    engine::Camera* camera = MakeCamera();
    for (const float length : {1.0f, 3.0f}) {
        FBeamRenderer* beam = MakeBeam({0, 0, 0}, {length, 0, 0});
        beam->TextureMode = FBeamRenderer::TextureModes::Stretch;
        StepFrames(1);
        beam->UpdateMesh(camera);
        const auto& uvs = beam->GetMesh()->UV(0);
        EXPECT_FLOAT_EQ(uvs.front().x, 0.0f) << length;
        EXPECT_FLOAT_EQ(uvs.back().x, 1.0f) << length;
    }
}

TEST_F(FBeamRendererTest, PositionsAlongThePolylineExtendPastItsEnds) {
    FBeamRenderer* beam = MakeBeam({0, 0, 0}, {0, 2, 0});
    const struct {
        float distance;
        Vector3 expected;
    } cases[] = {{-1.0f, {0, -1, 0}}, {0.5f, {0, 0.5f, 0}}, {3.0f, {0, 3, 0}}};
    for (const auto& c : cases) {
        const Vector3 at = beam->GetPositionForDistance(c.distance);
        EXPECT_NEAR(glm::distance(at, c.expected), 0.0f, 1e-5f) << c.distance;
    }
}

TEST_F(FBeamRendererTest, ABeamFacesTheCameraThatDrawsIt) {
    engine::Camera* camera = MakeCamera();
    camera->Go().AddComponent<game::FCameraPreCull>();
    // Across the middle of the screen, fading towards both ends (its length is no whole number of pieces, so
    // the last piece does not fall on the end point).
    FBeamRenderer* beam = MakeBeam(PixelToWorld({4, 24}), PixelToWorld({58, 24}));
    beam->WidthScale = 0.5f;
    beam->SinWidthMinScale = 0.5f;
    beam->SinWidthPeriod = 1.0f;
    beam->OverallColor = engine::Color(1.0f, 0.5f, 0.0f);
    StepFrames(1);
    const testing_support::Pixels pixels = RenderAndCapture();
    testing_support::SavePng(pixels, "Beam");
    EXPECT_TRUE(testing_support::PixelNear(pixels, 32, 24, Color32{255, 128, 0, 255}, 40));
    EXPECT_TRUE(testing_support::PixelNear(pixels, 32, 40, Color32{0, 0, 0, 255}));
    EXPECT_TRUE(testing_support::PixelNear(pixels, 32, 8, Color32{0, 0, 0, 255}));
    // Fading: darker near the ends than in the middle.
    EXPECT_LT(pixels.At(6, 24).r, pixels.At(32, 24).r);
    EXPECT_LT(pixels.At(56, 24).r, pixels.At(32, 24).r);
}

}  // namespace
