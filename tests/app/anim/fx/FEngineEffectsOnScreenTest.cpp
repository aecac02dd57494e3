// The game's effect components, judged by what the engine then draws: scrolled textures on lit and unlit
// materials, skins baked loose from their skeleton, and flickering lights.
#include <gtest/gtest.h>

#include "anim/fx/FAnimateUVOffset.h"
#include "anim/fx/FDebrisTracker.h"
#include "anim/fx/FLightFlicker.h"
#include "anim/fx/FSkeletonRemapTracker.h"
#include "engine/render/Light.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "support/RenderFixture.h"
#include "support/TestColors.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

using testing_support::cBlue;
using testing_support::cRed;

class EngineEffectsOnScreen : public testing_support::RenderFixture {
protected:
    void TearDown() override {
        engine::Lighting::Reset();
        RenderFixture::TearDown();
    }

    /// A 32 by 32 pixel square at the screen's centre, its picture spanning uv 0 to 1.
    engine::MeshRenderer* MakeTexturedQuad(std::string_view shader, engine::Texture* texture) {
        auto* renderer = MakeLitQuad({32.0f, 24.0f}, {32.0f, 32.0f});
        renderer->GetMesh()->SetUV(0, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
        auto material = engine::Material::Create(shader);
        material->SetMainTexture(texture);
        renderer->SetMaterial(material.Get());
        return renderer;
    }

    /// Frames of a quarter second each, below the engine's cap on one frame's time.
    void StepQuarters(int count) {
        for (int i = 0; i < count; ++i) StepSeconds(0.25);
    }

    /// Four texels high, the lower half red and the upper half blue, repeating.
    static engine::Ref<engine::Texture> RedBelowBlue() {
        auto texture = engine::Texture::Create(1, 4);
        const std::vector<Color32> texels{cRed, cRed, cBlue, cBlue};
        texture->SetPixels32({0, 0, 1, 4}, texels);
        texture->SetFilter(engine::FilterMode::Point);
        texture->SetWrap(engine::WrapMode::Repeat);
        texture->Apply();
        return texture;
    }
};

// Rate (0, 1) at speed 2 moves the offset one texture height in half a second: on a repeating picture that looks
// as before, a further quarter second shows it shifted by half. The scale already in "_MainTex_ST" stays.
TEST_F(EngineEffectsOnScreen, ScrolledOffsetShiftsTheDrawnPictureOfLitAndUnlitMaterials) {
    for (const char* shader : {"Engine/UnlitTexture", "Engine/Lit"}) {
        SCOPED_TRACE(shader);
        engine::Lighting::SetAmbient(Color::White());
        auto texture = RedBelowBlue();
        MakeCamera();
        auto* renderer = MakeTexturedQuad(shader, texture.Get());
        renderer->GetMaterial()->SetVector("_MainTex_ST", Vector4{1.0f, 1.0f, 0.0f, 0.0f});
        renderer->GetMaterial()->SetVector("_BumpMap_ST", Vector4{3.0f, 2.0f, 0.5f, 0.5f});
        auto* scroll = renderer->Owner()->AddComponent<game::FAnimateUVOffset>();
        scroll->AnimSpeed = 2.0f;
        const int lowerRow = 12;
        const int upperRow = 36;
        auto before = RenderAndCapture();
        EXPECT_TRUE(testing_support::PixelNear(before, 32, lowerRow, cRed, 8));
        EXPECT_TRUE(testing_support::PixelNear(before, 32, upperRow, cBlue, 8));

        StepQuarters(2);
        EXPECT_NEAR(scroll->UVOffset().y, 1.0f, 1e-4f);
        const Vector4 st = renderer->GetMaterial()->GetVector("_MainTex_ST");
        EXPECT_NEAR(st.x, 1.0f, 1e-5f);
        EXPECT_NEAR(st.y, 1.0f, 1e-5f);
        EXPECT_NEAR(st.z, 0.0f, 1e-5f);
        EXPECT_NEAR(st.w, 1.0f, 1e-4f);
        const Vector4 bump = renderer->GetMaterial()->GetVector("_BumpMap_ST");
        EXPECT_EQ(Vector2(bump.x, bump.y), Vector2(3.0f, 2.0f));
        EXPECT_NEAR(bump.z, 0.0f, 1e-5f);
        EXPECT_NEAR(bump.w, 1.0f, 1e-4f);
        auto whole = RenderAndCapture();
        EXPECT_TRUE(testing_support::PixelNear(whole, 32, lowerRow, cRed, 8));

        StepQuarters(1);
        auto half = RenderAndCapture();
        EXPECT_TRUE(testing_support::PixelNear(half, 32, lowerRow, cBlue, 8));
        EXPECT_TRUE(testing_support::PixelNear(half, 32, upperRow, cRed, 8));
        testing_support::ResetEngine();
    }
}

// A skin bent by its bones falls off as loose debris drawn as it was, lit the same, mirrored or not, and no longer
// follows the bones.
TEST_F(EngineEffectsOnScreen, DetachedBentSkinIsDrawnInTheShapeItHad) {
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror);
        MakeCamera();
        game::FDebrisTracker::Init(50);
        auto lamp = engine::GameObject::Create("Lamp");
        lamp->SetPosition(PixelToWorld({60.0f, 40.0f}, -0.5f));
        lamp->AddComponent<engine::Light>();
        auto host = engine::GameObject::Create("Host");
        host->SetPosition(PixelToWorld({16.0f, 8.0f}));
        auto lower = engine::GameObject::Create("Lower", host.Get());
        auto upper = engine::GameObject::Create("Upper", host.Get());
        auto clothing = engine::GameObject::Create("Clothing");
        clothing->SetLocalScale({mirror * 2.0f, 2.0f, 2.0f});
        auto sleeve = engine::GameObject::Create("Sleeve", clothing.Get());
        // A unit square facing the camera: its lower edge on the lower bone, its upper edge on the upper one.
        auto mesh = engine::Mesh::Create();
        mesh->SetVertices({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
        mesh->SetNormals(std::vector<Vector3>(4, Vector3{0.0f, 0.0f, -1.0f}));
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        engine::BoneWeight onLower;
        onLower.weights[0] = 1.0f;
        engine::BoneWeight onUpper;
        onUpper.bones[0] = 1;
        onUpper.weights[0] = 1.0f;
        mesh->SetBoneWeights({onLower, onLower, onUpper, onUpper});
        const engine::Matrix4 bindPose = glm::inverse(host->LocalToWorld());
        mesh->SetBindPoses({bindPose, bindPose});
        auto* skin = sleeve->AddComponent<engine::SkinnedMeshRenderer>();
        skin->SetSharedMesh(mesh.Get());
        skin->SetMaterial(engine::Material::Create("Engine/Lit").Get());
        skin->SetRootBone(lower.Get());
        skin->SetBones({lower.Get(), upper.Get()});
        auto* tracker = clothing->AddComponent<game::FSkeletonRemapTracker>();
        tracker->TrackSkin(*skin);
        // Bend: the upper edge swings out of the square's plane, so the lamp lights the square unevenly.
        upper->SetLocalRotation(engine::Euler(-40.0f, 0.0f, 0.0f));
        const auto bent = RenderAndCapture();
        ASSERT_LT(testing_support::PixelsNear(bent, {0, 0, 0, 255}, 0, 0, cWidth, cHeight, 4), cWidth * cHeight - 300);

        tracker->Detach(nullptr, -1, nullptr);
        lower->SetLocalPosition({5.0f, 0.0f, 0.0f});
        upper->SetLocalRotation(engine::Euler(0.0f, 0.0f, 0.0f));
        StepFrames(1);
        auto* baked = sleeve->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(baked, nullptr);
        EXPECT_EQ(sleeve->GetComponent<engine::SkinnedMeshRenderer>(), nullptr);
        // The fall has only begun: one frame of gravity moves it by well under a pixel.
        const auto loose = RenderAndCapture();
        int differing = 0;
        for (std::size_t i = 0; i < bent.data.size(); ++i)
            if (!testing_support::ColorsNear(loose.data[i], bent.data[i], 4)) ++differing;
        EXPECT_LE(differing, 2) << testing_support::SavePng(bent, "bent").string() << " "
                                << testing_support::SavePng(loose, "loose").string();
        // A mirrored attachment has each triangle's first and third corner swapped.
        const std::vector<std::uint32_t> triangles =
            mirror < 0.0f ? std::vector<std::uint32_t>{2, 1, 0, 3, 2, 0} : std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3};
        EXPECT_EQ(baked->GetMesh()->Triangles(), triangles);
        testing_support::ResetEngine();
    }
}

// A flickering light glides to each drawn target over each drawn time, holding still on the frame a glide begins;
// a glide of no time never moves it.
TEST_F(EngineEffectsOnScreen, FlickerGlidesTheLightToItsTargets) {
    struct Case {
        float glideSeconds;
        std::vector<float> intensities;
    };
    const Case cases[] = {
        {0.25f, {1.0f, 1.25f, 1.5f, 1.5f, 1.5f}},
        {0.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glideSeconds);
        auto lamp = engine::GameObject::Create("Lamp");
        auto* light = lamp->AddComponent<engine::Light>();
        auto* flicker = lamp->AddComponent<game::FLightFlicker>();
        flicker->LightToControl = light;
        flicker->MinIntensity = flicker->MaxIntensity = 1.5f;
        flicker->MinIntensityTime = flicker->MaxIntensityTime = c.glideSeconds;
        for (float expected : c.intensities) {
            StepSeconds(0.125);
            EXPECT_FLOAT_EQ(light->Intensity, expected);
        }
        testing_support::ResetEngine();
    }
}

}  // namespace
