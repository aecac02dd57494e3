/*
 * Casts rays through pixels of a 200 by 100 camera target at boxes with colliders and checks what
 * FRaycaster leaves in its result lists. The camera is supplied through a callback that a test can
 * swap between queries, and each query replaces the results of the one before. Assertion messages
 * go into a list instead of a dialog, so a test can compare them and carry on.
 */
#include "world/effects/FRaycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FAssert.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// All bits of -1 are set, so the mask takes in each layer.
constexpr int cAllLayers = -1;
constexpr int cHiddenLayer = 3;
const Vector3 cCentrePixel{100.0f, 50.0f, 0.0f};

/// A camera at z = -10 looking along +z into a 200 x 100 target, and boxes to pick in front of it.
class FRaycasterTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mTarget = engine::RenderTexture::Create(200, 100);
        auto object = GameObject::Create("Camera");
        object->SetPosition({0.0f, 0.0f, -10.0f});
        mCamera = object->AddComponent<engine::Camera>();
        mCamera->SetTargetTexture(mTarget.Get());
        mCamera->SetOrthographic(false);
        mCamera->SetFieldOfView(60.0f);
        // Reads the member when it is called, so it follows mCamera rather than a copy taken here.
        mRaycaster.GetCamera = [this] { return mCamera; };
        core::FAssert::ShowAssertDialogHandler = [this](std::string_view message, std::string_view) {
            mFailures.emplace_back(message);
            return static_cast<std::int32_t>(core::FAssert::DialogResult::Ignore);
        };
    }
    void TearDown() override {
        // The handler is static and holds `this`, so it must be cleared before the fixture goes
        // away.
        core::FAssert::ShowAssertDialogHandler = nullptr;
        mTarget = nullptr;
        EngineFixture::TearDown();
    }

    GameObject* Box(const std::string& name, Vector3 at, int layer = 0) {
        auto go = GameObject::Create(name);
        go->SetPosition(at);
        go->SetLayer(layer);
        go->AddComponent<engine::BoxCollider3D>();
        return go.Get();
    }

    static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
        std::vector<std::string> names;
        // A null object becomes the word "null", so it fails a comparison readably instead of
        // crashing.
        for (auto* go : objects) names.push_back(go ? go->Name() : "null");
        return names;
    }

    engine::Ref<engine::RenderTexture> mTarget;
    engine::Camera* mCamera = nullptr;
    game::FRaycaster mRaycaster{cAllLayers};
    std::vector<std::string> mFailures;
};

TEST_F(FRaycasterTest, PicksNearestFirstWithinReachAndMask) {
    // Far is created before Near, so the expected order can only come from sorting. Each other box
    // is left out for its own reason: Hidden by its layer, Beyond by its distance, Aside by lying
    // off the ray.
    Box("Far", {0, 0, 20});
    Box("Near", {0, 0, 0});
    Box("Hidden", {0, 0, 10}, cHiddenLayer);
    Box("Beyond", {0, 0, 1200});
    Box("Aside", {30, 0, 0});
    // Clears only bit 3 and keeps the other layers.
    mRaycaster.SetLayerMask(~(1 << cHiddenLayer));
    mRaycaster.GetHits(cCentrePixel);
    EXPECT_EQ(Names(mRaycaster.GOResults()), (std::vector<std::string>{"Near", "Far"}));
    ASSERT_EQ(mRaycaster.RaycastResults().size(), 2u);
    // The ray starts on the near plane, 10 less the box's half depth from the first face.
    EXPECT_NEAR(mRaycaster.RaycastResults()[0].Distance, 9.5f - mCamera->NearClip(), 0.01f);
    // The far box's near face is at z = 19.5, which is 29.5 from the camera at z = -10.
    EXPECT_NEAR(mRaycaster.RaycastResults()[1].Distance, 29.5f - mCamera->NearClip(), 0.01f);
    EXPECT_EQ(mRaycaster.RaycastResults()[0].Collider, mRaycaster.GOResults()[0]->GetComponent<engine::Collider3D>());

    // A point off the centre casts along its own line of sight: the top right corner's ray passes over both.
    auto* corner = Box("Corner", mCamera->ScreenToWorldPoint({190.0f, 90.0f, 40.0f}));
    mRaycaster.GetHits({190.0f, 90.0f, 0.0f});
    ASSERT_EQ(mRaycaster.GOResults().size(), 1u);
    EXPECT_EQ(mRaycaster.GOResults()[0], corner);

    // A query that meets nothing empties what the last one found.
    mRaycaster.GetHits({5.0f, 5.0f, 0.0f});
    EXPECT_TRUE(mRaycaster.RaycastResults().empty());
    EXPECT_TRUE(mRaycaster.GOResults().empty());
    EXPECT_TRUE(mFailures.empty());
}

TEST_F(FRaycasterTest, UnsortedResultsKeepThePhysicsOrderAndObjectsFollowThem) {
    Box("A", {0, 0, 0});
    Box("B", {0, 0, 5});
    Box("C", {0, 0, 2.5f});
    // Without sorting, the three lists run in step: the same index means the same hit in each.
    mRaycaster.SetSort(false);
    mRaycaster.GetHits(cCentrePixel);
    const auto& hits = mRaycaster.Hits();
    ASSERT_EQ(hits.size(), 3u);
    ASSERT_EQ(mRaycaster.RaycastResults().size(), 3u);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(mRaycaster.RaycastResults()[i].Collider, hits[i].collider);
        EXPECT_EQ(mRaycaster.GOResults()[i], hits[i].collider->Owner());
    }
}

TEST_F(FRaycasterTest, WithoutACameraReportsAndLeavesTheListsEmpty) {
    Box("Near", {0, 0, 0});
    // This query finds a box first, so the empty lists below show that a failed query clears the
    // old results.
    mRaycaster.GetHits(cCentrePixel);
    ASSERT_EQ(mRaycaster.GOResults().size(), 1u);

    mRaycaster.GetCamera = [] { return static_cast<engine::Camera*>(nullptr); };
    mRaycaster.GetHits(cCentrePixel);
    EXPECT_TRUE(mRaycaster.GOResults().empty());
    // A callback that is not set and one that returns null are reported with different messages.
    mRaycaster.GetCamera = nullptr;
    mRaycaster.GetHits(cCentrePixel);
    EXPECT_TRUE(mRaycaster.RaycastResults().empty());
    EXPECT_EQ(mFailures, (std::vector<std::string>{"GetCamera returned null!", "No GetCamera set up!"}));
}

TEST(FRaycastResultTest, ComparesByDistance) {
    engine::RaycastHit3D hit;
    hit.distance = 2.0f;
    const game::FRaycastResult two(hit);
    // The same hit is changed and used again, so a result must take its distance when it is made;
    // if it referred to the hit, both would read 3.
    hit.distance = 3.0f;
    const game::FRaycastResult three(hit);
    EXPECT_LT(two.CompareTo(three), 0);
    EXPECT_GT(three.CompareTo(two), 0);
    EXPECT_EQ(two.CompareTo(two), 0);
}

}  // namespace
