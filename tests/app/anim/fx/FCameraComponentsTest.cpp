/*
 * Tests the camera components against a small engine that is stepped frame by frame: shakes,
 * scripted moves, the gliding camera, and settings read from JSON and XML. Tests that need a world
 * call MakeWorld, which publishes a CameraWorld through the static game::FApp::World; the rest
 * build a bare camera object. Time passes only through StepFrames, one sixtieth of a second a
 * frame, so frame counts stand for durations. TearDown withdraws the world before the engine is
 * taken down.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <pugixml.hpp>

#include <memory>

#include "anim/fx/FCamera.h"
#include "anim/fx/FCameraLerp.h"
#include "anim/fx/FCameraParams.h"
#include "anim/fx/FCameraShake.h"
#include "anim/fx/FEffectMarkers.h"
#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectTemplate.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// A world seen through one camera, for shakes placed in it.
class CameraWorld final : public game::FAppWorld {
public:
    // Set by MakeWorld and null before that; the world does not own it.
    engine::Camera* View = nullptr;
    void ReleaseStuff() override {}
    void WillResignActive() override {}
    // Drops the action, so nothing handed to this world for later ever runs.
    void DelayExecute(float, std::function<void()>) override {}
    engine::Camera* Camera() const override { return View; }
};

class FCameraComponentsTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        // The static pointer would otherwise outlive the world component it refers to, so it is
        // cleared before the object is released.
        game::FApp::World = nullptr;
        mWorldObject = nullptr;
        EngineFixture::TearDown();
    }

    /// A world camera at the origin looking along +z, with a view 10 units high and wide.
    engine::Camera* MakeWorld() {
        mWorldObject = GameObject::Create("World");
        auto* view = GameObject::Create("View", mWorldObject.Get())->AddComponent<engine::Camera>();
        // With an orthographic view depth does not change where a point is seen: world x or y
        // divided by 5 is its place on screen, with the edges at -1 and 1.
        view->SetProjectionMatrix(glm::ortho(-5.0f, 5.0f, -5.0f, 5.0f, 0.1f, 100.0f));
        auto* world = mWorldObject->AddComponent<CameraWorld>();
        world->View = view;
        game::FApp::World = world;
        return view;
    }

    engine::Ref<GameObject> mWorldObject;
};

// The fade falls in a straight line from 1 at half-way (0.5) to 0 at 1.25. A point on the edge, y
// = 5, gives (1.25 - 1) / 0.75 = 1/3. Pan depends on x alone: x = 2.5 gives 0.5 * 0.75 = 0.375.
TEST_F(FCameraComponentsTest, ShakesAreFeltByWhereTheyAreSeen) {
    MakeWorld();
    struct Case {
        Vector3 position;
        float fade;
    };
    // The view spans -5..5: the centre and half-way are felt fully, beyond a quarter past the edge not at all.
    for (const Case& c : {Case{{0, 0, 5}, 1.0f}, Case{{2.5f, 0, 5}, 1.0f}, Case{{0, 5, 5}, 1.0f / 3.0f},
                          Case{{6.25f, 0, 5}, 0.0f}, Case{{0, -9, 5}, 0.0f}}) {
        SCOPED_TRACE(c.position.x + c.position.y);
        // Starts outside the valid range, so a fade that was never written cannot pass for the
        // expected 0.
        float fade = -1.0f;
        float pan = 0.0f;
        game::FCameraShake::ComputeScreenSpaceFadePan(c.position, fade, pan);
        EXPECT_NEAR(fade, c.fade, 1e-4f);
        EXPECT_NEAR(pan, c.position.x / 5.0f * 0.75f, 1e-4f);
    }
    auto shaken = GameObject::Create("Shaken");
    shaken->AddComponent<engine::Camera>();
    auto* shake = shaken->AddComponent<game::FCameraShake>();
    // x = 7 is seen at 1.4, past the 1.25 limit, so the fade is 0 and no entry is stored. The
    // shake at the centre below is stored.
    shake->StartShake(Vector3(7, 0, 5), 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(shake->EntryCount(), 0u);
    shake->StartShake(Vector3(0, 0, 5), 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(shake->EntryCount(), 1u);
}

TEST_F(FCameraComponentsTest, ShakesAddUpWhileTheCameraDrawsAndRunOut) {
    auto object = GameObject::Create("Camera");
    object->SetPosition(Vector3(1, 2, 3));
    auto* camera = object->AddComponent<engine::Camera>();
    auto* shake = object->AddComponent<game::FCameraShake>();
    // Two shakes with the same seed push alike; their sum is twice one alone.
    shake->AddEntry(std::make_unique<game::FCameraShakeEntryPerlin>(0.5f, 3.0f, 1.0f, 0.3f));
    // This copy belongs to no component. It is advanced by hand with the same frame time as the
    // attached pair, so its offset is what one of them contributes.
    game::FCameraShakeEntryPerlin alone(0.5f, 3.0f, 1.0f, 0.3f);
    shake->AddEntry(std::make_unique<game::FCameraShakeEntryPerlin>(0.5f, 3.0f, 1.0f, 0.3f));
    StepFrames(1);
    Vector3 single(0.0f);
    ASSERT_TRUE(alone.Update(*camera, engine::Time::DeltaTime(), single));
    EXPECT_NEAR(glm::distance(shake->Offset(), single * 2.0f), 0.0f, 1e-5f);
    ASSERT_GT(glm::length(single), 0.0f);
    EXPECT_LT(single.z, 1e-6f) << "a shake moves only along the camera's right and up";

    Vector3 seen(0.0f);
    // Records where the object stands while the camera renders. The offset is present only then:
    // after Render the position must equal the resting one exactly, or shakes would add up to a
    // drift.
    camera->PreRender().Add(object.Get(), "look", [&seen, &object](engine::Camera*) { seen = object->Position(); });
    camera->Render();
    EXPECT_NEAR(glm::distance(seen, Vector3(1, 2, 3) + shake->Offset()), 0.0f, 1e-5f);
    EXPECT_EQ(object->Position(), Vector3(1, 2, 3));

    // With the frame already stepped this makes 41 frames, about 0.68 seconds, by which time both
    // entries have been removed and the offset is back to exactly zero.
    for (int i = 0; i < 40; ++i) StepFrames(1);
    EXPECT_EQ(shake->EntryCount(), 0u);
    EXPECT_EQ(shake->Offset(), Vector3(0.0f));
}

TEST_F(FCameraComponentsTest, AScriptedMoveIsHalfWayAtHalfTimeAndEndsOnTheTarget) {
    auto object = GameObject::Create("Camera");
    auto* lerp = object->AddComponent<game::FCameraLerp>();
    lerp->StartLerp(Vector3(10, 0, 0), engine::RotationZ(90.0f), 1.0f, engine::Ease::Linear);
    // 30 frames are half of the one-second move, so a linear ease puts x at 10 * 0.5 = 5.
    for (int i = 0; i < 30; ++i) StepFrames(1);
    EXPECT_NEAR(object->Position().x, 5.0f, 1e-3f);
    EXPECT_TRUE(lerp->IsInterpolating());
    // One frame more than the remaining half second, so rounding in the summed frame times cannot
    // leave the move just short of its end.
    for (int i = 0; i < 31; ++i) StepFrames(1);
    EXPECT_FALSE(lerp->IsInterpolating());
    EXPECT_EQ(object->Position(), Vector3(10, 0, 0));
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(object->Rotation(), engine::RotationZ(90.0f)), 1.0f, 1e-5f);

    // Looking at a point: the camera ends facing it.
    lerp->StartLerp(Vector3(0, 0, 0), Vector3(0, 0, 10), 0.5f, engine::Ease::QuadOut);
    // 40 frames are about 0.67 seconds, longer than the half-second move.
    for (int i = 0; i < 40; ++i) StepFrames(1);
    const Vector3 forward = object->Rotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.z, 1.0f, 1e-3f);
}

TEST_F(FCameraComponentsTest, AGlideStopsWithinAUnitOfItsGoal) {
    auto object = GameObject::Create("Camera");
    auto* camera = object->AddComponent<game::FCamera>();
    camera->TransitionTo(Vector3(20, 0, 0));
    float lastX = 0.0f;
    int frames = 0;
    // The cap of 600 frames, ten seconds, keeps a glide that never ends from hanging the test.
    // Each frame may only bring the camera nearer, never back.
    while (camera->IsTransitioning() && frames < 600) {
        StepFrames(1);
        EXPECT_GE(object->Position().x, lastX);
        lastX = object->Position().x;
        ++frames;
    }
    EXPECT_FALSE(camera->IsTransitioning());
    EXPECT_GT(lastX, 19.0f);
    EXPECT_LT(lastX, 20.0f) << "the glide ends where it is, without a snap";
    // Further frames must not move the camera once the transition is over, hence the exact
    // comparison.
    StepFrames(5);
    EXPECT_EQ(object->Position().x, lastX);
}

TEST_F(FCameraComponentsTest, SettingsComeFromTemplatesAndShakeSettingsFromXml) {
    // The template names its components by type, so the factories are registered before it is
    // loaded and instantiated.
    game::FEffectFactories::RegisterFactories();
    testing_support::TempFolder folder("camera");
    auto prefab = engine::ObjectTemplate::LoadFile(folder.Write("Camera.json", R"({"name": "Camera", "components": [
        {"type": "FCamera", "fields": {"Damping": 0.3, "OrthoSizeVertical": 7}},
        {"type": "FCameraParams", "fields": {"DefaultHeight": 12, "MinZoomLookAtMax": [8, 4]}},
        {"type": "FCameraLerp"}, {"type": "FCameraShake"}]})"));
    ASSERT_TRUE(prefab);
    auto camera = prefab->Instantiate();
    EXPECT_FLOAT_EQ(camera->GetComponent<game::FCamera>()->Damping, 0.3f);
    EXPECT_FLOAT_EQ(camera->GetComponent<game::FCamera>()->OrthoSizeVertical, 7.0f);
    // Not named in the template, so the component's own default stays; the same holds for
    // StartPosition below.
    EXPECT_FLOAT_EQ(camera->GetComponent<game::FCamera>()->OrthoSizeHorizontal, 4.0f);
    auto* params = camera->GetComponent<game::FCameraParams>();
    EXPECT_FLOAT_EQ(params->DefaultHeight, 12.0f);
    EXPECT_EQ(params->MinZoomLookAtMax, engine::Vector2(8, 4));
    EXPECT_EQ(params->StartPosition, Vector3(4.5f, 15.1f, -13.2f));
    EXPECT_TRUE(camera->GetComponent<game::FCameraLerp>());
    EXPECT_TRUE(camera->GetComponent<game::FCameraShake>());

    // pugixml nodes are only handles into their document, so the element is given shared ownership
    // of the document along with the node.
    auto document = std::make_shared<pugi::xml_document>();
    document->load_string(R"(<Impacts><Plain/><Set Duration="0.4" Frequency="x" Magnitude="2"/></Impacts>)");
    const core::FXmlElement root(document, document->document_element());
    game::FCameraShakeParams plain;
    // An element without attributes still loads successfully and leaves the defaults: no duration,
    // a frequency of 1 and no magnitude.
    EXPECT_TRUE(plain.LoadXml(root.Wrap(root.Node().child("Plain"))));
    EXPECT_EQ(plain.mDuration, 0.0f);
    EXPECT_EQ(plain.mFrequency, 1.0f);
    EXPECT_EQ(plain.mMagnitude, 0.0f);
    game::FCameraShakeParams set;
    set.LoadXml(root.Wrap(root.Node().child("Set")));
    EXPECT_FLOAT_EQ(set.mDuration, 0.4f);
    // "x" is not a number, so the frequency keeps its default of 1 instead of becoming 0, while
    // the attributes on either side are still read.
    EXPECT_EQ(set.mFrequency, 1.0f);
    EXPECT_FLOAT_EQ(set.mMagnitude, 2.0f);
}

}  // namespace
