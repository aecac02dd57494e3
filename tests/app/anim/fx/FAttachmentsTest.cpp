/*
 * Checks the parts that hang things on animated characters: clothing remapped onto a host's bones,
 * detaching it as debris, followers, trail scaling and ragdolls. The fixture builds small bone
 * chains with a one-triangle skin, so bones and vertices can be compared directly. Clothing tests
 * go from binding, through the tracker that records what was moved, to detaching. Assertion
 * messages are collected instead of shown. Many results are read after a stepped frame, since
 * removals and follower moves show up there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "anim/fx/FAttachPositionOnly.h"
#include "anim/fx/FDebrisTracker.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "anim/fx/FMaterialCleanup.h"
#include "anim/fx/FRagdollHelper.h"
#include "anim/fx/FSkeletonRemap.h"
#include "anim/fx/FSkeletonRemapTracker.h"
#include "anim/fx/FSlotBoneNames.h"
#include "anim/fx/FTrailScaler.h"
#include "core/FAssert.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/EngineLoaders.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"
#include "support/EngineFixture.h"
#include "support/FLogCapture.h"
#include "support/TempFolder.h"
#include "ui2d/FUtil.h"

namespace {

using engine::GameObject;
using engine::SkinnedMeshRenderer;
using game::FGameObjectExtensions;

class FAttachmentsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterEngineLoaders();
        engine::RegisterEngineComponentFactories();
        engine::Resources::SetAssetsFolder(mAssets.Path());
        // Collects the message and answers Ignore, so code that asserts goes on and the test can
        // check the text afterwards.
        core::FAssert::ShowAssertDialogHandler = [this](std::string_view message, std::string_view) {
            mFailures.emplace_back(message);
            return static_cast<std::int32_t>(core::FAssert::DialogResult::Ignore);
        };
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be gone before the fixture is.
        core::FAssert::ShowAssertDialogHandler = nullptr;
        ui2d::FUtil::ClearPrefabCache();
        engine::Resources::ClearCache();
        // The assets folder is shared engine state; it goes back to the default because the
        // temporary folder goes away with the fixture.
        engine::Resources::SetAssetsFolder(engine::Resources::DefaultAssetsFolder());
        EngineFixture::TearDown();
    }

    /// A chain of bones named as given under `root`, with a skin over them on an object `skinName`.
    static SkinnedMeshRenderer* Skeleton(GameObject& root, const char* skinName,
                                         std::initializer_list<const char*> bones) {
        std::vector<GameObject*> chain;
        GameObject* parent = &root;
        for (const char* name : bones) {
            // Each new bone becomes the parent of the next one, so {"Hips", "Spine"} is found
            // under the root as "Hips/Spine".
            parent = GameObject::Create(name, parent).Get();
            chain.push_back(parent);
        }
        // The skin sits directly under the root, beside the bones. The list must hold at least one
        // bone, since the first serves as the root bone.
        auto* skin = GameObject::Create(skinName, &root)->AddComponent<SkinnedMeshRenderer>();
        auto mesh = engine::Mesh::Create();
        mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        mesh->SetTriangles({0, 1, 2});
        skin->SetSharedMesh(mesh.Get());
        skin->SetRootBone(chain.front());
        skin->SetBones(chain);
        return skin;
    }

    testing_support::TempFolder mAssets{"attachments"};
    std::vector<std::string> mFailures;
};

TEST_F(FAttachmentsTest, BonesMapByNameOrThroughTheOverrideLists) {
    auto host = GameObject::Create("Hero");
    SkinnedMeshRenderer* body = Skeleton(*host, "Body", {"Hips", "Spine", "X", "Y"});
    auto cape = GameObject::Create("Cape");
    SkinnedMeshRenderer* cloth = Skeleton(*cape, "Cloth", {"Hips", "Spine", "D", "Tail"});
    GameObject* spine = cape->Find("Hips/Spine");
    // Two loose pieces on the spine, and one named like a host bone, which stays.
    GameObject::Create("Buckle", spine);
    GameObject::Create("Pin", spine);
    GameObject::Create("Y", spine);
    GameObject* tail = cape->Find("Hips/Spine/D/Tail");
    tail->AddComponent<engine::SphereCollider3D>();
    auto* tracker = cape->AddComponent<game::FSkeletonRemapTracker>();
    // A cloth bone is first sought by its own name. Otherwise its place in the first list picks a
    // host name from the second, wrapping round: D has index 3, and 3 % 2 = 1 picks "Y".
    const std::vector<std::string> attachmentNames{"A", "B", "C", "D"};
    const std::vector<std::string> hostNames{"X", "Y"};

    testing_support::FLogCapture log;
    const auto info = game::FSkeletonRemap::CreateSkeletonRemap(*cloth, *body, tracker, &attachmentNames, &hostNames);
    const auto hostBones = body->Bones();
    ASSERT_EQ(info.BoneList.size(), 4u);
    EXPECT_EQ(info.RootBone, hostBones[0]);
    EXPECT_EQ(info.BoneList[0], hostBones[0]);
    EXPECT_EQ(info.BoneList[1], hostBones[1]);
    EXPECT_EQ(info.BoneList[2], hostBones[3]) << "D is the fourth override, which wraps to Y";
    // Tail is in neither the host nor the lists. Its place in the list is kept with a null, so
    // that the other indices still match the mesh's bone indices.
    EXPECT_EQ(info.BoneList[3], nullptr);
    EXPECT_TRUE(log.Contains("could not map bone: Tail  in Cloth to Body"));
    EXPECT_EQ(info.RemapMesh->Triangles(), cloth->SharedMesh()->Triangles());
    // The remapped mesh is a copy, so the attachment's own mesh stays as it was.
    EXPECT_NE(info.RemapMesh.Get(), cloth->SharedMesh());

    // Loose pieces move to the host bone that their parent bone was mapped to, here Spine.
    EXPECT_EQ(host->Find("Hips/Spine/Buckle")->Parent(), hostBones[1]);
    EXPECT_TRUE(host->Find("Hips/Spine/Pin"));
    EXPECT_EQ(spine->Find("Y")->Parent(), spine);
    EXPECT_TRUE(tracker->HasTag("Spine"));
    EXPECT_TRUE(tracker->HasAnyTag({"Nothing", "Y"}));
    EXPECT_FALSE(tracker->HasTag("Tail"));
    EXPECT_EQ(tracker->SkinEntries().size(), 1u);
    // Buckle and Pin; the unmapped tail with its collider stays where it is.
    EXPECT_EQ(tracker->RigidAttachments().size(), 2u);
    EXPECT_EQ(tail->Name(), "Tail");
}

TEST_F(FAttachmentsTest, ABoneWithAColliderMovesOntoItsHostBone) {
    auto host = GameObject::Create("Hero");
    SkinnedMeshRenderer* body = Skeleton(*host, "Body", {"Hips", "Hand"});
    auto sword = GameObject::Create("Sword");
    SkinnedMeshRenderer* blade = Skeleton(*sword, "Blade", {"Hips", "Hand"});
    GameObject* hand = sword->Find("Hips/Hand");
    hand->AddComponent<engine::BoxCollider3D>();
    // Gives the hand an offset of its own, to show that it is zeroed when the hand moves under the
    // host bone.
    hand->SetLocalPosition(engine::Vector3(3, 0, 0));
    auto* tracker = sword->AddComponent<game::FSkeletonRemapTracker>();
    game::FSkeletonRemap::CreateSkeletonRemap(*blade, *body, tracker, nullptr, nullptr);
    EXPECT_EQ(hand->Parent(), body->Bones()[1]);
    // The moved bone is renamed after its skin, so it cannot be mistaken for the host's own "Hand"
    // in a later search by name.
    EXPECT_EQ(hand->Name(), "_remap_Blade");
    EXPECT_EQ(hand->LocalPosition(), engine::Vector3(0.0f));
    ASSERT_EQ(tracker->RigidAttachments().size(), 1u);
    // The parent recorded is the one from before the move, in the sword's own tree.
    EXPECT_EQ(tracker->RigidAttachments()[0].originalParent.Get(), sword->Find("Hips"));
}

TEST_F(FAttachmentsTest, ClothingIsBoundToTheMeshThatServesItsSlot) {
    auto host = GameObject::Create("Hero");
    Skeleton(*host, "Body", {"Hips", "Spine"});
    SkinnedMeshRenderer* armour = Skeleton(*host, "Armour", {"Chest"});
    // The host has two skins, and the slot decides between them: Torso lists the bone Chest, which
    // Armour has and Body does not.
    host->AddComponent<game::FSlotBoneNames>()->AddSlotInfo("Torso", {"Chest"});
    auto vest = GameObject::Create("Vest");
    SkinnedMeshRenderer* cloth = Skeleton(*vest, "Cloth", {"Chest"});
    engine::Mesh* original = cloth->SharedMesh();
    ASSERT_TRUE(FGameObjectExtensions::AddSkinnedAttachment(*host, *vest, "", "Torso", nullptr));
    EXPECT_EQ(vest->Parent(), host.Get());
    EXPECT_EQ(cloth->Bones(), armour->Bones());
    EXPECT_NE(cloth->SharedMesh(), original);
    // The bound copy of the mesh is listed with a cleanup helper on the vest, as the one object
    // that helper has to look after.
    const auto& owned = vest->GetComponent<game::FCleanupHelper>()->CleanupObjects();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].Get(), cloth->SharedMesh());
    game::FSkeletonRemapTrackerExtensions::AddSkinnedAttachmentTag(*vest, "Worn");
    EXPECT_TRUE(vest->GetComponent<game::FSkeletonRemapTracker>()->HasTag("Worn"));
    // The host is no attachment and has no tracker, so this raises an assertion. Comparing the
    // whole failure list also shows that the steps before raised none.
    game::FSkeletonRemapTrackerExtensions::AddSkinnedAttachmentTag(*host, "Worn");
    EXPECT_EQ(mFailures, std::vector<std::string>{"Adding tag to something that isn't an attachment: Hero"});
}

TEST_F(FAttachmentsTest, ClothingThatCannotBeBoundLeavesNoInstanceBehind) {
    // A prefab that loads but holds no skin, so the failure comes after an instance has been made.
    mAssets.Write("Hat.json", R"({"name": "Hat"})");
    auto host = GameObject::Create("Hero");
    Skeleton(*host, "Body", {"Hips"});
    testing_support::FLogCapture log;
    const std::size_t roots = GameObject::Roots().size();
    EXPECT_EQ(FGameObjectExtensions::AddSkinnedAttachment(*host, "Hat", "", "", nullptr), nullptr);
    EXPECT_EQ(FGameObjectExtensions::AddSkinnedAttachment(*host, "NoSuchHat", "", "", nullptr), nullptr);
    // A frame passes before the count, so that an instance marked for destruction is really gone.
    StepFrames(1);
    EXPECT_EQ(GameObject::Roots().size(), roots);
    EXPECT_TRUE(log.Contains("could not find skinned mesh renderer in Hat"));
    EXPECT_TRUE(log.Contains("Could not find attachment prefab: NoSuchHat"));

    // An instance the caller made is the caller's: it stays where it is.
    auto bare = GameObject::Create("Bare");
    auto vest = GameObject::Create("Vest");
    Skeleton(*vest, "Cloth", {"Chest"});
    EXPECT_FALSE(FGameObjectExtensions::AddSkinnedAttachment(*bare, *vest, "", "", nullptr));
    EXPECT_TRUE(log.Contains("could not find skinned mesh renderer in Bare"));
    // Stepping here gives a wrongly requested destruction time to show.
    StepFrames(1);
    EXPECT_FALSE(vest->IsDestroyed());
    EXPECT_EQ(vest->Parent(), nullptr);
}

TEST_F(FAttachmentsTest, DetachedClothingFallsAsDebrisWithPlainMeshes) {
    // Sets up the tracker that Detach hands the vest to; its item count is checked at the end.
    game::FDebrisTracker::Init(50);
    auto host = GameObject::Create("Hero");
    Skeleton(*host, "Body", {"Hips", "Spine"});
    auto vest = GameObject::Create("Vest");
    SkinnedMeshRenderer* cloth = Skeleton(*vest, "Cloth", {"Hips", "Spine"});
    GameObject::Create("Badge", vest->Find("Hips/Spine"));
    ASSERT_TRUE(FGameObjectExtensions::AddSkinnedAttachment(*host, *vest, "Body", "", nullptr));
    // After binding, the badge is found under the host's spine and no longer under the vest's.
    GameObject* badge = host->Find("Hips/Spine/Badge");
    ASSERT_TRUE(badge);
    // A negative scale on one axis mirrors the tree and would turn the faces inside out. The baked
    // mesh therefore reverses its triangle from 0, 1, 2 to 2, 1, 0.
    vest->SetLocalScale(engine::Vector3(-2.0f, 1.0f, 1.0f));
    // Kept because the skinned renderer is removed by the detach, after which cloth must not be
    // used.
    GameObject* clothObject = &cloth->Go();

    vest->GetComponent<game::FSkeletonRemapTracker>()->Detach(host.Get(), 5, nullptr);
    StepFrames(1);
    EXPECT_EQ(vest->Parent(), nullptr);
    EXPECT_EQ(badge->Parent(), vest.Get());
    EXPECT_FALSE(clothObject->GetComponent<SkinnedMeshRenderer>());
    auto* plain = clothObject->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetMesh()->Triangles(), (std::vector<std::uint32_t>{2, 1, 0}))
        << "a mirrored tree keeps faces out";
    // The baked vertices already contain the scale, so the object undoes its parent's: -2 × -0.5 =
    // 1.
    EXPECT_FLOAT_EQ(clothObject->LocalScale().x, -0.5f);
    auto* body = vest->GetComponent<engine::Rigidbody3D>();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->IsKinematic());
    // The layer passed to Detach reaches the vest and also the badge that was brought back to it.
    EXPECT_EQ(vest->Layer(), 5);
    EXPECT_EQ(badge->Layer(), 5);
    EXPECT_EQ(game::FDebrisTracker::Instance()->ItemCount(), 1u);
    // The tracker goes too, so the vest no longer counts as an attachment.
    EXPECT_FALSE(vest->GetComponent<game::FSkeletonRemapTracker>());
}

// Clothing skinned on its own bones bends with the host's once bound, and falls off in the shape it had then.
TEST_F(FAttachmentsTest, BoundClothingBendsWithTheHostsBonesAndFallsInThatShape) {
    game::FDebrisTracker::Init(50);
    auto host = GameObject::Create("Hero");
    SkinnedMeshRenderer* body = Skeleton(*host, "Body", {"Hips", "Spine"});
    auto vest = GameObject::Create("Vest");
    SkinnedMeshRenderer* cloth = Skeleton(*vest, "Cloth", {"Hips", "Spine"});
    // The corner at (1, 0, 0) hangs on the spine, the others on the hips; every bone rests at the origin.
    engine::BoneWeight onHips, onSpine;
    onHips.weights = {1, 0, 0, 0};
    onSpine.bones = {1, 0, 0, 0};
    onSpine.weights = {1, 0, 0, 0};
    cloth->SharedMesh()->SetBoneWeights({onHips, onSpine, onHips});
    // Identity bind poses fit bones that rest at the origin without rotation; any offset there
    // would need its inverse here.
    cloth->SharedMesh()->SetBindPoses({engine::Matrix4(1.0f), engine::Matrix4(1.0f)});
    ASSERT_TRUE(FGameObjectExtensions::AddSkinnedAttachment(*host, *vest, "Body", "", nullptr));
    // If the copy lost its weights, the cloth would stay stiff while the host moves.
    EXPECT_EQ(cloth->SharedMesh()->BoneWeights().size(), 3u) << "the bound copy keeps the skinning data";

    // Turns the host's spine, not the cloth's old one. A quarter turn about z takes the corner
    // from (1, 0, 0) to (0, 1, 0), and the two corners on the hips stay.
    body->Bones()[1]->SetLocalRotation(engine::RotationZ(90.0f));
    auto bent = engine::Mesh::Create();
    // Baked before the detach, since the skinned renderer is gone afterwards; it is the shape the
    // debris has to match.
    cloth->BakeMesh(*bent);
    EXPECT_NEAR(bent->Vertices()[1].x, 0.0f, 1e-5f);
    EXPECT_NEAR(bent->Vertices()[1].y, 1.0f, 1e-5f);

    GameObject* clothObject = &cloth->Go();
    vest->GetComponent<game::FSkeletonRemapTracker>()->Detach(nullptr, -1, nullptr);
    StepFrames(1);
    auto* plain = clothObject->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetMesh()->Vertices(), bent->Vertices());
}

TEST_F(FAttachmentsTest, AFollowerKeepsToItsTargetOrToTheGround) {
    // The target is at height 7, but a follower projected to the ground takes just x and z from
    // it: x = 4 + 1 = 5 and y = 0.5 + 0.25 = 0.75.
    auto target = GameObject::Create("Target");
    target->SetPosition(engine::Vector3(4, 7, 1));
    auto shadow = GameObject::Create("Shadow");
    auto* follower = game::FAttachPositionOnlyHelper::AddAttachmentPositionOnly(
        *target, *shadow, 0.0f, engine::Vector3(1, 0.25f, 0), engine::Vector3(0, 1, 0),
        game::FAttachPositionOnly::Options::ProjectToGround, true, false, true);
    StepFrames(1);
    // Nothing below: the ground is taken at 0.5.
    EXPECT_EQ(shadow->Position(), engine::Vector3(5, 0.75f, 1));
    EXPECT_FALSE(follower->InCameraOffsetPass());

    auto floor = GameObject::Create("Floor");
    floor->SetLayer(9);
    // The unit box reaches half a unit up from its centre, so its top is at -2 + 0.5 = -1.5.
    floor->SetPosition(engine::Vector3(5, -2, 1));
    floor->AddComponent<engine::BoxCollider3D>();
    auto glow = GameObject::Create("Glow");
    auto* grounded = game::FAttachPositionOnlyHelper::AddAttachmentPositionOnly(
        *target, *glow, 0.0f, engine::Vector3(1, 0, 0), engine::Vector3(0.0f),
        game::FAttachPositionOnly::Options::ProjectToGround, false, false, true);
    // The first frame brings it over the floor; the next finds the floor below.
    StepFrames(2);
    EXPECT_NEAR(glow->Position().y, -1.5f, 1e-3f) << "on top of the floor's unit box";
    // A follower belongs to the camera pass while its offset is not zero, and setting it back to
    // zero takes it out again.
    grounded->SetCameraOffset(0.5f);
    EXPECT_TRUE(grounded->InCameraOffsetPass());
    grounded->SetCameraOffset(0.0f);
    EXPECT_FALSE(grounded->InCameraOffsetPass());

    // The follower's object does not outlive its target, although it is not a child of it.
    target->Destroy();
    StepFrames(2);
    EXPECT_TRUE(shadow->IsDestroyed());
}

TEST_F(FAttachmentsTest, CamerasPullFollowersTowardsThemAndTurnBillboards) {
    auto target = GameObject::Create("Target");
    auto marker = GameObject::Create("Marker");
    auto* follower = game::FAttachPositionOnlyHelper::AddAttachmentPositionOnly(
        *target, *marker, 2.0f, engine::Vector3(0.0f), engine::Vector3(0.0f),
        game::FAttachPositionOnly::Options::AlignToCameraInitial, true, false, true);
    EXPECT_FALSE(follower->TrackRotation);
    EXPECT_TRUE(follower->InBillboardPass());
    // The frame puts the marker on its target before there is a camera; the camera pass is then
    // called directly.
    StepFrames(1);
    auto view = GameObject::Create("View");
    view->SetPosition(engine::Vector3(0, 0, -10));
    view->SetRotation(engine::Euler(30.0f, 0.0f, 0.0f));
    auto* camera = view->AddComponent<engine::Camera>();
    game::FAttachPositionOnly::ApplyCameraOffsets(camera);
    // The camera lies straight along -z from the marker, so an offset of 2 pulls it from 0 to -2.
    EXPECT_NEAR(marker->Position().z, -2.0f, 1e-4f);
    const engine::Vector3 facing = marker->Rotation() * engine::Vector3(0, 0, 1);
    EXPECT_NEAR(facing.y, 0.0f, 1e-5f) << "without the camera's tilt";
    EXPECT_GT(facing.z, 0.99f);
    // Facing once: a later turn of the camera does not turn it again.
    view->SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    game::FAttachPositionOnly::ApplyCameraOffsets(camera);
    EXPECT_GT((marker->Rotation() * engine::Vector3(0, 0, 1)).z, 0.99f);
}

TEST_F(FAttachmentsTest, TrailsScaleWithTheirObjectAndRagdollsHoldTheirBodies) {
    auto root = GameObject::Create("Root");
    root->SetLocalScale(engine::Vector3(2.0f));
    auto* streak = GameObject::Create("Streak", root.Get())->AddComponent<engine::TrailRenderer>();
    streak->StartWidth = 0.5f;
    streak->EndWidth = 0.1f;
    GameObject* plain = GameObject::Create("Plain", root.Get()).Get();
    // Visits the whole tree but adds a scaler just where there is a trail. The widths change at
    // once, without a frame: 0.5 × 2 = 1 and 0.1 × 2 = 0.2.
    game::FTrailScalerHelper::AddTrailScalerRecursive(*root);
    EXPECT_FLOAT_EQ(streak->StartWidth, 1.0f);
    EXPECT_FLOAT_EQ(streak->EndWidth, 0.2f);
    EXPECT_FALSE(plain->GetComponent<game::FTrailScaler>());
    root->SetLocalScale(engine::Vector3(3.0f));
    StepFrames(1);
    // Scaled from the width at the start, 0.5 × 3 = 1.5. Working from the current width of 1 would
    // give 3.
    EXPECT_FLOAT_EQ(streak->StartWidth, 1.5f);
    // A scaler on an object without a trail removes itself in the next frame. The weak reference
    // lets the test see that without touching a freed component.
    engine::Weak<game::FTrailScaler> stray(plain->AddComponent<game::FTrailScaler>());
    StepFrames(1);
    EXPECT_FALSE(stray);

    auto doll = GameObject::Create("Doll");
    auto* torso = doll->AddComponent<engine::Rigidbody3D>();
    GameObject* armObject = GameObject::Create("Arm", doll.Get()).Get();
    auto* arm = armObject->AddComponent<engine::Rigidbody3D>();
    auto* leg = GameObject::Create("Leg", doll.Get())->AddComponent<engine::Rigidbody3D>();
    // Switched off before the ragdoll is created, so the search for bodies has to include inactive
    // objects.
    leg->Go().SetActive(false);
    game::FRagdollHelper::RegisterFactory();
    const auto json = nlohmann::ordered_json::parse(R"({"IgnoreRigidBodies": ["Doll/Arm"]})");
    // Stands in for a prefab loader: the path in the JSON is turned into the arm object, and any
    // other path into null.
    const engine::ComponentFields fields(
        json, [armObject](std::string_view path) { return path == "Doll/Arm" ? armObject : nullptr; });
    auto* ragdoll = static_cast<game::FRagdollHelper*>(
        doll->AttachComponent((*engine::ComponentFactories::Find("FRagdollHelper"))(fields)));
    // Torso and leg are counted; the ignored arm is left out and keeps moving freely.
    EXPECT_EQ(ragdoll->BodyCount(), 2u);
    EXPECT_TRUE(torso->IsKinematic());
    EXPECT_TRUE(leg->IsKinematic()) << "inactive parts are held too";
    EXPECT_FALSE(arm->IsKinematic());
    ragdoll->SetKinematic(false);
    EXPECT_FALSE(torso->IsKinematic());
}

// A point lives for 0.3 seconds and one is added in each step of 0.1. After ten steps the points
// at x = 9, 8 and 7 are left, aged 0, 0.1 and 0.2, with the newest first.
TEST_F(FAttachmentsTest, TrailsKeepRecentPointsOnly) {
    auto comet = GameObject::Create("Comet");
    auto* trail = comet->AddComponent<engine::TrailRenderer>();
    trail->Time = 0.3f;
    for (int i = 0; i < 10; ++i) {
        comet->SetPosition(engine::Vector3(static_cast<float>(i), 0, 0));
        StepSeconds(0.1);
    }
    ASSERT_EQ(trail->Points().size(), 3u);
    EXPECT_EQ(trail->Points().front().position.x, 9.0f);
    // No new points are added from here on, but the old ones go on ageing, so three more steps
    // empty the trail.
    trail->Emitting = false;
    StepSeconds(0.1);
    StepSeconds(0.1);
    StepSeconds(0.1);
    EXPECT_TRUE(trail->Points().empty());
}

}  // namespace
