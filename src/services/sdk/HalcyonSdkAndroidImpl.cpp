/*
 * Drives the SDK's Java object through the host's generic calls and turns the loosely typed
 * answers into C++ values. Calls to the SDK first go through JavaSdk, which sets the object up on
 * first use. Events come the other way: the Java proxy calls onHlcEvent, which queues the JSON
 * text for the later drain. A missing or mistyped answer reads as an empty string, zero or an
 * empty object, so a failed call shows up as empty data, not as an error.
 */
#include "services/sdk/HalcyonSdkAndroidImpl.h"

#include <array>
#include <mutex>

#include "services/sdk/HalcyonEventSenderImpl.h"
#include "services/sdk/HlcLog.h"

namespace game {
namespace {

// The lock guards both handles; the callback is kept beside the object it was registered with, and
// Reset drops the two together.
struct JavaState {
    std::mutex lock;
    engine::JavaObject sdk;
    engine::JavaObject callback;
};

JavaState& State() {
    static JavaState state;
    return state;
}

std::string StringOf(const std::optional<engine::JavaValue>& value) {
    if (!value) return {};
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    return {};
}

int IntOf(const std::optional<engine::JavaValue>& value) {
    if (!value) return 0;
    if (const auto* number = std::get_if<std::int32_t>(&*value)) return *number;
    return 0;
}

engine::JavaObject ObjectOf(const std::optional<engine::JavaValue>& value) {
    if (!value) return {};
    if (const auto* object = std::get_if<engine::JavaObject>(&*value)) return *object;
    return {};
}

std::optional<engine::JavaValue> Call(engine::JavaObject object, std::string_view method,
                                      std::initializer_list<engine::JavaValue> args = {}) {
    // The named vector keeps the arguments alive until the host's call returns.
    const std::vector<engine::JavaValue> list(args);
    return engine::Host::Current().Call(object, method, list);
}

}  // namespace

engine::JavaValue HalcyonAndroidCallback::onHlcEvent(engine::JavaArgs args) {
    // A call without arguments, or whose first one is not a string, is ignored without a log line.
    const auto* json = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    if (!json) return {};
    // The log gets the text from TextForLog, while the queue gets the original, so the receiver
    // still sees the tokens.
    HlcLog::Log("HalcyonAndroidCallback onHlcEvent " + Event::TextForLog(*json));
    HalcyonEventSenderImpl::AddHalcyonEvent(*json);
    return {};
}

SdkApi::CrashReporterConfig HalcyonJavaConverter::ToCrashReporterConfig(engine::JavaObject config) {
    SdkApi::CrashReporterConfig result;
    // An empty handle gives a config with empty strings and no tests, and no Java call is made.
    if (!config) return result;
    result.projectId = StringOf(Call(config, "getProjectId"));
    result.guid = StringOf(Call(config, "getGuid"));
    // A count that cannot be read is 0 and skips the loop; a count of 2 asks both getters for
    // indexes 0 and 1.
    const int count = IntOf(Call(config, "getAbTestCount"));
    for (std::int32_t i = 0; i < count; ++i) {
        SdkApi::CrashReporterConfig::AbInfo info;
        info.testId = StringOf(Call(config, "getAbTestNumber", {i}));
        info.cellId = StringOf(Call(config, "getAbCellNumber", {i}));
        result.abList.push_back(std::move(info));
    }
    return result;
}

engine::JavaObject HalcyonSdkAndroidImpl::JavaSdk() {
    JavaState& state = State();
    // Held through creation, init and registration, so that two threads cannot both make the
    // object or use it half set up. An event that arrives meanwhile does not block, since
    // onHlcEvent never takes this lock, but calling JavaSdk from inside this section would
    // deadlock.
    std::lock_guard lock(state.lock);
    if (state.sdk) return state.sdk;
    engine::Host& host = engine::Host::Current();
    state.sdk = host.NewObject(cSdkClass, {});
    // After a failed creation the handle stays empty, so the next call tries again.
    if (!state.sdk) return state.sdk;
    // The application context lives as long as the process, which suits an object kept across
    // activities; the menu and sign-in calls pass the current activity instead.
    const engine::JavaObject context = ObjectOf(Call(host.CurrentActivity(), "getApplicationContext"));
    HlcLog::Log("SdkBridge calling init");
    Call(state.sdk, "init", {context});
    // Other methods of the interface are answered with an empty value.
    state.callback = host.NewProxy(cCallbackInterface, [](std::string_view method, engine::JavaArgs args) {
        if (method == "onHlcEvent") return HalcyonAndroidCallback::onHlcEvent(args);
        return engine::JavaValue{};
    });
    Call(state.sdk, "registerHalcyonCallback", {state.callback});
    HlcLog::Log("SdkBridge init called");
    return state.sdk;
}

void HalcyonSdkAndroidImpl::Reset() {
    JavaState& state = State();
    std::lock_guard lock(state.lock);
    state.sdk = {};
    state.callback = {};
}

void HalcyonSdkAndroidImpl::CheckUserAuth() {
    HlcLog::Log("HalcyonSdkAndroidImpl CheckUserAuth");
    const engine::JavaObject sdk = JavaSdk();
    Call(sdk, "checkUserAuth", {engine::Host::Current().CurrentActivity()});
}

void HalcyonSdkAndroidImpl::ShowHalcyonMenu(int location) {
    HlcLog::Log("HalcyonSdkAndroidImpl ShowHalcyonMenu");
    const engine::JavaObject sdk = JavaSdk();
    Call(sdk, "showHalcyonMenu", {engine::Host::Current().CurrentActivity(), std::int32_t{location}});
}

void HalcyonSdkAndroidImpl::HideHalcyonMenu() {
    HlcLog::Log("HalcyonSdkAndroidImpl HideHalcyonMenu");
    const engine::JavaObject sdk = JavaSdk();
    Call(sdk, "hideHalcyonMenu", {engine::Host::Current().CurrentActivity()});
}

void HalcyonSdkAndroidImpl::SetLocale(const HalcyonSdk::Locale& locale) {
    HlcLog::Log("HalcyonSdkAndroidImpl SetLocale");
    const engine::JavaObject sdk = JavaSdk();
    Call(sdk, "setLocale", {locale.language, locale.country, locale.variant});
}

SdkApi::CrashReporterConfig HalcyonSdkAndroidImpl::GetCrashReporterConfig() {
    HlcLog::Log("HalcyonSdkAndroidImpl GetCrashReporterConfig");
    const engine::JavaObject sdk = JavaSdk();
    const engine::JavaObject config = ObjectOf(Call(sdk, "getCrashReporterConfig"));
    CrashReporterConfig result = HalcyonJavaConverter::ToCrashReporterConfig(config);
    // Released only after the converter has copied the strings out, because it still calls getters
    // on this object.
    if (config) engine::Host::Current().Release(config);
    HlcLog::Log("HalcyonSdkAndroidImpl GetCrashReporterConfig guid " + result.guid);
    return result;
}

std::string HalcyonSdkAndroidImpl::CallForString(std::string_view method) {
    const engine::JavaObject sdk = JavaSdk();
    return StringOf(Call(sdk, method));
}

std::string HalcyonSdkAndroidImpl::GetNativeSdkVersion() {
    return CallForString("getHcgSdkVersion");
}

std::string HalcyonSdkAndroidImpl::GetKilnSdkVersion() {
    return CallForString("getKilnSdkVersion");
}

}  // namespace game
