/*
 * Drives small scene behaviours frame by frame and checks where each leaves its object, material
 * or timer. Most tests follow one path: build an object, add the component, set its public fields,
 * step frames, then read the result. The fields are set before the first step, so the component
 * starts with them. Amounts are chosen to fit frames of a sixtieth of a second, which lets a test
 * work out the exact offset, angle or state to expect. The billboard test also needs a world,
 * which FCameraOnlyWorld supplies through the static FApp::World.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "anim/fx/ChapterTitleAlphaSetter.h"
#include "anim/fx/FAnimateUVOffset.h"
#include "anim/fx/FFXTimer.h"
#include "anim/fx/FGameObjectExtensions.h"
#include "anim/fx/FParabolicMotion.h"
#include "anim/fx/FSmallBehaviours.h"
#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenEngine.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Rates below are divided by this so that one step moves by a round amount: a rate of 9.9 / cFrame
// adds 9.9 per frame.
constexpr float cFrame = 1.0f / 60.0f;

/// A world that is only its camera.
class FCameraOnlyWorld final : public game::FAppWorld {
public:
    void ReleaseStuff() override {}
    void WillResignActive() override {}
    void DelayExecute(float, std::function<void()>) override {}
    // The camera is looked up on the world's own object, so the two components have to sit
    // together.
    engine::Camera* Camera() const override { return Go().GetComponent<engine::Camera>(); }

private:
    // The constructor is private, so the engine's creation code needs friendship to make this
    // component.
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FCameraOnlyWorld() = default;
};

class FSmallBehavioursTest : public testing_support::EngineFixture {
protected:
    static engine::Ref<GameObject> Object(Vector3 place = Vector3(0.0f)) {
        auto object = GameObject::Create("Thing");
        object->SetPosition(place);
        return object;
    }
};

TEST_F(FSmallBehavioursTest, AnArcRisesToItsHighestPointAndLandsOnItsEnd) {
    struct Case {
        const char* what;
        Vector3 start, end;
        float maxHeight;
        float expectedPeak;
    };
    // The arc peaks at the larger of MaxHeight and the two end heights. In the second case
    // MaxHeight is 1 but the end is at 3, so the peak is 3.
    const Case cases[] = {
        {"a peak above both ends", {0, 0, 0}, {3, 1, 0}, 4.0f, 4.0f},
        {"an end above the peak rises to the end", {0, 0, 0}, {2, 3, 1}, 1.0f, 3.0f},
        {"a start at the peak only falls", {0, 2, 0}, {2, 0, 0}, 2.0f, 2.0f},
    };
    for (const auto& c : cases) {
        auto thing = Object(c.start);
        auto* arc = thing->AddComponent<game::FParabolicMotion>();
        arc->FinalPosition = c.end;
        arc->MaxHeight = c.maxHeight;
        arc->FlightTime = 1.0f;
        float peak = c.start.y;
        // The flight takes 60 frames; the ten extra ones let it land and remove itself.
        for (int frame = 0; frame < 70; ++frame) {
            StepFrames(1);
            peak = std::max(peak, thing->Position().y);
        }
        // The height is sampled once per frame and can miss the exact top, hence the tolerance.
        // The landing point below is compared exactly, because the motion must finish on
        // FinalPosition itself.
        EXPECT_NEAR(peak, c.expectedPeak, 0.01f) << c.what;
        EXPECT_EQ(thing->Position(), c.end) << c.what;
        EXPECT_FALSE(thing->GetComponent<game::FParabolicMotion>()) << c.what << ": the motion goes when done";
    }

    // A separate fall, read after a single frame because the component is gone once its flight
    // ends.
    auto top = Object({0, 2, 0});
    auto* fall = top->AddComponent<game::FParabolicMotion>();
    fall->FinalPosition = {1, 0, 0};
    fall->MaxHeight = 2.0f;
    fall->FlightTime = 0.5f;
    StepFrames(1);
    // Falling height h from rest in time t needs g = 2h / t squared: 2 * 2 / 0.25 = 16. Starting
    // at the peak leaves no upward speed.
    EXPECT_FLOAT_EQ(fall->Gravity(), 2.0f * 2.0f / 0.25f);
    EXPECT_FLOAT_EQ(fall->InitialVelocity().y, 0.0f);
}

TEST_F(FSmallBehavioursTest, AnArcWithoutTimeLandsAtOnceAndCanStayForLater) {
    auto thing = Object({5, 5, 5});
    auto* arc = thing->AddComponent<game::FParabolicMotion>();
    arc->FinalPosition = {1, 2, 3};
    arc->DestroyWhenDone = false;
    // With the automatic start off, the call to Init below is what begins the motion.
    arc->InitOnStart = false;
    arc->CollectableDelay = 0.5f;
    arc->Init();
    EXPECT_EQ(thing->Position(), Vector3(1, 2, 3));
    // Init has already moved the object, but the motion counts as active until the next frame ends
    // it.
    EXPECT_TRUE(arc->IsActive());
    EXPECT_FALSE(arc->IsCollectable());
    StepFrames(1);
    EXPECT_FALSE(arc->IsActive());
    EXPECT_TRUE(thing->GetComponent<game::FParabolicMotion>());
    // No frame runs between this and the check, so IsCollectable must read the delay at the moment
    // it is asked.
    arc->CollectableDelay = 0.0f;
    EXPECT_TRUE(arc->IsCollectable());
}

TEST_F(FSmallBehavioursTest, ScrollingTexturesWrapAndFollowTheAnimationSpeed) {
    auto water = Object();
    auto* renderer = water->AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(engine::Material::Create("Engine/Sprite").Get());
    auto* scroll = water->AddComponent<game::FAnimateUVOffset>();
    scroll->UVAnimationRate = {0.0f, 9.9f / cFrame};
    StepFrames(1);
    // The offset goes from 9.9 to 10.1, and wrapping at 10 leaves 0.1.
    scroll->UVAnimationRate = {0.0f, 0.2f / cFrame};
    StepFrames(1);
    EXPECT_NEAR(scroll->UVOffset().y, 0.1f, 1e-4f) << "9.9 and 0.2 wrap to 0.1";
    engine::Material* own = renderer->GetMaterial();
    for (const char* texture : {"_MainTex", "_BumpMap"})
        EXPECT_NEAR(game::FAnimateUVOffset::TextureOffset(*own, texture).y, 0.1f, 1e-4f) << texture;
    // The first two numbers are the tiling, which stays at 1, and the last two are the offset.
    EXPECT_EQ(own->GetVector("_MainTex_ST"), engine::Vector4(1, 1, 0, scroll->UVOffset().y));

    // A step of -6 at double speed gives -12. Wrapping keeps the sign, so the result is -2 and not
    // 8.
    scroll->UVAnimationRate = {-6.0f / cFrame, 0.0f};
    game::FGameObjectExtensions::SetAnimSpeed(water.Get(), 2.0f);
    EXPECT_FLOAT_EQ(scroll->AnimSpeed, 2.0f);
    StepFrames(1);
    EXPECT_NEAR(scroll->UVOffset().x, -2.0f, 1e-4f) << "-12 wraps to -2";

    // A switched-off renderer keeps its material as it was.
    renderer->SetEnabled(false);
    // Another step would have taken the offset from -2 to -14, which wraps to -4, so a material
    // still at -2 was not written.
    StepFrames(1);
    EXPECT_NEAR(game::FAnimateUVOffset::TextureOffset(*own, "_MainTex").x, -2.0f, 1e-4f);
}

TEST_F(FSmallBehavioursTest, EffectTimersSwitchBetweenTheirStates) {
    auto wire = Object();
    auto* timer = wire->AddComponent<game::FFXTimer>();
    timer->StartState = game::FFXTimer::StartStates::Inactive;
    // Equal minimum and maximum leave the random pick a single value: 30 frames off, then 15
    // frames on.
    timer->MinSecondsBetweenActivations = timer->MaxSecondsBetweenActivations = 0.5f;
    timer->MinSecondsActive = timer->MaxSecondsActive = 0.25f;
    StepFrames(1);
    EXPECT_FALSE(timer->IsActive());
    StepFrames(30);
    EXPECT_TRUE(timer->IsActive());
    StepFrames(15);
    EXPECT_FALSE(timer->IsActive());

    int active = 0;
    constexpr int cTimers = 200;
    std::vector<engine::Ref<GameObject>> sparks;
    for (int i = 0; i < cTimers; ++i) {
        sparks.push_back(Object());
        sparks.back()->AddComponent<game::FFXTimer>()->StartState = game::FFXTimer::StartStates::Random;
    }
    StepFrames(1);
    for (const auto& spark : sparks) active += spark->GetComponent<game::FFXTimer>()->IsActive() ? 1 : 0;
    // An even choice would give about 100 of 200. The limits of 50 and 150 are wide enough that
    // chance should practically never break them, yet they catch a start that always picks the
    // same state.
    EXPECT_GT(active, cTimers / 4);
    EXPECT_LT(active, cTimers * 3 / 4);
}

TEST_F(FSmallBehavioursTest, SpritesSnapToSixteenthsWithHalvesToEven) {
    // The child sits at its parent's place, so these are the sprite's world coordinates before
    // snapping: 0.5 and 1.5 sixteenths, with a depth of 2 that ends up as 0.
    auto parent = Object({1.0f / 32.0f, 3.0f / 32.0f, 2.0f});
    auto sprite = GameObject::Create("Sprite", parent.Get());
    sprite->AddComponent<game::LockSpriteToFauxPixels>();
    StepFrames(1);
    // 0.5 sixteenths rounds to 0, 1.5 to 2.
    EXPECT_FLOAT_EQ(sprite->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(sprite->Position().y, 2.0f / 16.0f);
    EXPECT_FLOAT_EQ(sprite->Position().z, 0.0f);
}

TEST_F(FSmallBehavioursTest, SpinnersAndBobbersMoveAsSet) {
    auto windmill = Object();
    windmill->AddComponent<game::Rotator>()->rotateSpeed = 90.0f;
    auto top = Object();
    top->AddComponent<game::FRotateForever>()->RotationSpeed = {0, 0, 30};
    auto buoy = Object({0, 1, 0});
    buoy->AddComponent<game::HackMotion>()->Distance = 2.0f;
    // Both height limits begin at the buoy's starting height, so a move up or down in any frame
    // would show in one of them.
    float lowest = 1.0f, highest = 1.0f, farthest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        const Vector3 at = buoy->Position();
        farthest = std::max(farthest, std::abs(at.z));
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
    }
    // Sixty frames are one second, so the windmill has turned 90 degrees and its forward axis
    // points along x. The top has turned 30 degrees, and the sine of 30 degrees is 0.5.
    const Vector3 facing = windmill->Rotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f) << "a quarter turn about up";
    const Vector3 side = top->Rotation() * Vector3(1, 0, 0);
    EXPECT_NEAR(side.y, 0.5f, 1e-3f) << "thirty degrees about forward";
    // A Distance of 2 is the whole span of the bobbing, so the buoy strays at most 1 to either
    // side.
    EXPECT_LE(farthest, 1.0f + 1e-4f);
    EXPECT_GT(farthest, 0.0f) << "the buoy bobs along its forward axis";
    EXPECT_FLOAT_EQ(lowest, 1.0f);
    EXPECT_FLOAT_EQ(highest, 1.0f);
}

TEST_F(FSmallBehavioursTest, TheChapterTitleWritesItsFadesWithinRange) {
    game::ChapterTitleAlphaSetter::RegisterFactory();
    auto title = Object();
    title->AddComponent<engine::MeshRenderer>()->SetMaterial(engine::Material::Create("Engine/Sprite").Get());
    auto* setter = title->AddComponent<game::ChapterTitleAlphaSetter>();
    // This value is lost, because the component's start puts the fade back to 1.
    setter->Alpha = 0.3f;
    StepFrames(1);
    EXPECT_FLOAT_EQ(setter->Alpha, 1.0f) << "the start sets both fades";
    ASSERT_TRUE(setter->TitleMaterial());
    // The material is written when a fade changes, so the property does not exist on it until
    // then.
    EXPECT_FALSE(setter->TitleMaterial()->HasProperty("_Alpha")) << "nothing changed yet";

    // Out of range on purpose: the field itself is pulled back to 0, and the material receives the
    // corrected value.
    setter->Alpha = -0.5f;
    StepFrames(1);
    EXPECT_FLOAT_EQ(setter->Alpha, 0.0f);
    EXPECT_FLOAT_EQ(setter->TitleMaterial()->GetFloat("_Alpha"), 0.0f);

    // The tween reaches the field by its name. It lasts 30 frames, and 40 are stepped so that it
    // is surely over.
    engine::TweenEngine::To(setter, "WhiteAlpha", 0.0f, 0.5f);
    StepFrames(40);
    EXPECT_FLOAT_EQ(setter->TitleMaterial()->GetFloat("_WhiteAlpha"), 0.0f);
}

TEST_F(FSmallBehavioursTest, BillboardsTurnToTheWorldsCamera) {
    auto sign = Object();
    // A quarter turn about up makes the sign face along x, a direction that shows whether the
    // billboard touched it.
    sign->SetRotation(engine::Euler(0, 90, 0));
    auto* billboard = sign->AddComponent<game::FBillboard>();
    StepFrames(1);
    EXPECT_NEAR((sign->Rotation() * Vector3(0, 0, 1)).x, 1.0f, 1e-4f) << "no world, no turning";

    auto view = GameObject::Create("View");
    auto* camera = view->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    view->AddComponent<FCameraOnlyWorld>();
    game::FApp::World = view->GetComponent<FCameraOnlyWorld>();
    struct Case {
        const char* what;
        game::FBillboard::RotationTypes type;
        bool orthographic;
        Vector3 facing;
    };
    const Case cases[] = {
        {"about up, orthographic", game::FBillboard::RotationTypes::RotateAroundWorldY, true, {0, 0, -1}},
        {"about up, toward a perspective camera",
         game::FBillboard::RotationTypes::RotateAroundWorldY,
         false,
         {1, 0, 0}},
        {"wholly, orthographic", game::FBillboard::RotationTypes::Full, true, {0, 0, -1}},
        {"wholly, toward a perspective camera", game::FBillboard::RotationTypes::Full, false, {0.6f, 0.8f, 0}},
    };
    for (const auto& c : cases) {
        camera->SetOrthographic(c.orthographic);
        // From (3, 4, 0) the direction to the camera has length 5, so a full turn faces (0.6, 0.8,
        // 0). Turning about up ignores the height and gives (1, 0, 0).
        view->SetPosition(c.orthographic ? Vector3(0, 0, -10) : Vector3(3, 4, 0));
        sign->SetRotation(engine::Euler(0, 90, 0));
        billboard->RotationType = c.type;
        StepFrames(1);
        const Vector3 forward = sign->Rotation() * Vector3(0, 0, 1);
        EXPECT_NEAR(glm::distance(forward, c.facing), 0.0f, 1e-3f) << c.what;
        // Up stays upright while the sign faces level. Tilted until its forward y is 0.8, the sign
        // has an up axis whose y is 0.6, the other side of the 3-4-5 triangle.
        EXPECT_NEAR((sign->Rotation() * Vector3(0, 1, 0)).y, c.facing.y == 0.0f ? 1.0f : 0.6f, 1e-3f) << c.what;
    }
    // World is static and would otherwise still point at this test's object after the test ends.
    game::FApp::World = nullptr;
}

// The marker removes itself within one frame, while the object that carried it stays.
TEST_F(FSmallBehavioursTest, ALightBakingMarkerLeavesAtOnce) {
    auto lamp = Object();
    lamp->AddComponent<game::FDisableInLightmap>();
    StepFrames(1);
    EXPECT_FALSE(lamp->GetComponent<game::FDisableInLightmap>());
}

}  // namespace
