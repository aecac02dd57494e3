#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/FConfigSystem.h"

namespace game {

/// Links addressed to the game: its own scheme and its web site. They are held until start-up is complete; an
/// item link asks the item-grant server about the item and checks its signed reply; other web links open in the
/// browser. The plugin relay hands every link here.
class FCustomLinks {
public:
    static constexpr const char* cScheme = "meridian://";
    static constexpr const char* cItemsPrefix = "Items/";

    // Settings. The defaults name nobody.
    static inline std::string WebSitePrefix = "http://meridian.example.invalid/";
    static inline std::string ItemGrantHost = "grant.example.invalid";
    static inline std::string IgnoreHostPattern = R"(.*\.social\.example\.invalid)";
    static inline std::string IgnorePathPattern = R"(/[^/]+/sharer\.php([/?].*)?)";
    /// The reply salt the item-grant server shares; empty means the built-in one.
    static inline std::string GrantSalt;
    static std::vector<core::FConfigMember> ConfigMembers();

    /// The player's GUID (8-4-4-4-12, lower case) and the dialog of a genuine grant; the shell fills both in.
    /// Without a dialog (no HUD) a genuine reply is answered false.
    static inline std::function<std::string()> PlayerGuid;
    static inline std::function<void(const std::string& title)> OpenGrantDialog;

    static void HandleCustomURL(const std::string& url);
    static void AppInitComplete();
    /// True when the reply was genuine and the dialog opened.
    static bool ParseItemResponse(const std::string& text, const std::string& id, const std::string& random);

    static bool ReadyForURLs() { return State().ready; }
    static const std::vector<std::string>& PendingURLs() { return State().pending; }
    /// The salt in use, unscrambled.
    static std::string Salt();
    static void Reset() { State() = Links{}; }

private:
    struct Links {
        std::vector<std::string> pending;
        bool ready = false;
    };
    static Links& State();
    static bool IsIgnored(const std::string& url);
    static void RequestItem(const std::string& id);
};

}  // namespace game
