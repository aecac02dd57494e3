/*
 * Checks how visuals and object wrappers work with the game object they hold: where they stand,
 * how they turn, what sounds and animations they start, and when they let the object go. The
 * fixture adds a delayed destroy queue and one animation definition, "Hero", to the sound fixture,
 * and clears the static managers afterwards. Many tests first call without an object, definition
 * or template, then with one, and compare. Destruction is spread over frames, so the tests step
 * frames before they look for its effect.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "anim/audio/FAudioHelper.h"
#include "anim/audio/FSoundManager.h"
#include "anim/defs/FAnimDefManager.h"
#include "anim/defs/FAnimTagKinds.h"
#include "anim/fx/FFadeLifespan.h"
#include "anim/runners/FAnimRunner.h"
#include "app/FApp.h"
#include "app/audio/SoundManagerFixture.h"
#include "core/FCoreUtil.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "math/FRandom.h"
#include "ui2d/FLogLines.h"
#include "ui2d/FUtil.h"
#include "world/trees/FGOTreeManager.h"
#include "world/trees/FGameObjectWrapper.h"
#include "world/trees/FVisObject.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class FVisObjectTest : public testing_support::SoundManagerFixture {
protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        anim::FDelayedDestroyQueue::Init();
        FAnimDefManager::LoadXml(core::FCoreUtil::LoadXmlString(R"(<Root>
            <Def Name="Hero"><S Type="Walk"><Anim SpriteSheet="walk"/></S></Def></Root>)"));
    }
    // The sound manager, definitions, recipes and prefab cache go first, then a frame runs so that
    // objects waiting to be destroyed can go while the queue still exists. The base fixture comes
    // down last, as it was set up first.
    void TearDown() override {
        FApp::SoundManager.reset();
        FAnimDefManager::Clear();
        FGOTreeManager::Clear();
        ui2d::FUtil::ClearPrefabCache();
        StepFrames();
        anim::FDelayedDestroyQueue::Reset();
        SoundManagerFixture::TearDown();
    }

    /// The clips that the sound players play now, with where they play them.
    static std::vector<std::pair<std::string, Vector3>> PlayingClips() {
        std::vector<std::pair<std::string, Vector3>> playing;
        // Players are found by walking down from each scene root, and one whose source holds no
        // clip is passed over. The list therefore follows the order of the scene, not the order in
        // which the sounds began.
        for (const auto& root : GameObject::Roots())
            for (auto* helper : root->GetComponentsInChildren<FAudioHelper>())
                if (const engine::AudioClip* clip = helper->Source()->Clip())
                    playing.emplace_back(clip->Name(), helper->Go().Position());
        return playing;
    }

    /// A body with bones one below the other, named as given, at x = 1, 2, 3...
    static engine::Ref<GameObject> Body(std::initializer_list<const char*> bones) {
        auto body = GameObject::Create("Body");
        GameObject* parent = body.Get();
        for (const char* name : bones) {
            // Each bone becomes the parent of the next, so the local steps of 1 add up: the third
            // name ends at x = 3. A test can then tell from x alone which bone was chosen.
            parent = GameObject::Create(name, parent).Get();
            parent->SetLocalPosition(Vector3(1, 0, 0));
        }
        return body;
    }
};

TEST_F(FVisObjectTest, WithoutAnObjectAVisualStaysWhereItLastStood) {
    auto body = GameObject::Create("Body");
    auto visual = engine::Make<FVisObject>(body.Get());
    visual->SetPosition(Vector3(2, 3, 0));
    visual->SetGO(nullptr);
    // With the object gone, a new place is ignored, and all three getters answer with the last
    // place the object had.
    visual->SetPosition(Vector3(9, 9, 9));
    for (const Vector3 place : {visual->Position(), visual->Center(), visual->VisualHead()})
        EXPECT_EQ(place, Vector3(2, 3, 0));

    FLogLines lines;
    // Without an object the direction is the marker value Vec3Min and the rotation is the
    // identity. Both calls log a line, which makes the two counted below.
    EXPECT_EQ(visual->Forward(), ui2d::FUtil::Vec3Min);
    EXPECT_EQ(visual->Rotation(), engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(lines.CountContaining("No game object"), 2u);
    EXPECT_EQ(visual->BeginFadeLifespan(1, 1, 0), nullptr);
    EXPECT_FALSE(visual->PlayAnim(0, 1.0f, 0));
}

TEST_F(FVisObjectTest, TheCentreAndHeadAreTheirBonesInOrder) {
    // In the first row VisualCenter at 2 wins over Bone_Pelvis at 1, and the head, having no bone
    // of its own, comes out at the centre. In the second, Bone_Body at 2 wins over Bone_Master at
    // 1, and VisualHead gives 3. "Hip" is not a known name, so both answers are the body's own x
    // of 0.
    const struct {
        std::initializer_list<const char*> bones;
        float centre;
        float head;
    } cases[] = {
        {{"Bone_Pelvis", "VisualCenter"}, 2, 2}, {{"Bone_Master", "Bone_Body", "VisualHead"}, 2, 3}, {{"Hip"}, 0, 0}};
    for (const auto& test : cases) {
        auto body = Body(test.bones);
        auto visual = engine::Make<FVisObject>(body.Get());
        EXPECT_EQ(visual->Center().x, test.centre) << *test.bones.begin();
        EXPECT_EQ(visual->VisualHead().x, test.head) << *test.bones.begin();
    }
}

TEST_F(FVisObjectTest, SoundTagsPlayTheVoiceSetElseTheSoundSetWhereTheVisualStands) {
    Load(R"(<Set Name="Voice" MinTimeBetweenPlays="0"><Sound Name="A"/></Set>
            <Set Name="Thud" MinTimeBetweenPlays="0"><Sound Name="B"/></Set>)");
    // The visual finds its sounds through FApp, so the loaded manager moves there; TearDown then
    // has to reset that pointer.
    FApp::SoundManager = std::move(manager);
    auto body = GameObject::Create("Body");
    auto visual = engine::Make<FVisObject>(body.Get());
    visual->SetPosition(Vector3(4, 0, 0));

    FAnimTagSound both;
    both.Name = "Thud";
    both.VOName = "Voice";
    visual->FireTag(both, 0);
    // Only one clip plays although the tag names two sets: the voice set replaces the sound set
    // and is not added to it.
    ASSERT_EQ(PlayingClips().size(), 1u);
    EXPECT_EQ(PlayingClips()[0].first, "A");
    EXPECT_EQ(PlayingClips()[0].second, Vector3(4, 0, 0));

    FAnimTagSound plain;
    plain.Name = "Thud";
    visual->FireTag(plain, 0);
    auto playing = PlayingClips();
    ASSERT_EQ(playing.size(), 2u);
    // The names are compared only with each other, since either player may come first in the list.
    EXPECT_NE(playing[0].first, playing[1].first) << "the plain set's clip joins the voice's";

    FAnimTagSound none;
    // A tag with both names empty is no error and starts nothing, so the count stays at two.
    visual->FireTag(none, 0);
    EXPECT_EQ(PlayingClips().size(), 2u);
    EXPECT_FALSE(visual->PlaySoundSet(""));
}

TEST_F(FVisObjectTest, PlayingATypeGivesTheObjectARunnerThatAnswersToTheVisual) {
    auto body = GameObject::Create("Body");
    auto visual = engine::Make<FVisObject>(body.Get());
    visual->Init();
    // Init returns the visual to a bare state, dropping even the object given to the constructor.
    // SetGO must therefore come after Init, or there is nothing to animate.
    EXPECT_EQ(visual->GO(), nullptr);
    EXPECT_EQ(visual->AnimSpeed(), 1.0f);
    visual->SetGO(body.Get());
    EXPECT_FALSE(visual->PlayAnim("Walk", 1.0f, 0, false, 0.0f)) << "no definition";
    EXPECT_EQ(body->GetComponent<FAnimRunner>(), nullptr);
    visual->OverrideAnimDef(FAnimDefManager::GetAnimDef("Hero"));
    // A runner is added only once both the definition and the set are found, so a failed request
    // leaves the body without the component.
    EXPECT_FALSE(visual->PlayAnim("Idle", 1.0f, 0, false, 0.0f)) << "no such set";
    EXPECT_EQ(body->GetComponent<FAnimRunner>(), nullptr);
    // The result is false here too, though the type exists. The runner on the body, not the return
    // value, shows that the request got through.
    EXPECT_FALSE(visual->PlayAnim("Walk", 1.0f, 0, false, 0.0f));
    const auto* runner = body->GetComponent<FAnimRunner>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->AnimDef, FAnimDefManager::GetAnimDef("Hero"));
    EXPECT_EQ(runner->TagResponder(), visual.Get());
}

TEST_F(FVisObjectTest, ARecipeThatAsksAVisualForItsColoursFails) {
    WriteAsset("Prefabs/Crate.json", R"({"name": "Crate"})");
    // The recipe body runs inside Build with the visual as its item. The prefab step passes and
    // the colour step throws, because a visual offers no PlayerColor.
    FGOTreeManager::Define("Crate", [](FGOTreeItemInterface*) {
        FGOTreeManager::Base("Prefabs/Crate", FGOTreeManager::IsLeftFacing(), nullptr);
        FGOTreeManager::TransformColor2("PlayerColor", nullptr);
    });
    auto visual = engine::Make<FVisObject>();
    FLogLines lines;
    math::FRandom random(1);
    // Build catches what the recipe throws, logs it and returns null, so callers have to check the
    // result and need no handler.
    EXPECT_EQ(FGOTreeManager::Build("Crate", visual.Get(), random, Vector3(0.0f), 0, 0.0f), nullptr);
    EXPECT_EQ(lines.CountContaining("Exception while making GOTree: FVisObject has no PlayerColor"), 1u);
}

TEST_F(FVisObjectTest, TurningFromAboveOnlyTurnsAboutUp) {
    // Degrees count from +z towards +x: (1, 0, 0) is 90 and (1, 0, 1) is 45. A zero vector has no
    // direction and gives no turn.
    const struct {
        Vector3 forward;
        float degrees;
    } cases[] = {{{1, 0, 0}, 90}, {{-1, 0, 0}, -90}, {{0, 0, 1}, 0}, {{1, 0, 1}, 45}, {{0, 0, 0}, 0}};
    for (const auto& test : cases) {
        const engine::Quaternion turn = FGameObjectWrapper::YawTowards(test.forward);
        const engine::Quaternion expected = engine::Euler(0, test.degrees, 0);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1 instead of the components one by one.
        EXPECT_NEAR(std::abs(glm::dot(turn, expected)), 1.0f, 1e-5f) << test.degrees;
    }
    // The vertical part changes the angle's size: straight up is a quarter turn.
    EXPECT_NEAR(std::abs(glm::dot(FGameObjectWrapper::YawTowards(Vector3(0, 1, 0)), engine::Euler(0, 90, 0))), 1.0f,
                1e-5f);

    auto body = GameObject::Create("Body");
    auto visual = engine::Make<FVisObject>(body.Get());
    visual->SetForward(Vector3(1, 0, 0));
    EXPECT_NEAR(visual->Forward().x, 1.0f, 1e-5f);
    visual->SetForwardLook(Vector3(0, 0, -1));
    EXPECT_NEAR(visual->Forward().z, -1.0f, 1e-5f);
}

/// A wrapper made from a template by name.
class NamedWrapper final : public FGameObjectWrapper {
public:
    explicit NamedWrapper(std::string_view name) : FGameObjectWrapper(name) {}
};

/// A wrapper of an object handed in, or of a copy of it made from its template.
class HandedWrapper final : public FGameObjectWrapper {
public:
    HandedWrapper(GameObject* gameObj, bool clone, engine::ObjectTemplate* basePrefab, Vector3 pos)
        : FGameObjectWrapper(gameObj, clone, basePrefab, pos) {}
};

TEST_F(FVisObjectTest, AWrapperCopiesAnObjectByMakingItsTemplateAgain) {
    WriteAsset("Prefabs/Door.json", R"({"name": "Door"})");
    engine::ObjectTemplate* prefab = ui2d::FUtil::LoadPrefab("Prefabs/Door");
    auto door = prefab->Instantiate();
    // Without cloning, the wrapper takes the very object it is handed, and neither the template
    // nor the place changes it.
    auto itself = engine::Make<HandedWrapper>(door.Get(), false, prefab, Vector3(5, 0, 0));
    EXPECT_EQ(itself->GO(), door.Get());
    EXPECT_EQ(door->Position(), Vector3(0.0f)) << "the place is for copies";

    // With cloning, a new object is made from the template and put at x = 5, while the original
    // stays at the origin.
    auto copy = engine::Make<HandedWrapper>(door.Get(), true, prefab, Vector3(5, 0, 0));
    ASSERT_NE(copy->GO(), nullptr);
    EXPECT_NE(copy->GO(), door.Get());
    EXPECT_EQ(copy->Position(), Vector3(5, 0, 0));

    FLogLines lines;
    // The template is the only source for a copy, so without it the wrapper holds nothing and logs
    // the object's name.
    auto orphan = engine::Make<HandedWrapper>(door.Get(), true, nullptr, Vector3(0.0f));
    EXPECT_EQ(orphan->GO(), nullptr);
    EXPECT_EQ(lines.CountContaining("cannot clone an object without its template: Door"), 1u);
    itself->Dispose();
    copy->Dispose();
}

TEST_F(FVisObjectTest, AWrapperLetsItsObjectGoOnTheNextFrame) {
    WriteAsset("Prefabs/Door.json", R"({"name": "Door"})");
    auto wrapper = engine::Make<NamedWrapper>("Prefabs/Door");
    // A weak handle watches the door without keeping it alive, and can still be asked once the
    // door is gone.
    engine::Weak<GameObject> door(wrapper->GO());
    ASSERT_TRUE(door);
    EXPECT_EQ(wrapper->BasePrefab(), ui2d::FUtil::LoadPrefab("Prefabs/Door"));
    wrapper->Dispose();
    // Dispose does not destroy at once: the door is alive and not even marked for destruction
    // until frames have run. Code later in the same frame can still meet it.
    EXPECT_TRUE(door);
    EXPECT_FALSE(door->IsDestroyPending());
    StepFrames(2);
    EXPECT_FALSE(door);
    EXPECT_EQ(wrapper->GO(), nullptr);

    // One that goes undisposed lets its object go as well.
    auto other = engine::Make<NamedWrapper>("Prefabs/Door");
    engine::Weak<GameObject> second(other->GO());
    // Dropping the last reference takes the place of Dispose here, and the object still goes
    // within the three frames stepped.
    other = nullptr;
    StepFrames(3);
    EXPECT_FALSE(second);

    // A prefab name that leads nowhere gives a wrapper with a null object, so GO() has to be
    // checked after construction.
    EXPECT_EQ(engine::Make<NamedWrapper>("Prefabs/Nothing")->GO(), nullptr);
}

TEST_F(FVisObjectTest, AWrapperGivesItsObjectARunnerOnlyWithADefinition) {
    WriteAsset("Prefabs/Door.json", R"({"name": "Door"})");
    auto wrapper = engine::Make<NamedWrapper>("Prefabs/Door");
    GameObject* door = wrapper->GO();
    EXPECT_EQ(wrapper->PlayAnimType(0, 0, 2.0f, 0, false, nullptr), nullptr);
    EXPECT_EQ(door->GetComponent<FAnimRunner>(), nullptr);
    // Both getters answer -1 while the object has no runner, so -1 must not be used as a real type
    // or action ID.
    EXPECT_EQ(wrapper->GetCurrentAnimTypeID(), -1);
    EXPECT_EQ(wrapper->GetCurrentAnimActionID(), -1);

    auto responder = engine::Make<FVisObject>();
    wrapper->SetAnimDef(FAnimDefManager::GetAnimDef("Hero"));
    // The return value is null both with and without a definition. What differs is that the runner
    // now exists, carrying the definition and the responder, and that the speed of 2 is kept.
    EXPECT_EQ(wrapper->PlayAnimType(0, 0, 2.0f, 0, false, responder.Get()), nullptr);
    EXPECT_EQ(wrapper->AnimSpeed(), 2.0f);
    auto* runner = door->GetComponent<FAnimRunner>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->AnimDef, FAnimDefManager::GetAnimDef("Hero"));
    EXPECT_EQ(runner->TagResponder(), responder.Get());
    wrapper->SetCurrentAnimActionID(7);
    EXPECT_EQ(wrapper->GetCurrentAnimActionID(), 7);

    wrapper->BeginFadeLifespan(1, 2, 3);
    const auto* fade = door->GetComponent<FFadeLifespan>();
    ASSERT_NE(fade, nullptr);
    // The arguments 1, 2 and 3 all differ, so a swap of delay, fade time and linger on their way
    // to the component would show.
    EXPECT_EQ(fade->FadeDelay, 1.0f);
    EXPECT_EQ(fade->FadeTime, 2.0f);
    EXPECT_EQ(fade->Linger, 3.0f);
    wrapper->Dispose();
}

TEST_F(FVisObjectTest, AWrapperPlaysItsObjectsClips) {
    WriteAsset("Prefabs/Door.json", R"({"name": "Door"})");
    auto wrapper = engine::Make<NamedWrapper>("Prefabs/Door");
    auto* animation = wrapper->GO()->AddComponent<engine::Animation>();
    // Automatic play is off, so that a clip found playing below can only have been started by
    // PlayAnim.
    animation->PlayAutomatically = false;
    auto clip = engine::AnimationClip::Create("Open", 2.0f);
    // The local x runs from 0 to 2 over the clip's two seconds.
    clip->AddCurve("", "m_LocalPosition.x", engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f));
    animation->AddClip(clip.Get());
    EXPECT_FLOAT_EQ(wrapper->GetAnimLength("Open", false), 2.0f);
    EXPECT_FLOAT_EQ(wrapper->PlayAnim("Open", false), 2.0f);
    EXPECT_TRUE(animation->IsPlaying("Open"));
    // PlayAnim returns the length of the clip it started, so 0 stands for a clip the object does
    // not have.
    EXPECT_EQ(wrapper->PlayAnim("Shut", false), 0.0f);
    wrapper->Dispose();
}

}  // namespace
}  // namespace game
