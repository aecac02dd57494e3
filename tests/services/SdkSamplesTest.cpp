#include <gtest/gtest.h>

#include "hud/HudFixture.h"
#include "services/sdk/GameAppEventHandler.h"
#include "services/sdk/HalcyonEventSenderImpl.h"
#include "services/sdk/HalcyonSdkDummyImpl.h"
#include "services/sdk/SdkProvider.h"
#include "services/sdk/SdkTester.h"
#include "text/FLabel.h"
#include "ui2d/FUIButton.h"

namespace hud_tests {
namespace {

using game::HalcyonSdk;

/// The SDK's sample screen on a page of its own: its buttons and its two texts, over the development SDK.
class SdkSamplesTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        game::SdkProvider::RunningOn = game::SdkProvider::Platform::DevelopmentDummy;
        mMain = engine::GameObject::Create("Main");
        mMain->AddComponent<game::SdkProvider>();
        mScreen = Page("SampleScreen");
        float x = -400.0f;
        for (const char* name : {"checkUserAuth", "showHalcyonUi", "hideHalcyonUi", "setLocale"}) {
            auto button = engine::Make<ui2d::FUIButton>(name);
            button->SetParent(mScreen.Get());
            button->DockInside(mScreen.Get(), ui2d::InnerDock::Center, 100.0f, 100.0f, x, 0.0f);
            mButtons.push_back(button);
            x += 200.0f;
        }
        for (const char* name : {"debugText", "event"}) {
            auto label = engine::Make<text::FLabel>(name, "DefaultStyle", "", 24.0f);
            label->SetParent(mScreen.Get());
            mLabels.push_back(label);
        }
        Hud().PushPage(mScreen.Get(), false, false);
        StepOne();
    }
    void TearDown() override {
        mMain = nullptr;
        mButtons.clear();
        mLabels.clear();
        mScreen = nullptr;
        game::SdkProvider::Reset();
        game::SdkProvider::RunningOn = game::SdkProvider::Platform::Device;
        game::HalcyonEventSenderImpl::Reset();
        game::HalcyonSdkDummyImpl::Reset();
        HudFixture::TearDown();
    }
    std::string Shown(std::size_t label) const { return mLabels[label]->Text(); }
    void TapButton(std::size_t index) {
        ui2d::FUIButton& button = *mButtons[index];
        const engine::Rect extents = button.Extents();
        Tap(button.Parent()->LocalToGlobal({extents.x + extents.width / 2.0f, extents.y + extents.height / 2.0f}));
    }

    engine::Ref<engine::GameObject> mMain;
    engine::Ref<TestPage> mScreen;
    std::vector<engine::Ref<ui2d::FUIButton>> mButtons;
    std::vector<engine::Ref<text::FLabel>> mLabels;
};

/// Counts the user-state events that reach it.
class StateCounter final : public game::Event::HalcyonEventReceiver {
public:
    void OnHalcyonUIVisible() override {}
    void OnHalcyonUIHidden() override {}
    void OnUserStateChange(const HalcyonSdk::HalcyonSdkState&) override { ++states; }
    int states = 0;
};

TEST_F(SdkSamplesTest, TheTestersButtonsSayWhatTheyCallAndCallIt) {
    StateCounter counter;
    game::Event::RegisterEventReceiver(&counter);
    auto tester = engine::GameObject::Create("Tester");
    tester->AddComponent<game::SdkTester>();
    StepOne();
    const struct {
        std::size_t label;
        const char* shown;
    } cases[] = {
        {0, "calling HalcyonSdk.CheckUserAuth"},
        {1, "calling HalcyonSdk.ShowHalcyonMenu"},
        {0, "calling HalcyonSdk.HideHalcyonMenu"},
        {0, "calling HalcyonSdk.SetLocale"},
    };
    for (std::size_t button = 0; button < std::size(cases); ++button) {
        TapButton(button);
        EXPECT_EQ(Shown(cases[button].label), cases[button].shown);
    }
    // The sign-in check was made: the development SDK answered it.
    StepOne();
    EXPECT_EQ(counter.states, 1);
    game::Event::RegisterEventReceiver(nullptr);
}

TEST_F(SdkSamplesTest, TheSampleReceiverShowsEventsWithoutTokensAndAsksAgainAfterASignOut) {
    auto handler = engine::GameObject::Create("Handler");
    auto* receiver = handler->AddComponent<game::GameAppEventHandler>();
    StepOne();
    EXPECT_EQ(game::HalcyonEventSenderImpl::Receiver(), receiver);

    HalcyonSdk::HalcyonSdkState signedIn;
    signedIn.currentProfile =
        HalcyonSdk::HalcyonProfile{"A", "log-A", "secret-token", HalcyonSdk::Locale{"en", "US", ""}};
    game::HalcyonEventSenderImpl::AddHalcyonEvent(
        game::Event::ToJson({"onUserStateChange", HalcyonSdk::ToJson(signedIn)}));
    StepOne();
    EXPECT_EQ(Shown(1).rfind("event=OnUserStateChange {", 0), 0u) << Shown(1);
    EXPECT_NE(Shown(1).find("log-A"), std::string::npos) << Shown(1);
    EXPECT_EQ(Shown(1).find("secret-token"), std::string::npos);

    // A sign-out makes it ask again; the development SDK's answer, now with B signed in, follows in the same frame.
    game::HalcyonSdkDummyImpl::EditorCurrentProfile =
        HalcyonSdk::HalcyonProfile{"B", "log-B", "", HalcyonSdk::Locale{"en", "US", ""}};
    HalcyonSdk::HalcyonSdkState signedOut;
    signedOut.previousProfile = signedIn.currentProfile;
    game::HalcyonEventSenderImpl::AddHalcyonEvent(
        game::Event::ToJson({"onUserStateChange", HalcyonSdk::ToJson(signedOut)}));
    StepOne();
    EXPECT_NE(Shown(1).find("log-B"), std::string::npos) << Shown(1);

    game::HalcyonEventSenderImpl::AddHalcyonEvent(game::Event::ToJson({"onHalcyonUiVisible", "{}"}));
    StepOne();
    EXPECT_EQ(Shown(1), "event=OnHalcyonUIVisible");

    handler->Destroy();
    StepOne();
    EXPECT_EQ(game::HalcyonEventSenderImpl::Receiver(), nullptr);
}

}  // namespace
}  // namespace hud_tests
