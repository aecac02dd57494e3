/*
 * Checks how named recipes build object trees. A recipe is a function that calls static steps to
 * choose a base prefab, hang attachments, recolour materials and pick an animation, and the build
 * returns an instance that refers to the result. The steps act on the one build in progress, so a
 * build cannot start another, and colour and material changes are queued as requests that must not
 * leak into the next build. Recipes, animation definitions and cached prefabs are static, so the
 * fixture clears them between tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "anim/defs/FAnimDef.h"
#include "anim/defs/FAnimDefManager.h"
#include "anim/defs/FAnimEntry.h"
#include "anim/defs/FAnimSet.h"
#include "anim/fx/FSkeletonRemapTracker.h"
#include "anim/fx/FSlotBoneNames.h"
#include "anim/fx/FTrailScaler.h"
#include "core/FCoreUtil.h"
#include "engine/anim/Animation.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/EngineLoaders.h"
#include "math/FRandom.h"
#include "services/relay/FPluginRelay.h"
#include "support/DataFoldersFixture.h"
#include "ui2d/FLogLines.h"
#include "ui2d/FUtil.h"
#include "world/trees/FGOTreeItemInterface.h"
#include "world/trees/FGOTreeManager.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

/// A plain item with its own colours, facing left or right.
class TestItem final : public FGOTreeItemInterface {
public:
    // Pure red and pure blue cannot be mistaken for each other or for the black that the test
    // materials start with.
    Color PlayerColor() const override { return Color(1, 0, 0); }
    Color PlayerColorB() const override { return Color(0, 0, 1); }
    game::Relationship Relationship() const override { return game::Relationship::Ally; }
    bool IsLeftFacing() const override { return leftFacing; }
    bool leftFacing = false;
};

class FGOTreeManagerTest : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        FPluginRelay::Init();
        // The prefab files name their components by type, so the factories have to be registered
        // before a prefab is loaded.
        engine::RegisterEngineComponentFactories();
        // The scale of 2 along x makes mirroring show as -2 and proves that the template's own
        // scale is kept. The box widths 3 and 4 tell the crate's box from the lid's.
        WriteAsset("Prefabs/Crate.json", R"({"name": "Crate", "scale": [2, 1, 1], "components": [
            {"type": "BoxCollider3D", "fields": {"size": [3, 1, 1]}}],
            "children": [{"name": "Lid", "components": [{"type": "BoxCollider3D", "fields": {"size": [4, 1, 1]}}]}]})");
        // The first definition of a name wins, so a recipe left from earlier in the process would
        // keep a test from defining its own Crate.
        FGOTreeManager::Clear();
    }
    void TearDown() override {
        FGOTreeManager::Clear();
        FAnimDefManager::Clear();
        // A later test writes its own files under the same paths, and a prefab still in the cache
        // would hide them.
        ui2d::FUtil::ClearPrefabCache();
        FPluginRelay::Reset();
        DataFoldersFixture::TearDown();
    }

    // Passes 0 for both the animation type and the start time; the animation tests call the
    // manager themselves to choose them.
    std::unique_ptr<FGOTreeInstance> Build(std::string_view name, FGOTreeItemInterface* item = nullptr,
                                           Vector3 position = Vector3(0.0f)) {
        return FGOTreeManager::Build(name, item, mRandom, position, 0, 0.0f);
    }

    /// A renderer on the object with a material that has the three colour transforms, all black; the tree's
    /// requests change the renderer's own copy.
    static engine::MeshRenderer* GiveMaterial(GameObject& object) {
        // Meant to be called inside a recipe, so that the renderer is already there when the build
        // carries out its colour requests. Black in each property makes one that no request
        // touched easy to recognise.
        auto* renderer = object.AddComponent<engine::MeshRenderer>();
        auto material = engine::Material::Create("Engine/Sprite");
        for (const char* property : FGOTreeManager::cTransformColorProperties)
            material->SetColor(property, Color::Black());
        renderer->SetMaterial(material.Get());
        return renderer;
    }
    static Color ColorOf(const engine::MeshRenderer* renderer, std::string_view name) {
        return renderer->GetMaterial()->GetColor(name);
    }

    math::FRandom mRandom{7};
    FLogLines mLines;
};

TEST_F(FGOTreeManagerTest, UnknownAndTwiceDefinedRecipes) {
    EXPECT_EQ(Build("Nothing"), nullptr);
    EXPECT_EQ(mLines.CountContaining("Could not finder GOTree builder: Nothing"), 1u);
    EXPECT_EQ(mLines.CountContaining("could not create GOTree: Nothing"), 1u);

    int first = 0;
    int second = 0;
    // The two counters tell which of the two recipes ran; the log line alone would not show that
    // the first one stayed in force.
    FGOTreeManager::Define("Crate", [&first](FGOTreeItemInterface*) {
        ++first;
        FGOTreeManager::Base("Prefabs/Crate", false, nullptr);
    });
    FGOTreeManager::Define("Crate", [&second](FGOTreeItemInterface*) { ++second; });
    EXPECT_EQ(mLines.CountContaining("duplicate GOTree define, ignoring: Crate"), 1u);
    const auto tree = Build("Crate", nullptr, Vector3(1, 2, 3));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // Without mirroring no holder is made, so both references name the clone itself.
    EXPECT_EQ(tree->Base.Get(), tree->NonHolderBase.Get());
    EXPECT_EQ(tree->Base->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(tree->BasePrefab.Get(), ui2d::FUtil::LoadPrefab("Prefabs/Crate"));
    EXPECT_EQ(tree->CanonicalSize, Vector3(1.0f));
    EXPECT_EQ(tree->AnchorOffset, Vector3(0.0f));
    EXPECT_EQ(tree->Base->GetComponent<engine::BoxCollider3D>()->Size().x, 3.0f) << "not mirrored";
}

TEST_F(FGOTreeManagerTest, AMirroredBaseHangsInAHolderAndKeepsItsBoxes) {
    TestItem item;
    item.leftFacing = true;
    FGOTreeManager::Define("Crate", [](FGOTreeItemInterface*) {
        FGOTreeManager::Base("Prefabs/Crate", FGOTreeManager::IsLeftFacing(), nullptr);
        FGOTreeManager::Anchor(1, 2, 3);
        FGOTreeManager::CanonicalSize(4, 5, 6);
        // The first call sets the scale and the second multiplies it: 3 * 0.5 = 1.5. In the other
        // order the result would be 3.
        FGOTreeManager::ScaleAbsolute(3);
        FGOTreeManager::ScaleRelative(0.5f);
    });
    const auto tree = Build("Crate", &item, Vector3(5, 0, 0));
    ASSERT_NE(tree, nullptr);
    GameObject* holder = tree->Base.Get();
    GameObject* clone = tree->NonHolderBase.Get();
    EXPECT_EQ(holder->Name(), clone->Name() + " holder");
    EXPECT_EQ(clone->Parent(), holder);
    EXPECT_EQ(holder->Position(), Vector3(5, 0, 0));
    EXPECT_EQ(clone->LocalPosition(), Vector3(0.0f));
    // The mirroring is in the clone's x alone, turned from 2 to -2. The holder above it takes
    // position and scale, so setting a scale cannot undo the mirroring.
    EXPECT_EQ(clone->LocalScale(), Vector3(-2, 1, 1));
    EXPECT_EQ(holder->LocalScale(), Vector3(1.5f)) << "scaling acts on the holder";
    // Kept with its signs turned: added to the anchor point (1, 2, 3), the offset gives zero.
    EXPECT_EQ(tree->AnchorOffset, Vector3(-1, -2, -3));
    EXPECT_EQ(tree->CanonicalSize, Vector3(4, 5, 6));
    const auto* box = clone->GetComponent<engine::BoxCollider3D>();
    EXPECT_EQ(box->Size().x, 3.0f);
    // Half of 3 is 1.5; the clone's -2 counts as 2 and makes it 3, and the holder's 1.5 makes it
    // 4.5. The half size has to stay positive although the scale is negative.
    EXPECT_FLOAT_EQ(box->WorldHalfSize().x, 4.5f) << "3 wide, at twice the template's 1.5";
    EXPECT_EQ(clone->Find("Lid")->GetComponent<engine::BoxCollider3D>()->Size().x, 4.0f);

    // The recipe asks for the facing while it runs, so the same definition gives a tree without a
    // holder once the item has turned.
    item.leftFacing = false;
    const auto plain = Build("Crate", &item);
    EXPECT_EQ(plain->Base.Get(), plain->NonHolderBase.Get());
}

TEST_F(FGOTreeManagerTest, RecipesThatFailYieldNoTree) {
    FGOTreeManager::Define("Missing",
                           [](FGOTreeItemInterface*) { FGOTreeManager::Base("Prefabs/Gone", false, nullptr); });
    FGOTreeManager::Define("Raises", [](FGOTreeItemInterface*) { throw std::runtime_error("no wood left"); });
    FGOTreeManager::Define("Baseless",
                           [](FGOTreeItemInterface*) { FGOTreeManager::TransformColor1("FF0000", nullptr); });

    EXPECT_EQ(Build("Missing"), nullptr);
    EXPECT_EQ(mLines.CountContaining("Could not load prefab named 'Prefabs/Gone'"), 1u);
    // A missing prefab makes Base throw, which ends the recipe at that step. Build catches the
    // exception, logs its text and returns null, so nothing is thrown at the caller.
    EXPECT_EQ(
        mLines.CountContaining("Exception while making GOTree: Can't build GOTree with missing prefab: Prefabs/Gone"),
        1u);
    EXPECT_EQ(Build("Raises"), nullptr);
    EXPECT_EQ(mLines.CountContaining("Exception while making GOTree: no wood left"), 1u);

    const auto baseless = Build("Baseless");
    // A recipe without a base still yields an instance, just with an empty Base. A caller cannot
    // take a non-null instance as proof that there is an object.
    ASSERT_NE(baseless, nullptr);
    EXPECT_EQ(baseless->Base, nullptr);
    EXPECT_EQ(mLines.CountContaining("No base prefab created!"), 1u);
    // The colour asked for found no base to go to. It has to be dropped all the same, or it would
    // wait for the next build.
    EXPECT_EQ(FGOTreeManager::PendingRequestCount(), 0u);
}

TEST_F(FGOTreeManagerTest, AFailedBuildLeavesNoSwapsOrColoursForTheNext) {
    bool fail = true;
    engine::MeshRenderer* material = nullptr;
    FGOTreeManager::Define("Crate", [&](FGOTreeItemInterface*) {
        GameObject* base = FGOTreeManager::Base("Prefabs/Crate", false, nullptr);
        material = GiveMaterial(*base);
        // Asked for in both runs, while the first colour and the swap are asked for in the failing
        // run alone. Anything left over would therefore show up in the second tree as a changed
        // _Xform1 or as a log line about the missing material.
        FGOTreeManager::TransformColor2(Color(0, 1, 0), nullptr);
        if (fail) {
            FGOTreeManager::TransformColor1(Color(1, 0, 1), nullptr);
            FGOTreeManager::ReplaceMaterial("Engine/Sprite", "Materials/Gone");
            throw std::runtime_error("halfway");
        }
    });
    EXPECT_EQ(Build("Crate"), nullptr);
    EXPECT_EQ(FGOTreeManager::PendingRequestCount(), 0u);
    // Has to be taken before frames are stepped: the objects of the failed build are still there
    // now and are destroyed in the steps that follow.
    engine::Weak<GameObject> halfBuilt(material->Owner());
    StepFrames();
    EXPECT_FALSE(halfBuilt) << "what the failed recipe made goes";
    fail = false;
    // The recipe assigns material again, so from here on it points to the renderer of the new tree
    // and no longer to the one destroyed above.
    const auto tree = Build("Crate");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(ColorOf(material, "_Xform2"), Color(0, 1, 0));
    EXPECT_EQ(ColorOf(material, "_Xform1"), Color::Black()) << "the failed build's colour";
    EXPECT_EQ(mLines.CountContaining("Materials/Gone"), 0u) << "the failed build's swap";
}

TEST_F(FGOTreeManagerTest, ColoursComeFromTheItemOrHexAndGoToTheirRoots) {
    TestItem item;
    engine::MeshRenderer* clone = nullptr;
    engine::MeshRenderer* lid = nullptr;
    FGOTreeManager::Define("Crate", [&](FGOTreeItemInterface*) {
        // Asked for before the base, a request goes to the base's clone.
        FGOTreeManager::TransformColor3("PlayerColorB", nullptr);
        GameObject* base = FGOTreeManager::Base("Prefabs/Crate", true, nullptr);
        GameObject* lidObject = base->FindDeep("Lid");
        // The lid's parent is the clone, whether Base gave back the clone or the holder of a
        // mirrored tree.
        clone = GiveMaterial(*lidObject->Parent());
        lid = GiveMaterial(*lidObject);
        // A null root stands for the base, and the colour reaches the objects below it too: the
        // clone and the lid both turn red.
        FGOTreeManager::TransformColor1("PlayerColor", nullptr);
        // With the lid as its root the colour stays there, so the clone's _Xform2 remains black.
        // The text is read as hex pairs: 00, FF, 00 gives (0, 1, 0).
        FGOTreeManager::TransformColor2("00FF00", lidObject);
    });
    // The returned instance is let go of within this statement; the checks below rely on the
    // objects it referred to living on without it.
    ASSERT_NE(Build("Crate", &item), nullptr);
    EXPECT_EQ(ColorOf(clone, "_Xform1"), Color(1, 0, 0));
    EXPECT_EQ(ColorOf(lid, "_Xform1"), Color(1, 0, 0));
    EXPECT_EQ(ColorOf(clone, "_Xform3"), Color(0, 0, 1));
    EXPECT_EQ(ColorOf(lid, "_Xform2"), Color(0, 1, 0));
    EXPECT_EQ(ColorOf(clone, "_Xform2"), Color::Black());

    ASSERT_NE(Build("Crate"), nullptr);
    // The recipe ran again and assigned clone anew, so this reads the second tree. With no item to
    // ask for PlayerColor, the colour is white and not the untouched black.
    EXPECT_EQ(ColorOf(clone, "_Xform1"), Color::White()) << "no item";
}

TEST_F(FGOTreeManagerTest, AttachmentsHangAtTheirPointsAndBuildsDoNotNest) {
    WriteAsset("Prefabs/Lamp.json", R"({"name": "Lamp", "position": [0, 7, 0]})");
    GameObject* lamp = nullptr;
    GameObject* stray = nullptr;
    std::unique_ptr<FGOTreeInstance> inner;
    FGOTreeManager::Define("Crate", [&](FGOTreeItemInterface*) {
        FGOTreeManager::Base("Prefabs/Crate", true, nullptr);
        lamp = FGOTreeManager::Attachment("Lid", "Prefabs/Lamp");
        // The crate has no child named Handle, so there is nowhere to hang the lamp and the step
        // gives null without ending the recipe.
        stray = FGOTreeManager::Attachment("Handle", "Prefabs/Lamp");
        // Called while the outer build is still running. Were it let through, the recipe would
        // start itself again without end; it gets null instead, and the outer build goes on to its
        // tree.
        inner = Build("Crate");
    });
    const auto tree = Build("Crate");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->Parent(), tree->NonHolderBase->Find("Lid"));
    EXPECT_EQ(lamp->LocalPosition(), Vector3(0.0f)) << "not at the template's own place";
    EXPECT_EQ(stray, nullptr);
    EXPECT_EQ(inner, nullptr);
    EXPECT_EQ(mLines.CountContaining("A GOTree build cannot start another one"), 1u);
}

TEST_F(FGOTreeManagerTest, SkinnedAttachmentsBindToTheCloneAndRecordTheirSlots) {
    // Below their roots the two models have the same bones, Spine under Hips, so the helmet's skin
    // finds a counterpart on the hero for each bone it uses.
    WriteAsset("Prefabs/Hero.json", R"({"name": "Hero", "children": [
        {"name": "Hips", "children": [{"name": "Spine"}]},
        {"name": "Body", "components": [{"type": "SkinnedMeshRenderer",
            "fields": {"rootBone": "Hero/Hips", "bones": ["Hero/Hips", "Hero/Hips/Spine"]}}]}]})");
    WriteAsset("Prefabs/Helmet.json", R"({"name": "Helmet", "children": [
        {"name": "Hips", "children": [{"name": "Spine"}]},
        {"name": "Shell", "components": [{"type": "SkinnedMeshRenderer",
            "fields": {"rootBone": "Helmet/Hips", "bones": ["Helmet/Hips", "Helmet/Hips/Spine"]}}]}]})");
    GameObject* helmet = nullptr;
    GameObject* missing = nullptr;
    FGOTreeManager::Define("Hero", [&](FGOTreeItemInterface*) {
        // Mirrored on purpose, so that Base and NonHolderBase are two objects. In a plain tree
        // they are one, and the checks below could not tell which of them carries which names.
        FGOTreeManager::Base("Prefabs/Hero", true, nullptr);
        helmet = FGOTreeManager::SkinnedAttachment("Prefabs/Helmet", nullptr, {"Head", "Hat"});
        // An attachment that cannot be loaded is logged and gives null, but unlike a missing base
        // it does not end the recipe.
        missing = FGOTreeManager::SkinnedAttachment("Prefabs/Gone", nullptr, {"Head"});
        FGOTreeManager::SlotBoneNames("Head", {"Spine"});
    });
    const auto tree = Build("Hero");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(mLines.CountContaining("Can't find attachment: Prefabs/Gone"), 1u);
    const auto* tracker = helmet->GetComponent<FSkeletonRemapTracker>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(tracker->HasTag("Head"));
    EXPECT_TRUE(tracker->HasTag("Hat"));
    // Mesh names go on the clone, bone names on the base, which is the holder of a mirrored tree.
    const auto* meshes = tree->NonHolderBase->GetComponent<FSlotBoneNames>();
    ASSERT_NE(meshes, nullptr);
    EXPECT_EQ(meshes->GetSlotMeshName("Head"), "Body") << "the base's first skinned mesh";
    // Both slots are tags on the helmet's tracker, yet Hat has no mesh name of its own.
    EXPECT_FALSE(meshes->GetSlotMeshName("Hat"));
    const auto* bones = tree->Base->GetComponent<FSlotBoneNames>();
    ASSERT_NE(bones, nullptr);
    ASSERT_NE(bones->GetBoneNamesForSlot("Head"), nullptr);
    EXPECT_EQ(*bones->GetBoneNamesForSlot("Head"), std::vector<std::string>{"Spine"});
}

TEST_F(FGOTreeManagerTest, PlayingParticlesStartAgainAtTheEndOfTheFrameAndTrailsScale) {
    engine::ParticleEmitter* playing = nullptr;
    engine::ParticleEmitter* stopped = nullptr;
    GameObject* trail = nullptr;
    FGOTreeManager::Define("Crate", [&](FGOTreeItemInterface*) {
        GameObject* base = FGOTreeManager::Base("Prefabs/Crate", false, nullptr);
        trail = base->FindDeep("Lid");
        trail->AddComponent<engine::TrailRenderer>();
        playing = base->AddComponent<engine::ParticleEmitter>();
        playing->Emit(3);
        stopped = base->FindDeep("Lid")->AddComponent<engine::ParticleEmitter>();
        // Stopped first and then given particles, so this emitter holds two while not playing. A
        // restart that went by the particles instead of by IsPlaying() would wrongly clear them.
        stopped->Stop();
        stopped->Emit(2);
    });
    ASSERT_NE(Build("Crate"), nullptr);
    // The scaler is added to the object that has the trail and not to its parent.
    EXPECT_NE(trail->GetComponent<FTrailScaler>(), nullptr);
    EXPECT_EQ(trail->Parent()->GetComponent<FTrailScaler>(), nullptr);
    // Still three right after the build, because the restart is put off to the end of the frame;
    // the step below then empties the emitter and leaves it playing.
    EXPECT_EQ(playing->Particles().size(), 3u);
    StepFrames();
    EXPECT_EQ(playing->Particles().size(), 0u);
    EXPECT_TRUE(playing->IsPlaying());
    EXPECT_EQ(stopped->Particles().size(), 2u);
    EXPECT_FALSE(stopped->IsPlaying());
}

/// Recipes whose models carry one clip for every entry of a definition.
class FGOTreeAnimationTest : public FGOTreeManagerTest {
protected:
    void SetUp() override {
        FGOTreeManagerTest::SetUp();
        // Each definition serves a case: Hero has both Idle and Walk, Walker has no Idle to fall
        // back to, and Summoned has the Summon that keeps a model from being played again.
        FAnimDefManager::LoadXml(core::FCoreUtil::LoadXmlString(R"(<Root>
            <Def Name="Hero"><S Type="Idle"><Anim SpriteSheet="idle"/></S><S Type="Walk"><Anim SpriteSheet="walk"/></S></Def>
            <Def Name="Walker"><S Type="Walk"><Anim SpriteSheet="walk"/></S></Def>
            <Def Name="Summoned"><S Type="Idle"><Anim SpriteSheet="idle"/></S><S Type="Summon"><Anim SpriteSheet="rise"/></S></Def>
        </Root>)"));
        for (const char* def : {"Hero", "Walker", "Summoned"}) {
            // The name is captured by value because the recipe runs long after this loop has
            // ended. Capturing this is sound as long as TearDown clears the recipes before the
            // fixture goes.
            FGOTreeManager::Define(def, [this, def](FGOTreeItemInterface*) {
                GameObject* base = FGOTreeManager::Base("Prefabs/Crate", false, nullptr);
                mAnimation = base->AddComponent<engine::Animation>();
                // Switched off so that a clip found playing was started by the build and not by
                // the component itself.
                mAnimation->PlayAutomatically = false;
                // The clips are given the names of the entries, since it is by an entry's name
                // that the tests ask which clip is playing.
                for (const auto& [type, set] : FAnimDefManager::GetAnimDef(def)->AnimSets())
                    for (const auto& entry : set->AnimEntries()) mAnimation->AddClip(Clip(entry->Name).Get());
                FGOTreeManager::AnimDef(def);
            });
        }
    }

    static engine::Ref<engine::AnimationClip> Clip(std::string name) {
        constexpr float cLength = 10.0f;
        auto clip = engine::AnimationClip::Create(std::move(name), cLength);
        // The height climbs from 0 to 10 in 10 seconds, so a posed model's y equals the time in
        // the clip.
        clip->AddCurve("", "m_LocalPosition.y", engine::AnimationCurve::Linear(0.0f, 0.0f, cLength, cLength));
        return clip;
    }
    // Takes the first entry without looking, so it may be called only for a type that the
    // definition has.
    static std::string EntryName(std::string_view def, std::string_view type) {
        return FAnimDefManager::GetAnimDef(def)
            ->GetAnimSet(FAnimDefManager::GetAnimTypeID(type))
            ->AnimEntries()[0]
            ->Name;
    }
    std::unique_ptr<FGOTreeInstance> BuildPlaying(std::string_view def, std::string_view type, float start = 0.0f) {
        return FGOTreeManager::Build(def, nullptr, mRandom, Vector3(0.0f), FAnimDefManager::GetAnimTypeID(type), start);
    }

    // Set anew by each build, so it points to the latest model. A test with two models has to keep
    // the first pointer before it builds the second.
    engine::Animation* mAnimation = nullptr;
};

TEST_F(FGOTreeAnimationTest, ATypeWithoutEntriesFallsBackToIdle) {
    const auto tree = BuildPlaying("Hero", "Walk", 0.5f);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->AnimDef, FAnimDefManager::GetAnimDef("Hero"));
    EXPECT_TRUE(mAnimation->IsPlaying(EntryName("Hero", "Walk")));
    // The start is a share of the clip's length: 0.5 of 10 seconds is second 5, where the curve
    // stands at 5.
    EXPECT_FLOAT_EQ(tree->Base->LocalPosition().y, 5.0f) << "the first pose shows at once, from the start time";

    // No definition has an Attack. Hero can fall back to its Idle, while Walker below has none and
    // so plays nothing.
    BuildPlaying("Hero", "Attack");
    EXPECT_TRUE(mAnimation->IsPlaying(EntryName("Hero", "Idle")));

    BuildPlaying("Walker", "Attack");
    EXPECT_FALSE(mAnimation->IsPlaying()) << "no idle either";
}

TEST_F(FGOTreeAnimationTest, OnlyModelsWithoutASummonPlayAgainWhenTheFrameEnds) {
    BuildPlaying("Hero", "Idle");
    engine::Animation* hero = mAnimation;
    BuildPlaying("Summoned", "Idle");
    engine::Animation* summoned = mAnimation;
    // Both are stopped by hand after their builds, so a clip that plays once the frame has ended
    // must have been started again by the delayed step.
    hero->Stop();
    summoned->Stop();
    StepFrames();
    EXPECT_TRUE(hero->IsPlaying(EntryName("Hero", "Idle")));
    EXPECT_FALSE(summoned->IsPlaying());
}

}  // namespace
}  // namespace game
