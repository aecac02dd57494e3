#pragma once

#include <optional>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FBuildNotes.h"
#include "core/FConfigSystem.h"
#include "engine/Object.h"
#include "services/news/FNewsItem.h"

namespace game {

class FDownloadEntry;

/// The news items and build notes of the news page, read from the packaged build notes and from a news file on a
/// server, fetched through the download cache at most once every five minutes. A news file may also carry
/// configuration lines. Every element can be limited to platforms, versions, languages, variants and branches.
class FNewsManager {
public:
    /// A news file that is not well-formed XML.
    class ParseError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr float cSecondsBetweenDownloads = 300.0f;
    /// The server's news file as shipped: it names nobody.
    static constexpr const char* cDefaultNewsURL = "https://news.example.invalid/news.xml";

    static inline float SecondsBetweenDownloads = cSecondsBetweenDownloads;
    static inline std::string mServerNewsFileName = cDefaultNewsURL;
    static std::vector<core::FConfigMember> ConfigMembers();

    static void Init() { State().initialized = true; }
    static void LoadNewsXML(const pugi::xml_node& root);
    static int GetNumNewsItems();
    static const FNewsItem* GetNewsItem(int index);
    static int GetMaxNewsItemID();
    static void GetUnseenNewsItemData(int lastNewsItemIDSeen, int& numUnseenItems, bool& haveUnseenPopupItem);
    static int GetHighestBuildNumber();
    static const std::vector<FBuildNotes>& BuildNotes() { return State().buildNotes; }

    /// Loads the cached news, and fetches it again when the cached copy is old enough.
    static void DidBecomeActive();
    static void WillResignActive() { ClearHandlers(); }
    static void ServerURLUpdated() {}
    static bool DownloadSucceeded(FDownloadEntry& entry);
    static void DownloadFailed(FDownloadEntry& entry, const std::string& error);
    static void ClearHandlers();
    /// A missing file loads nothing; a malformed one throws ParseError.
    static void LoadNewsXMLFromFile(const std::string& path);
    static void LoadNewsXMLFromDownloadEntry(FDownloadEntry& entry);

    static bool ShouldLoad(const pugi::xml_node& element);
    static bool IsPlatformOk(const pugi::xml_node& element);
    static bool IsMinVersionOk(const pugi::xml_node& element);
    static bool IsMaxVersionOk(const pugi::xml_node& element);
    static bool IsLanguageOk(const pugi::xml_node& element);
    static bool IsBuildVariantOk(const pugi::xml_node& element);
    static bool IsBranchOk(const pugi::xml_node& element);

    static FDownloadEntry* DownloadInFlight() { return State().downloadEntry.Get(); }
    /// Forgets everything, as at launch.
    static void Reset();

private:
    struct News {
        bool initialized = false;
        std::optional<std::vector<FNewsItem>> newsItems;
        std::vector<FBuildNotes> buildNotes;
        engine::Weak<FDownloadEntry> downloadEntry;
        /// Keys a news file tried to set and was refused, each told once.
        std::set<std::string, std::less<>> refusedKeys;
    };
    static News& State();
    static void ReadNews(const pugi::xml_node& section);
    static void ReadBuildNotes(const pugi::xml_node& section);
    static void ReadConfigs(const pugi::xml_node& section);
    static bool AcceptServerKey(std::string_view name);
};

}  // namespace game
