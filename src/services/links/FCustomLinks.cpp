/*
 * Sorts incoming links and acts on them. HandleCustomURL queues links until AppInitComplete
 * replays them; after that, an item link under one of the game's own prefixes goes to RequestItem,
 * which asks the grant server and passes the reply to ParseItemResponse. That method opens the
 * dialog only if the reply's signature matches a hash computed here. Links from elsewhere are
 * dropped if the ignore patterns match, and otherwise opened by the host if they read as web
 * addresses.
 */
#include "services/links/FCustomLinks.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/FApp.h"
#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "core/FLogText.h"
#include "core/FRegex.h"
#include "engine/platform/Host.h"
#include "math/FRandom.h"
#include "services/downloads/FWebRequest.h"
#include "text/FLoc.h"

namespace game {
namespace {

constexpr int cLargestNonce = 2147483646;
/// The built-in salt, each byte raised by the table's byte at the same place.
constexpr unsigned char cScrambleTable[11] = {7, 31, 2, 19, 11, 5, 23, 13, 3, 29, 17};
constexpr unsigned char cScrambledSalt[] = {116, 132, 116, 124, 111, 110, 120, 123, 48, 132, 131, 104, 141, 118, 134};
/// The longest host name the DNS can hold.
constexpr std::size_t cLongestHost = 253;

/// The parts of a web address: "http" or "https" (in any case), "://", a host of 1 to cLongestHost characters up
/// to the first '/', '?', '#' or ':', an optional port of digits, the path up to the first '?' or '#', and the
/// rest, which holds no line break.
struct WebAddress {
    // All three are views into the link that was read, so they are valid only while that string
    // lives.
    std::string_view host;
    std::string_view path;
    // Keeps its leading '?' or '#', so path and rest joined give back everything after the host
    // and port.
    std::string_view rest;
};

// Only the text is lowered, so the prefix must be given in lower case. The cast is needed because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

/// Reads a web address in one pass over the link, however long it is.
std::optional<WebAddress> ReadWebAddress(std::string_view url) {
    std::size_t at = 0;
    if (StartsWithNoCase(url, "https://"))
        at = 8;
    else if (StartsWithNoCase(url, "http://"))
        at = 7;
    else
        return std::nullopt;
    // With no delimiter the search gives npos, which min turns into the end of the link. A host h
    // followed by :8080/x?y reads as host h, path /x and rest ?y.
    const std::size_t hostEnd = std::min(url.find_first_of("/?#:", at), url.size());
    if (hostEnd == at || hostEnd - at > cLongestHost) return std::nullopt;
    WebAddress address;
    address.host = url.substr(at, hostEnd - at);
    at = hostEnd;
    if (at < url.size() && url[at] == ':') {
        // A port is skipped and appears in no field. A colon without digits is not a port and
        // stays at the front of the path, so :/x after the host gives the path :/x.
        const std::size_t digits = std::min(url.find_first_not_of("0123456789", at + 1), url.size());
        if (digits > at + 1) at = digits;
    }
    const std::size_t pathEnd = std::min(url.find_first_of("?#", at), url.size());
    address.path = url.substr(at, pathEnd - at);
    address.rest = url.substr(pathEnd);
    if (address.rest.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    return address;
}

/// Whether a setting's pattern matches the whole text; a pattern that does not compile or gives up counts as no
/// match, and is logged.
bool MatchesSetting(std::string_view setting, const std::string& pattern, bool ignoreCase, std::string_view text) {
    const core::FRegex regex(pattern, ignoreCase);
    // A broken pattern counts as no match, so a mistake in the settings leaves links being opened
    // rather than ignored.
    if (!regex.Valid()) {
        core::FLog::Warning(
            fmt::format("{} does not compile ({}): {}", setting, regex.Error(), core::FLogText::Escape(pattern)));
        return false;
    }
    const core::FRegex::Outcome outcome = regex.FullMatch(text);
    if (outcome == core::FRegex::Outcome::GaveUp)
        core::FLog::Warning(fmt::format("{} gave up on a text of {} characters", setting, text.size()));
    return outcome == core::FRegex::Outcome::Match;
}

// Takes the table's byte off each salt byte. The salt has 15 bytes and the table 11, so the index
// wraps: byte 11 uses entry 0 again. The two arrays only work as a pair and have to be changed
// together.
std::string Unscramble() {
    std::string salt;
    for (std::size_t i = 0; i < sizeof cScrambledSalt; ++i)
        salt += static_cast<char>(cScrambledSalt[i] - cScrambleTable[i % sizeof cScrambleTable]);
    return salt;
}

}  // namespace

FCustomLinks::Links& FCustomLinks::State() {
    static Links links;
    return links;
}

// The strings are the names used in the configuration, and two of them differ from their members,
// as LinkIgnoreHostPattern does from IgnoreHostPattern. The pointers lead to static members, so
// they stay valid for the whole run.
std::vector<core::FConfigMember> FCustomLinks::ConfigMembers() {
    return {core::FConfigMember::Field("WebSitePrefix", &WebSitePrefix),
            core::FConfigMember::Field("ItemGrantHost", &ItemGrantHost),
            core::FConfigMember::Field("LinkIgnoreHostPattern", &IgnoreHostPattern),
            core::FConfigMember::Field("LinkIgnorePathPattern", &IgnorePathPattern),
            core::FConfigMember::Field("GrantSalt", &GrantSalt)};
}

std::string FCustomLinks::Salt() {
    return GrantSalt.empty() ? Unscramble() : GrantSalt;
}

void FCustomLinks::AppInitComplete() {
    core::FLog::Log("app init complete");
    // Must be set before the replay, or HandleCustomURL would put each link back in the queue.
    State().ready = true;
    // Moved into a local list, so that handling a link cannot change the list being walked. The
    // links are replayed in the order they arrived.
    const std::vector<std::string> held = std::move(State().pending);
    State().pending.clear();
    for (const std::string& url : held) HandleCustomURL(url);
}

bool FCustomLinks::IsIgnored(const std::string& url) {
    const std::optional<WebAddress> address = ReadWebAddress(url);
    // Not ignored, so that HandleCustomURL goes on to refuse the link with a warning.
    if (!address) return false;
    // Both patterns must match in full, the host in any case and the path with case respected.
    // With the default path pattern, /x/sharer.php?u=1 matches and /sharer.php does not.
    return MatchesSetting("LinkIgnoreHostPattern", IgnoreHostPattern, true, address->host) &&
           MatchesSetting("LinkIgnorePathPattern", IgnorePathPattern, false,
                          std::string(address->path) + std::string(address->rest));
}

void FCustomLinks::HandleCustomURL(const std::string& url) {
    if (!State().ready) {
        State().pending.push_back(url);
        core::FLog::Log("defer custom url: " + core::FLogText::Escape(url));
        return;
    }
    core::FLog::Log("HandleCustomURL: " + core::FLogText::Escape(url));
    std::string rest;
    bool own = false;
    // Own prefixes are compared with case respected. Items/42 after the scheme leads to a request
    // for id 42.
    if (url.starts_with(cScheme)) {
        rest = url.substr(std::string_view(cScheme).size());
        own = true;
    } else if (!WebSitePrefix.empty() && url.starts_with(WebSitePrefix)) {
        rest = url.substr(WebSitePrefix.size());
        own = true;
    }
    if (!own) {
        if (IsIgnored(url)) return;
        // Only web addresses leave the game, and the host opens them as one argument, never through a shell.
        if (!ReadWebAddress(url)) {
            core::FLog::Warning("not opening a link that is not a web address: " + core::FLogText::Escape(url));
            return;
        }
        engine::Host::Current().OpenAddress(url);
        return;
    }
    // Own links of another kind end here without a log line and are not passed to the browser.
    if (!rest.starts_with(cItemsPrefix)) return;
    RequestItem(rest.substr(std::string_view(cItemsPrefix).size()));
}

void FCustomLinks::RequestItem(const std::string& id) {
    core::FLog::Log("process item link, id: " + core::FLogText::Escape(id));
    FApp::TrackEvent("ItemsURL");
    const int nonce = math::FRandom::Generic().RangeInt(0, cLargestNonce);
    const std::string guid = PlayerGuid ? PlayerGuid() : std::string();
    // Hashes the nonce's digits followed by the player's GUID, or the digits alone when no GUID
    // source is set. The result is sent as "r" and is also part of the signed text, which ties a
    // reply to this one request.
    const std::string random = core::FCoreUtil::SHA1HashToString(std::to_string(nonce) + guid);
    auto request = FWebRequest::Get("https://" + ItemGrantHost + "/grant/", {"id", id, "app", "Meridian", "r", random});
    core::FLog::Log("item url: " + request->QueryUrl());
    try {
        // The id and the hash are captured by copy, because the reply arrives after this method
        // has returned.
        request->Send([id, random](FWebRequest& done) {
            // A failure, a timeout and a cancel all become empty text, which ParseItemResponse
            // logs as no response.
            const std::string text = done.Success() ? done.ResponseString().value_or("") : std::string();
            ParseItemResponse(text, id, random);
        });
    } catch (const std::exception& failure) {
        core::FLog::Log("item request err: " + core::FLogText::Escape(failure.what()));
    }
}

bool FCustomLinks::ParseItemResponse(const std::string& text, const std::string& id, const std::string& random) {
    if (text.empty()) {
        core::FLog::Log("item link, no response");
        return false;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_string(text.c_str());
    // A document without a root element is let through here and caught by the root check below.
    if (!parsed && parsed.status != pugi::status_no_document_element) {
        core::FLog::Log(std::string("Failed to load/parse response: ") + parsed.description());
        return false;
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        core::FLog::Log("Failed to parse response");
        return false;
    }
    // Any other root is taken as an error reply, and the text at every depth below it is gathered
    // for the log.
    if (std::string_view(root.name()) != "grant") {
        std::string inner;
        for (const pugi::xpath_node& node : root.select_nodes(".//text()")) inner += node.node().value();
        core::FLog::Log("error response: " + core::FLogText::Escape(inner));
        return false;
    }
    const std::string sig = root.attribute("sig").as_string();
    const std::string replyId = root.attribute("id").as_string();
    if (sig.empty()) {
        core::FLog::Log("missing sig");
        return false;
    }
    if (replyId.empty()) {
        core::FLog::Log("missing id");
        return false;
    }
    // The id must be the one asked for, so a reply about another item is turned away before its
    // signature is computed.
    if (replyId != id) {
        core::FLog::Log("id mismatch");
        return false;
    }
    // The order is fixed: salt, id, hash, then each entry's name and amount with no separators.
    // For id 42 and one entry Gold with amount 5, the text is the salt, 42, the hash and Gold5.
    // Entries are added in document order, so swapping two changes the signature.
    std::string signedText = Salt() + id + random;
    for (const pugi::xml_node& child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.attribute("name").as_string();
        const int amount = child.attribute("amount").as_int(0);
        // Entries without a name or with an amount of 0 or less are left out; a missing amount
        // reads as 0. The server's signature matches only if it leaves them out too.
        if (!name.empty() && amount > 0) signedText += name + std::to_string(amount);
    }
    const std::string localSig = core::FCoreUtil::SHA1HashToString(signedText);
    core::FLog::Log("sig: " + core::FLogText::Escape(sig) + " localSig: " + localSig);
    // Compared as plain text, so a difference in letter case alone also fails.
    if (sig != localSig) {
        core::FLog::Log("invalid sig");
        return false;
    }
    // The reply's entries are only signed: nothing is granted.
    if (!OpenGrantDialog) return false;
    OpenGrantDialog(text::FLoc::GetString("ItemLink.Title"));
    return true;
}

}  // namespace game
