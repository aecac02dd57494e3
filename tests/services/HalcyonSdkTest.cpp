/*
 * Follows the SDK's data from JSON to the game: first the records, with their parsing, comparison
 * and locale names, then the events. An event enters the queue from the dummy, the Java bridge or
 * a direct call, and reaches the registered receiver when a frame is stepped, so nothing is
 * checked before StepFrames. The provider decides which implementation answers, and its first
 * choice stays. RecordingReceiver keeps what arrives, in order.
 */
#include <gtest/gtest.h>

#include "engine/platform/DesktopHost.h"
#include "support/ShellFixture.h"

namespace game {
namespace {

using Profile = HalcyonSdk::HalcyonProfile;
using State = HalcyonSdk::HalcyonSdkState;

/// Records what the SDK's events bring.
class RecordingReceiver final : public Event::HalcyonEventReceiver {
public:
    void OnHalcyonUIVisible() override { Calls.push_back("visible"); }
    void OnHalcyonUIHidden() override { Calls.push_back("hidden"); }
    void OnUserStateChange(const State& state) override {
        Calls.push_back("state");
        States.push_back(state);
    }
    std::vector<std::string> Calls;
    std::vector<State> States;
};

// The logging id is the same for every profile made here, so tests that need it to differ set it
// themselves.
Profile MakeProfile(std::string id, std::optional<HalcyonSdk::Locale> locale = std::nullopt) {
    Profile profile;
    profile.playerProfileId = std::move(id);
    profile.loggingId = "log";
    profile.locale = std::move(locale);
    return profile;
}

TEST(HalcyonSdkRecordsTest, ProfilesWithoutAnIdReadAsAbsentHoweverTheyAreWritten) {
    // An empty id, missing keys, an object without an id and a number in place of a profile: each
    // still gives a state, with the profile absent.
    const char* const cases[] = {
        R"({"currentProfile": {"playerProfileId": ""}, "previousProfile": null})",
        R"({})",
        R"({"currentProfile": {"loggingId": "x"}, "previousProfile": 3})",
    };
    for (const char* json : cases) {
        const auto state = HalcyonSdk::StateFromJson(json);
        ASSERT_TRUE(state) << json;
        EXPECT_FALSE(state->currentProfile) << json;
        EXPECT_FALSE(state->previousProfile) << json;
    }
    // A state is refused altogether when the text is no JSON or its top level is no object.
    EXPECT_FALSE(HalcyonSdk::StateFromJson("[1, 2]"));
    EXPECT_FALSE(HalcyonSdk::StateFromJson("not json"));
}

TEST(HalcyonSdkRecordsTest, AStateSurvivesItsJsonForm) {
    State state;
    state.currentProfile = MakeProfile("A", HalcyonSdk::Locale{"pt", "BR", ""});
    state.currentProfile->halcyonAccessToken = "t";
    const auto back = HalcyonSdk::StateFromJson(HalcyonSdk::ToJson(state));
    ASSERT_TRUE(back && back->currentProfile);
    // An absent profile has to come back absent, not as an empty record.
    EXPECT_FALSE(back->previousProfile);
    EXPECT_EQ(back->currentProfile->playerProfileId, "A");
    EXPECT_EQ(back->currentProfile->halcyonAccessToken, "t");
    EXPECT_EQ(back->currentProfile->locale, (HalcyonSdk::Locale{"pt", "BR", ""}));
}

TEST(HalcyonSdkRecordsTest, ProfilesAreTheSameByIdAndLocalesByEveryPart) {
    Profile a = MakeProfile("A");
    // Differs in locale and logging id, which do not count; the id alone decides.
    Profile otherLog = MakeProfile("A", HalcyonSdk::Locale{"de", "", ""});
    otherLog.loggingId = "different";
    EXPECT_TRUE(FHalcyonSdkExtensions::IsTheSameProfileAs(a, otherLog));
    EXPECT_FALSE(FHalcyonSdkExtensions::IsTheSameProfileAs(a, MakeProfile("B")));
    EXPECT_FALSE(FHalcyonSdkExtensions::IsTheSameProfileAs(a, std::nullopt));
    // Two absent profiles are the same, whereas two profiles that both lack a locale do not have
    // the same one, as the last check of this test shows.
    EXPECT_TRUE(FHalcyonSdkExtensions::IsTheSameProfileAs(std::nullopt, std::nullopt));

    const HalcyonSdk::Locale enUS{"en", "US", ""};
    EXPECT_TRUE(FHalcyonSdkExtensions::IsTheSameLocaleAs(enUS, enUS));
    EXPECT_FALSE(FHalcyonSdkExtensions::IsTheSameLocaleAs(HalcyonSdk::Locale{"en", "", ""}, enUS));
    EXPECT_FALSE(FHalcyonSdkExtensions::IsTheSameLocaleAs(enUS, std::nullopt));
    EXPECT_FALSE(FHalcyonSdkExtensions::HasTheSameLocaleAs(MakeProfile("A"), MakeProfile("A")));
}

TEST(HalcyonSdkRecordsTest, LocaleNamesJoinTheirPartsWithOneDash) {
    EXPECT_EQ(HalcyonSdk::LocaleName({"en", "US", ""}), "en-US");
    // The empty middle part is skipped together with its dash; otherwise this would read
    // "en--POSIX".
    EXPECT_EQ(HalcyonSdk::LocaleName({"en", "", "POSIX"}), "en-POSIX");
    EXPECT_EQ(HalcyonSdk::LocaleName({"fr", "", ""}), "fr");
}

class HalcyonSdkTest : public testing_support::ShellFixture {
protected:
    // Registers the receiver before a test creates its provider, so no event can be delivered
    // before someone listens. The receiver is a member and lasts as long as the fixture.
    void SetUp() override {
        ShellFixture::SetUp();
        Event::RegisterEventReceiver(&mReceiver);
    }
    RecordingReceiver mReceiver;
};

TEST_F(HalcyonSdkTest, TheDummyReportsItsProfileWithTheOneSentBefore) {
    MakeSdkProvider(SdkProvider::Platform::DevelopmentDummy);
    ASSERT_TRUE(HalcyonSdk::IsInitialized());
    HalcyonSdkDummyImpl::EditorCurrentProfile = MakeProfile("P");
    HalcyonSdk::CheckUserAuth();
    // Both answers wait in the queue and arrive in the same frame. The first has no predecessor;
    // the second names P, sent just before, as the previous profile.
    HalcyonSdk::CheckUserAuth();
    StepFrames(1);

    ASSERT_EQ(mReceiver.States.size(), 2u);
    EXPECT_EQ(mReceiver.States[0].currentProfile->playerProfileId, "P");
    EXPECT_FALSE(mReceiver.States[0].previousProfile);
    EXPECT_EQ(mReceiver.States[1].previousProfile->playerProfileId, "P");

    HalcyonSdkDummyImpl::EditorCurrentProfile.reset();
    // Clearing the current profile is not enough: the dummy also remembers the one it sent last,
    // and without this P would come back as the previous profile.
    HalcyonSdkDummyImpl::Reset();
    HalcyonSdk::CheckUserAuth();
    StepFrames(1);
    ASSERT_EQ(mReceiver.States.size(), 3u);
    EXPECT_FALSE(mReceiver.States[2].currentProfile);
    EXPECT_FALSE(mReceiver.States[2].previousProfile);
}

TEST_F(HalcyonSdkTest, TheDesktopHostSignsItsProfileInThroughTheJavaBridge) {
    engine::DesktopHost::Settings settings;
    settings.profileId = "local";
    settings.locale = "de-AT";
    // The host has to be in place before the provider is made, because the provider's init goes
    // through the bridge to this host.
    engine::Host::Set(std::make_unique<engine::DesktopHost>(settings));
    MakeSdkProvider(SdkProvider::Platform::Device);
    HalcyonSdk::CheckUserAuth();
    StepFrames(1);

    ASSERT_EQ(mReceiver.States.size(), 1u);
    // A reference into States, which another event could move; no frame is stepped after this, so
    // it stays valid.
    const auto& profile = mReceiver.States[0].currentProfile;
    ASSERT_TRUE(profile && profile->locale);
    EXPECT_EQ(profile->playerProfileId, "local");
    // The host's "de-AT" arrives split into parts and is joined again here, so both directions are
    // covered.
    EXPECT_EQ(HalcyonSdk::LocaleName(*profile->locale), "de-AT");
    EXPECT_EQ(mLog->CountContaining("SdkBridge init called"), 1u);
    EXPECT_EQ(mLog->CountContaining("kilnSdkVersion desktop"), 1u);

    HalcyonSdk::SetLocale({"fr", "CA", ""});
    // The new locale goes back over the bridge and is stored by the host in its joined form.
    EXPECT_EQ(static_cast<engine::DesktopHost&>(engine::Host::Current()).ProfileLocale(), "fr-CA");
}

TEST_F(HalcyonSdkTest, EventsArriveInOrderAndASecondProviderChangesNothing) {
    MakeSdkProvider(SdkProvider::Platform::DevelopmentDummy);
    SdkApi* chosen = SdkProvider::GetSdk();
    // Another platform is asked for, yet the pointer stays the same and the set-up line is logged
    // once.
    MakeSdkProvider(SdkProvider::Platform::Device);
    EXPECT_EQ(SdkProvider::GetSdk(), chosen);
    EXPECT_EQ(mLog->CountContaining("HalcyonSdkDummyImpl SetupCrashReporter."), 1u);

    HalcyonEventSenderImpl::AddHalcyonEvent(R"({"eventId": "onHalcyonUiVisible"})");
    HalcyonEventSenderImpl::AddHalcyonEvent(R"({"eventId": "onHalcyonUiHidden", "extra": 1})");
    // Text that is no JSON and an event with an unknown id are dropped: four events go in and two
    // calls come out. The extra field before them does no harm.
    HalcyonEventSenderImpl::AddHalcyonEvent("garbage");
    HalcyonEventSenderImpl::AddHalcyonEvent(R"({"eventId": "unknown"})");
    StepFrames(1);
    EXPECT_EQ(mReceiver.Calls, (std::vector<std::string>{"visible", "hidden"}));
}

TEST_F(HalcyonSdkTest, LoggedEventsLeaveTheAccessTokenOut) {
    State state;
    state.currentProfile = MakeProfile("A");
    state.currentProfile->halcyonAccessToken = "SECRET-TOKEN";
    // Puts the token into both profiles, so leaving it out of just one would still show in the
    // log.
    state.previousProfile = state.currentProfile;
    const std::string json = Event::ToJson({"onUserStateChange", HalcyonSdk::ToJson(state)});

    MakeSdkProvider(SdkProvider::Platform::DevelopmentDummy);
    const engine::JavaValue argument = json;
    HalcyonAndroidCallback::onHlcEvent(std::span(&argument, 1));
    // The second way in: the component on the "Main" object, after the static Java callback. Both
    // log the message they got and both must deliver it.
    engine::GameObject::FindGlobal("Main")->GetComponent<SdkProvider>()->OnHlcEvent(json);
    // The inner text is cut off and cannot be parsed, yet holds the token. It yields no third
    // state, and its text must stay out of the log as well.
    HalcyonEventSenderImpl::AddHalcyonEvent(Event::ToJson({"onUserStateChange", "{\"SECRET-TOKEN\""}));
    StepFrames(1);

    ASSERT_EQ(mReceiver.States.size(), 2u);
    // Only the logged text is shortened; the receiver still gets the real token.
    EXPECT_EQ(mReceiver.States[0].currentProfile->halcyonAccessToken, "SECRET-TOKEN");
    EXPECT_EQ(mLog->CountContaining("HalcyonAndroidCallback onHlcEvent"), 1u);
    EXPECT_EQ(mLog->CountContaining("SdkBridge OnHlcEvent msg="), 1u);
    EXPECT_EQ(mLog->CountContaining("SECRET-TOKEN"), 0u);
    // Here eventMsg is plain text and not a nested state, and it is left out all the same.
    EXPECT_EQ(Event::TextForLog("{\"eventId\": \"x\", \"eventMsg\": \"SECRET-TOKEN\"}").find("SECRET"),
              std::string::npos);
}

TEST_F(HalcyonSdkTest, CallsBeforeAnImplementationIsChosenAreRefusedQuietly) {
    EXPECT_FALSE(HalcyonSdk::IsInitialized());
    HalcyonSdk::CheckUserAuth();
    HalcyonSdk::ShowHalcyonMenu(HalcyonSdk::TOP_RIGHT);
    // Two calls, one line each: a call without an implementation is logged and otherwise does
    // nothing.
    EXPECT_EQ(mLog->CountContaining("before an implementation was chosen"), 2u);
    // The platform must be set before the component is added, because the implementation is chosen
    // as it starts.
    SdkProvider::RunningOn = SdkProvider::Platform::Unsupported;
    engine::GameObject::Create("Main")->AddComponent<SdkProvider>();
    EXPECT_FALSE(HalcyonSdk::IsInitialized());
    EXPECT_EQ(mLog->CountContaining("unsupported platform"), 1u);
}

}  // namespace
}  // namespace game
