/*
 * Tests how loose pieces leave the scene: a timed fade, a tracker that caps how many pieces
 * remain, and the object events that report destroying, enabling and disabling. Piece builds the
 * usual subject, and Alpha and Glow read back how far it has faded. A fade goes through its delay,
 * the fade itself and a linger, then destroys the object or hands it to a completion action. Tests
 * drive this with Tenths or StepFrames and often hold weak references, to see when something is
 * really gone.
 */
#include <gtest/gtest.h>

#include "anim/fx/FDebrisTracker.h"
#include "anim/fx/FExecuteOnOther.h"
#include "anim/fx/FFadeLifespan.h"
#include "anim/fx/FShaderReplacementManager.h"
#include "core/FAssert.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using game::FDebrisTracker;

class FDebrisAndFadeTest : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        // The replacement manager's state is static, so it is reset here to keep one test's
        // shaders out of the next.
        game::FShaderReplacementManager::Reset();
        EngineFixture::TearDown();
    }

    /// A piece drawn in opaque white with a light below it.
    static engine::Ref<GameObject> Piece(const char* name = "Piece") {
        auto piece = GameObject::Create(name);
        // Create also accepts a shader name; the cast selects the overload that takes a shader
        // pointer.
        auto material = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
        material->SetMainColor(engine::Color::White());
        piece->AddComponent<engine::MeshRenderer>()->SetMaterial(material.Get());
        // Starts at 2, so half the intensity can be compared directly with the renderer's alpha,
        // which starts at 1.
        GameObject::Create("Glow", piece.Get())->AddComponent<engine::Light>()->Intensity = 2.0f;
        return piece;
    }
    // The object must carry its own MeshRenderer with a material, as those from Piece do.
    static float Alpha(GameObject& piece) {
        return piece.GetComponent<engine::MeshRenderer>()->GetMaterial()->MainColor().a;
    }
    static float Glow(GameObject& piece) { return piece.Find("Glow")->GetComponent<engine::Light>()->Intensity; }

    /// Frames of a tenth of a second.
    void Tenths(int count) {
        // Steps separate frames instead of one long one, so a fade gets an update in each and its
        // states can be seen in turn.
        for (int i = 0; i < count; ++i) StepSeconds(0.1);
    }
};

TEST_F(FDebrisAndFadeTest, AFadeWaitsFadesShrinksAndDestroysItsObject) {
    auto piece = Piece();
    // The test's own reference is dropped below, so this weak one turns empty once the engine lets
    // the object go.
    engine::Weak<GameObject> watch(piece.Get());
    piece->SetLocalScale(engine::Vector3(2.0f));
    int prefades = 0;
    auto* fade =
        game::FFadeLifespanExtensions::FadeLifespan(*piece, 0.3f, 0.4f, 0.2f, true, [&prefades] { ++prefades; });
    piece = nullptr;
    // 0.2 seconds is still inside the 0.3 second delay: the prefade action has not run and the
    // colour is untouched.
    Tenths(2);
    EXPECT_EQ(prefades, 0);
    EXPECT_FLOAT_EQ(Alpha(*watch), 1.0f);
    // Three steps of 0.1 may land just under or just over 0.3, so the test waits for the state to
    // change instead of counting frames. The limit stops a fade that never starts.
    int frames = 0;
    while (fade->State() == game::FFadeLifespan::FadeState::Delay && frames++ < 5) Tenths(1);
    Tenths(1);
    ASSERT_EQ(fade->State(), game::FFadeLifespan::FadeState::Fade);
    EXPECT_EQ(prefades, 1);
    EXPECT_GT(Alpha(*watch), 0.0f);
    EXPECT_LT(Alpha(*watch), 1.0f);
    EXPECT_NEAR(Glow(*watch) / 2.0f, Alpha(*watch), 1e-4f) << "lights fade with the renderers";
    EXPECT_LT(watch->LocalScale().x, 2.0f);
    frames = 0;
    while (fade->State() != game::FFadeLifespan::FadeState::Done && frames++ < 10) Tenths(1);
    ASSERT_TRUE(watch);
    EXPECT_EQ(Alpha(*watch), 0.0f);
    EXPECT_EQ(Glow(*watch), 0.0f);
    EXPECT_EQ(watch->LocalScale(), engine::Vector3(1e-4f)) << "shrunk, never to exactly 0";
    // 0.1 seconds into the 0.2 second linger the object still exists; two more steps pass its end.
    // The fade component goes with the object, so its pointer is not used from here on.
    Tenths(1);
    EXPECT_TRUE(watch) << "lingering";
    Tenths(2);
    EXPECT_FALSE(watch);
}

// A projector on the fading object fades with its renderers while the fade runs; the closing step that makes the
// renderers transparent leaves projectors as they are, so one under an instant fade keeps its colour for the linger.
TEST_F(FDebrisAndFadeTest, ProjectorsFadeDuringTheFadeButNotAtItsEnd) {
    struct Case {
        float fadeTime;
        float projectedAlphaAfterTwoTenths;
    };
    // After 0.2 seconds a 0.4 second fade is half done, so projector and renderer are both at 0.5.
    // With no fade time the renderer is at 0 and the projector still at 1.
    for (const Case& c : {Case{0.4f, 0.5f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(c.fadeTime);
        auto piece = Piece();
        auto* projector = GameObject::Create("Blob", piece.Get())->AddComponent<engine::Projector>();
        auto blob = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
        blob->SetMainColor(engine::Color(0, 0, 0, 1));
        projector->SetMaterial(blob.Get());
        game::FFadeLifespanExtensions::FadeLifespan(*piece, 0.0f, c.fadeTime, 0.5f, false);
        // Shorter than the 0.5 second linger, so the object is still there to be read in the
        // instant case too.
        Tenths(2);
        EXPECT_NEAR(projector->GetMaterial()->MainColor().a, c.projectedAlphaAfterTwoTenths, 1e-4f);
        EXPECT_NEAR(Alpha(*piece), c.projectedAlphaAfterTwoTenths < 1.0f ? 0.5f : 0.0f, 1e-4f);
        // Clears the engine so that the first case's objects do not carry over into the second.
        testing_support::ResetEngine();
    }
}

TEST_F(FDebrisAndFadeTest, ACompletionActionTakesTheObjectOverAfterTheLinger) {
    auto piece = Piece();
    GameObject* finished = nullptr;
    // No fade time: straight to transparent, then the linger.
    auto* fade = game::FFadeLifespanExtensions::FadeLifespan(*piece, 0.0f, 0.0f, 0.3f, false, {},
                                                             [&finished](GameObject& object) { finished = &object; });
    // Watches the component, not the object: at the end the fade has removed itself while the
    // piece lives on.
    engine::Weak<game::FFadeLifespan> watch(fade);
    StepFrames(1);
    EXPECT_EQ(Alpha(*piece), 0.0f);
    EXPECT_EQ(fade->State(), game::FFadeLifespan::FadeState::Done);
    EXPECT_EQ(finished, nullptr);
    // 0.4 seconds outlasts the 0.3 second linger. The action then receives the object, which is
    // not destroyed because a completion action was given.
    Tenths(4);
    EXPECT_EQ(finished, piece.Get());
    EXPECT_FALSE(piece->IsDestroyPending());
    EXPECT_FALSE(watch);
}

TEST_F(FDebrisAndFadeTest, TheOldestPieceBeyondTheCapFadesOut) {
    FDebrisTracker::Init(3);
    std::vector<engine::Ref<GameObject>> pieces;
    // With a cap of 3, adding the fourth piece pushes out the first. It stops counting at once,
    // although its fade has yet to run.
    for (int i = 0; i < 4; ++i) {
        pieces.push_back(Piece());
        FDebrisTracker::AddItem(*pieces.back());
    }
    EXPECT_EQ(FDebrisTracker::Instance()->ItemCount(), 3u);
    auto* fade = pieces[0]->GetComponent<game::FFadeLifespan>();
    ASSERT_TRUE(fade);
    EXPECT_FLOAT_EQ(fade->FadeTime, 0.2f);
    EXPECT_FLOAT_EQ(fade->FadeDelay, 0.0f);
    EXPECT_FALSE(pieces[1]->GetComponent<game::FFadeLifespan>());
    // 0.3 seconds covers the 0.2 second fade. The reference in pieces does not prevent the
    // destruction; it only lets the object still be asked about it.
    Tenths(3);
    EXPECT_TRUE(pieces[0]->IsDestroyed());

    // A destroyed piece leaves by itself; a piece that falls out of the world fades once.
    pieces[1]->Destroy();
    StepFrames(1);
    EXPECT_EQ(FDebrisTracker::Instance()->ItemCount(), 2u);
    pieces[2]->SetPosition(engine::Vector3(0, -600, 0));
    // The second frame would show a piece below the world being given another fade; it must still
    // have just one.
    StepFrames(2);
    EXPECT_EQ(pieces[2]->GetComponents<game::FFadeLifespan>().size(), 1u);
    FDebrisTracker::ClearAll(false);
    StepFrames(1);
    EXPECT_EQ(FDebrisTracker::Instance()->ItemCount(), 0u);
    EXPECT_TRUE(pieces[3]->IsDestroyed());
    // Initialising again keeps the one tracker.
    FDebrisTracker::Init(50);
    EXPECT_EQ(FDebrisTracker::Instance()->ItemCap(), 50);
    EXPECT_EQ(GameObject::FindGlobal(FDebrisTracker::cObjectName)->GetComponents<FDebrisTracker>().size(), 1u);
}

TEST_F(FDebrisAndFadeTest, WithoutATrackerNothingIsTracked) {
    std::vector<std::string> failures;
    // Takes the place of the assert dialog, collecting the messages and answering Ignore so that
    // execution continues past each failure.
    core::FAssert::ShowAssertDialogHandler = [&failures](std::string_view message, std::string_view) {
        failures.emplace_back(message);
        return static_cast<std::int32_t>(core::FAssert::DialogResult::Ignore);
    };
    auto piece = Piece();
    FDebrisTracker::AddItem(*piece);
    FDebrisTracker::ClearAll(true);
    // The handler refers to the local list of failures, so it must be removed before the test
    // returns.
    core::FAssert::ShowAssertDialogHandler = nullptr;
    // One message from AddItem and one from ClearAll.
    EXPECT_EQ(failures, std::vector<std::string>(2, "FDebrisTracker not initialized"));
    // AddItem gives up before it hooks any event onto the piece.
    EXPECT_FALSE(piece->GetComponent<game::FExecuteOnOther>());
}

// Records the object passed to each event. Toggled serves both enabling and disabling, so its list
// counts the two together; the stored pointers are only counted or compared.
class Listener final : public engine::Object {
public:
    void Destroyed(GameObject* object) { destroyed.push_back(object); }
    void Toggled(GameObject* object) { toggled.push_back(object); }
    std::vector<GameObject*> destroyed;
    std::vector<GameObject*> toggled;
};

TEST_F(FDebrisAndFadeTest, ObjectEventsCallEachHandlerOnce) {
    auto listener = engine::Make<Listener>();
    auto piece = Piece();
    game::FExecuteOnOtherExtensions::AddOnDestroyEvent(*piece, listener.Get(), &Listener::Destroyed);
    // Registering the same handler again must not make it run twice. All four registrations share
    // one FExecuteOnOther on the piece.
    game::FExecuteOnOtherExtensions::AddOnDestroyEvent(*piece, listener.Get(), &Listener::Destroyed);
    game::FExecuteOnOtherExtensions::AddOnDisableEvent(*piece, listener.Get(), &Listener::Toggled);
    game::FExecuteOnOtherExtensions::AddOnEnableEvent(*piece, listener.Get(), &Listener::Toggled);
    EXPECT_EQ(piece->GetComponents<game::FExecuteOnOther>().size(), 1u);
    piece->SetActive(false);
    piece->SetActive(true);
    // Takes away only the enable handler; the disable handler still answers the next call. The
    // three entries are off, on and off.
    game::FExecuteOnOtherExtensions::RemoveOnEnableEvent(*piece, listener.Get(), &Listener::Toggled);
    piece->SetActive(false);
    EXPECT_EQ(listener->toggled.size(), 3u);
    piece->Destroy();
    StepFrames(1);
    EXPECT_EQ(listener->destroyed, std::vector<GameObject*>{piece.Get()});
    // The handlers were registered with a plain pointer, so the listener is kept until the destroy
    // event has arrived.
    listener = nullptr;
}

}  // namespace
