/*
 * Forwards the game's SDK calls to the chosen implementation and converts the SDK's records to and
 * from JSON. Reading is tolerant: text that is not a JSON object gives an empty optional, and a
 * missing or mistyped string field gives an empty string. A user state travels nested, as JSON
 * text in the event's eventMsg, so it is read by Event::FromJson first and StateFromJson second. A
 * forwarded call made before an implementation is chosen is logged and dropped.
 */
#include "services/sdk/HalcyonSdk.h"

#include <nlohmann/json.hpp>

#include "services/sdk/Event.h"
#include "services/sdk/HlcLog.h"
#include "services/sdk/SdkProvider.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// The reader, the writer and the log text share this key; if they came to differ, TextForLog would
// no longer remove what ProfileFrom reads.
constexpr std::string_view cAccessTokenKey = "halcyonAccessToken";
constexpr std::string_view cProfileKeys[] = {"currentProfile", "previousProfile"};

/// Strings may come as null or be missing: both read as empty.
std::string StringField(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    // Other types are not converted: a language of 5 reads as empty, not as "5".
    if (found == object.end() || !found->is_string()) return {};
    return found->get<std::string>();
}

// A null or other non-object locale is absent, while {} gives a present locale of three empty
// strings.
std::optional<HalcyonSdk::Locale> LocaleFrom(const Json& object) {
    if (!object.is_object()) return std::nullopt;
    return HalcyonSdk::Locale{StringField(object, "language"), StringField(object, "country"),
                              StringField(object, "variant")};
}

/// A profile without an id is no profile, however the SDK wrote it.
std::optional<HalcyonSdk::HalcyonProfile> ProfileFrom(const Json& state, std::string_view key) {
    const auto found = state.find(key);
    if (found == state.end() || !found->is_object()) return std::nullopt;
    HalcyonSdk::HalcyonProfile profile;
    profile.playerProfileId = StringField(*found, "playerProfileId");
    // This check undoes ProfileJson, which writes an absent profile with an empty id; without it
    // such a profile would come back as a signed-in one.
    if (profile.playerProfileId.empty()) return std::nullopt;
    profile.loggingId = StringField(*found, "loggingId");
    profile.halcyonAccessToken = StringField(*found, cAccessTokenKey);
    if (const auto locale = found->find("locale"); locale != found->end()) profile.locale = LocaleFrom(*locale);
    return profile;
}

// An absent locale is written as three empty strings, and LocaleFrom reads that back as a present,
// empty locale, unlike an absent profile, which comes back absent.
Json LocaleJson(const std::optional<HalcyonSdk::Locale>& locale) {
    const HalcyonSdk::Locale written = locale.value_or(HalcyonSdk::Locale{});
    return {{"language", written.language}, {"country", written.country}, {"variant", written.variant}};
}

Json ProfileJson(const std::optional<HalcyonSdk::HalcyonProfile>& profile) {
    const HalcyonSdk::HalcyonProfile written = profile.value_or(HalcyonSdk::HalcyonProfile{});
    Json json;
    json["playerProfileId"] = written.playerProfileId;
    json["loggingId"] = written.loggingId;
    json[cAccessTokenKey] = written.halcyonAccessToken;
    json["locale"] = LocaleJson(written.locale);
    return json;
}

std::optional<Json> ParseObject(std::string_view text) {
    // The false turns parse exceptions off, so malformed text gives a discarded value instead of a
    // throw. Valid JSON that is no object, such as [1] or null, is refused on the next line.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

// The caller passes its own name for the log line and must test the result: null means that the
// call is skipped, not kept for later.
SdkApi* Sdk(std::string_view call) {
    SdkApi* sdk = SdkHolder::Sdk();
    if (!sdk) HlcLog::Log(fmt::format("HalcyonSdk.{} before an implementation was chosen; not done", call));
    return sdk;
}

}  // namespace

bool HalcyonSdk::IsInitialized() {
    return SdkProvider::GetSdk() != nullptr;
}

void HalcyonSdk::CheckUserAuth() {
    if (SdkApi* sdk = Sdk("CheckUserAuth")) sdk->CheckUserAuth();
}

void HalcyonSdk::ShowHalcyonMenu(int location) {
    if (SdkApi* sdk = Sdk("ShowHalcyonMenu")) sdk->ShowHalcyonMenu(location);
}

void HalcyonSdk::HideHalcyonMenu() {
    if (SdkApi* sdk = Sdk("HideHalcyonMenu")) sdk->HideHalcyonMenu();
}

void HalcyonSdk::SetLocale(const Locale& locale) {
    if (SdkApi* sdk = Sdk("SetLocale")) sdk->SetLocale(locale);
}

void HalcyonSdk::LogHandledException(const std::exception& error) {
    if (SdkApi* sdk = Sdk("LogHandledException")) sdk->LogHandledException(error);
}

void HalcyonSdk::LeaveBreadcrumb(std::string_view message) {
    if (SdkApi* sdk = Sdk("LeaveBreadcrumb")) sdk->LeaveBreadcrumb(message);
}

std::string HalcyonSdk::LocaleName(const Locale& locale) {
    std::string name = locale.language;
    // Empty parts bring no hyphen of their own, so language "en" with variant "POSIX" and no
    // country gives "en-POSIX", not "en--POSIX".
    if (!locale.country.empty()) name += "-" + locale.country;
    if (!locale.variant.empty()) name += "-" + locale.variant;
    return name;
}

std::string HalcyonSdk::ToJson(const HalcyonSdkState& state) {
    Json json;
    json["currentProfile"] = ProfileJson(state.currentProfile);
    json["previousProfile"] = ProfileJson(state.previousProfile);
    return json.dump();
}

std::optional<HalcyonSdk::HalcyonSdkState> HalcyonSdk::StateFromJson(std::string_view json) {
    const auto parsed = ParseObject(json);
    if (!parsed) return std::nullopt;
    HalcyonSdkState state;
    state.currentProfile = ProfileFrom(*parsed, "currentProfile");
    state.previousProfile = ProfileFrom(*parsed, "previousProfile");
    return state;
}

bool FHalcyonSdkExtensions::IsTheSameProfileAs(const std::optional<HalcyonSdk::HalcyonProfile>& a,
                                               const std::optional<HalcyonSdk::HalcyonProfile>& b) {
    // One absent gives false and both absent give true; past this line both can be dereferenced.
    if (!a || !b) return !a && !b;
    // Only the id counts, so a new access token or another locale still leaves the same profile.
    return a->playerProfileId == b->playerProfileId;
}

bool FHalcyonSdkExtensions::IsTheSameLocaleAs(const std::optional<HalcyonSdk::Locale>& a,
                                              const std::optional<HalcyonSdk::Locale>& b) {
    if (!a || !b) return !a && !b;
    return *a == *b;
}

bool FHalcyonSdkExtensions::HasTheSameLocaleAs(const std::optional<HalcyonSdk::HalcyonProfile>& a,
                                               const std::optional<HalcyonSdk::HalcyonProfile>& b) {
    // Returning here keeps the both-absent case of IsTheSameLocaleAs out of reach, so two profiles
    // without locales do not match.
    if (!a || !b || !a->locale || !b->locale) return false;
    return IsTheSameLocaleAs(a->locale, b->locale);
}

std::optional<Event::HalcyonEvent> Event::FromJson(std::string_view json) {
    const auto parsed = ParseObject(json);
    if (!parsed) return std::nullopt;
    // A missing eventId is not refused here: the event is returned with an empty id, and the
    // dispatcher decides what to do with it.
    return HalcyonEvent{StringField(*parsed, "eventId"), StringField(*parsed, "eventMsg")};
}

std::string Event::ToJson(const HalcyonEvent& event) {
    Json json;
    json["eventId"] = event.eventId;
    json["eventMsg"] = event.eventMsg;
    return json.dump();
}

// Works on parsed copies: the payload is taken out of eventMsg, loses the token of each profile,
// and is written back as a string. The caller's text keeps its tokens, so it can still be queued
// whole.
std::string Event::TextForLog(std::string_view json) {
    auto event = ParseObject(json);
    // Only the length is given, so none of the unreadable text reaches the log.
    if (!event) return fmt::format("(not a JSON object, {} characters)", json.size());
    const auto message = event->find("eventMsg");
    if (message == event->end() || !message->is_string()) return event->dump();
    auto payload = ParseObject(message->get<std::string>());
    if (!payload) {
        // What cannot be read cannot be cleaned either.
        *message = fmt::format("({} characters)", message->get<std::string>().size());
        return event->dump();
    }
    for (const std::string_view key : cProfileKeys) {
        const auto profile = payload->find(key);
        if (profile != payload->end() && profile->is_object()) profile->erase(cAccessTokenKey);
    }
    *message = payload->dump();
    return event->dump();
}

}  // namespace game
