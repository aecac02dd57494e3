#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class SdkApi;

/// The platform's games SDK as the game sees it: the records that cross to and from its Java side, the places its
/// overlay menu can stand, and the calls the game makes, each forwarded to the implementation in use.
class HalcyonSdk {
public:
    struct Locale {
        std::string language;
        std::string country;
        std::string variant;

        bool operator==(const Locale&) const = default;
    };

    /// One signed-in profile; two are the same profile exactly when their ids are equal.
    struct HalcyonProfile {
        std::string playerProfileId;
        /// Meant for log lines, unlike the id.
        std::string loggingId;
        /// Carried for the SDK only: the game never reads it and never writes it to a log.
        std::string halcyonAccessToken;
        std::optional<Locale> locale;
    };

    /// Who is signed in now, and who was before this change; either may be absent.
    struct HalcyonSdkState {
        std::optional<HalcyonProfile> currentProfile;
        std::optional<HalcyonProfile> previousProfile;
    };

    // Where the overlay menu stands; handed to the SDK unchanged.
    static constexpr int TOP_LEFT = 1;
    static constexpr int TOP_RIGHT = 2;
    static constexpr int BOTTOM_LEFT = 3;
    static constexpr int BOTTOM_RIGHT = 4;
    static constexpr int CENTER_RIGHT = 5;

    /// True once the SDK provider has chosen an implementation.
    static bool IsInitialized();
    /// Asks who is signed in; the answer comes later as a user-state event.
    static void CheckUserAuth();
    static void ShowHalcyonMenu(int location);
    static void HideHalcyonMenu();
    static void SetLocale(const Locale& locale);
    static void LogHandledException(const std::exception& error);
    static void LeaveBreadcrumb(std::string_view message);

    /// The game's own name of a locale: "en", "en-US", "en-US-POSIX", "en-POSIX".
    static std::string LocaleName(const Locale& locale);

    /// The SDK's JSON form of the records, fields in declaration order. An absent profile is written with empty
    /// strings, which reading turns back into absent.
    static std::string ToJson(const HalcyonSdkState& state);
    /// Reads a user-state payload; none when the text is not a JSON object. Profiles without an id come back
    /// absent, however the SDK wrote them.
    static std::optional<HalcyonSdkState> StateFromJson(std::string_view json);
};

/// Comparisons of the SDK's records.
class FHalcyonSdkExtensions {
public:
    /// Both absent, or both present with equal ids.
    static bool IsTheSameProfileAs(const std::optional<HalcyonSdk::HalcyonProfile>& a,
                                   const std::optional<HalcyonSdk::HalcyonProfile>& b);
    /// Both present with equal language, country and variant, or both absent.
    static bool IsTheSameLocaleAs(const std::optional<HalcyonSdk::Locale>& a,
                                  const std::optional<HalcyonSdk::Locale>& b);
    /// False when either profile or either locale is absent.
    static bool HasTheSameLocaleAs(const std::optional<HalcyonSdk::HalcyonProfile>& a,
                                   const std::optional<HalcyonSdk::HalcyonProfile>& b);
};

}  // namespace game
