#pragma once

#include <string>
#include <vector>

#include "anim/actions/FNodeActionList.h"
#include "app/FApp.h"
#include "app/FAppWorld.h"
#include "engine/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/tween/TweenEngine.h"
#include "hud/FHUD.h"
#include "hud/FUIPage.h"
#include "hud/IPausableWorld.h"
#include "hud/KeyFrames.h"
#include "ui2d/FUIButton.h"
#include "ui2d/TouchFixture.h"

namespace hud_tests {

/// A page that writes down what the HUD asks of it, with a dialog node that its transitions move.
class TestPage : public game::FUIPage {
public:
    std::vector<std::string>* journal = nullptr;
    int layouts = 0;
    bool consumeInput = false;
    engine::Ref<ui2d::FNode> dialog;

    void LayoutPage() override {
        FUIPage::LayoutPage();
        ++layouts;
    }
    bool HandleInput(float) override {
        Note("input " + Name);
        return consumeInput;
    }
    bool HandleBackKey() override {
        Note("back " + Name);
        return true;
    }
    void HandleAddedToStage() override {
        FUIPage::HandleAddedToStage();
        TransitionIn(dialog.Get());
    }
    void TransitionOut() override { FUIPage::TransitionOut(dialog.Get()); }
    using FUIPage::TransitionOut;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    explicit TestPage(std::string name) : FUIPage(std::move(name)) {}
    void OnMade() override {
        FUIPage::OnMade();
        dialog = engine::Make<ui2d::FNode>(Name + ".Dialog");
        dialog->SetParent(this);
    }

private:
    void Note(std::string line) {
        if (journal) journal->push_back(std::move(line));
    }
};

/// A world that only records what the interface asks of it.
class TestWorld final : public game::FAppWorld, public game::IPausableWorld {
public:
    bool dimmed = false;
    int pauses = 0;
    int unpauses = 0;
    bool paused = false;

    void ReleaseStuff() override {}
    void WillResignActive() override {}
    void DelayExecute(float, std::function<void()> action) override { action(); }
    engine::Camera* Camera() const override { return nullptr; }
    void DimWorld(bool dim) override { dimmed = dim; }
    void Pause(bool logic, bool anims) override {
        ++pauses;
        paused = logic && anims;
    }
    void UnPause() override {
        ++unpauses;
        paused = false;
    }
    void HoldPause(const void*) override { Pause(true, true); }
    void ReleasePause(const void*) override { UnPause(); }
};

/// A HUD on its persistent object "HUD" over the fake 1334 x 750 driver, started, with fingers and keys that the
/// test puts in frame by frame.
class HudFixture : public ui2d_tests::FingerFixture<testing_support::TesseraFixture> {
protected:
    void SetUp() override {
        FingerFixture::SetUp();
        anim::FNodeActionList::Install();
        engine::Input::Reset();
        mHudObject = engine::GameObject::Create(std::string(game::FHUD::cObjectName));
        mHudObject->DontDestroyOnLoad();
        mHud = mHudObject->AddComponent<game::FHUD>();
        game::FApp::HUD = mHud;
        StepOne();
    }
    void TearDown() override {
        game::FHUD::CreateWorld = {};
        game::FApp::HUD = nullptr;
        game::FApp::World = nullptr;
        ui2d::FUIButton::TopHudPage = {};
        engine::Input::Reset();
        mHud = nullptr;
        mHudObject = nullptr;
        mWorldObject = nullptr;
        FingerFixture::TearDown();
    }
    void StepOne() override { StepInterface(); }

    engine::Ref<TestPage> Page(std::string name) {
        auto page = engine::Make<TestPage>(std::move(name));
        page->journal = &journal;
        return page;
    }
    /// One frame in which the key goes down, or up.
    void KeyFrame(engine::Key key, bool down) {
        hud_tests::KeyFrame(key, down, [this] { StepOne(); });
    }
    void PressAndRelease(engine::Key key) {
        KeyFrame(key, true);
        KeyFrame(key, false);
    }
    /// A world on an object of its own, which the HUD and pages find through the application.
    TestWorld& MakeWorld() {
        mWorldObject = engine::GameObject::Create("World");
        auto* world = mWorldObject->AddComponent<TestWorld>();
        game::FApp::World = world;
        return *world;
    }
    /// The names of the stack, bottom first, and whether each is the stage's child in the same order.
    std::string StackNames() const {
        std::string names;
        for (const auto& page : mHud->PageStack()) names += (names.empty() ? "" : " ") + page->Name;
        return names;
    }
    bool StageMatchesStack() {
        std::vector<ui2d::FNode*> onStage;
        for (const auto& child : Stage().Children())
            if (dynamic_cast<game::FUIPage*>(child.Get())) onStage.push_back(child.Get());
        if (onStage.size() != mHud->PageStack().size()) return false;
        for (std::size_t i = 0; i < onStage.size(); ++i)
            if (onStage[i] != mHud->PageStack()[i].Get()) return false;
        return true;
    }

    game::FHUD& Hud() { return *mHud; }
    std::vector<std::string> journal;

private:
    engine::Ref<engine::GameObject> mHudObject;
    engine::Ref<engine::GameObject> mWorldObject;
    game::FHUD* mHud = nullptr;
};

}  // namespace hud_tests
