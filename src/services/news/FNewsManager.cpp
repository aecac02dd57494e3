/*
 * Turns a news XML document into news items, build notes and configuration lines, all held in one
 * static News object behind State(). DidBecomeActive drives it: it loads the cached file first,
 * then starts a download if that copy is too old or absent, and DownloadSucceeded feeds the new
 * bytes through the same LoadNewsXML. Sections and the entries in them pass ShouldLoad before
 * being read. Malformed XML throws ParseError before LoadNewsXML runs, so the news already in
 * memory survives a bad file. Init must come before DidBecomeActive, which otherwise returns at
 * once.
 */
#include "services/news/FNewsManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/FConfig.h"
#include "app/FVersionInfo.h"
#include "core/FLog.h"
#include "core/FLogText.h"
#include "core/FParse.h"
#include "services/downloads/FDownloadEntry.h"
#include "services/downloads/FDownloadManager.h"
#include "text/FLoc.h"

namespace game {
namespace {

// Platform names this build answers to. They must stay in lower case, because IsPlatformOk lowers
// the entries of the attribute before comparing.
constexpr const char* cPlatforms[] = {"android", "play"};
constexpr std::string_view cUtf8Mark = "\xEF\xBB\xBF";
/// What the handlers on a download entry are known by.
const int cHandlerKey = 0;

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes of UTF-8 text can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but white space ends here, so the search from the end below is sure to find
    // a character. For "  12 " the first is at 2 and the last at 3, which gives two characters,
    // "12".
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// An absent attribute reads as empty text, so it ends in the fallback just as text that is not a
// number does.
int IntAttribute(const pugi::xml_node& element, const char* name, int fallback) {
    int value = fallback;
    return core::FParse::TryParseInt(Trim(element.attribute(name).as_string()), value, fallback) ? value : fallback;
}

bool BoolAttribute(const pugi::xml_node& element, const char* name) {
    const std::string text = Lower(Trim(element.attribute(name).as_string()));
    return text == "true" || text == "1";
}

/// All the text below the element, in document order.
std::string InnerText(const pugi::xml_node& element) {
    // Text inside nested elements counts too: a note written as a<b>c</b>d gives "acd".
    std::string text;
    for (const pugi::xpath_node& node : element.select_nodes(".//text()")) text += node.node().value();
    return text;
}

/// The version filter: passes when the attribute is absent, or not a count (with an error line).
bool IsVersionOk(const pugi::xml_node& element, const char* attribute, const char* errorPrefix, bool atLeast) {
    const std::string text = element.attribute(attribute).as_string();
    if (text.empty()) return true;
    int limit = 0;
    if (!core::FParse::TryParseInt(Trim(text), limit) || limit < 0) {
        core::FLog::Error(errorPrefix + core::FLogText::Escape(text));
        return true;
    }
    const int build = FVersionInfo::CoreBuildNumber();
    return atLeast ? build >= limit : build <= limit;
}

std::string CultureTwoLetterName() {
    const std::string& name = text::FLoc::UICulture().name;
    // The invariant culture's own code.
    if (name.empty()) return "iv";
    // "pt-BR" gives "pt". A name without a hyphen is used whole, since substr accepts npos as the
    // length.
    return Lower(name.substr(0, name.find('-')));
}

template <class List, class Key>
void InsertNewestFirst(List& list, typename List::value_type item, Key key) {
    // Finds the first entry with a strictly smaller key, so the list stays in descending order and
    // equal keys keep document order. With 5 and 3 in the list, a 4 goes between them and a second
    // 5 goes after the first. This relies on the list being filled only through this function.
    const auto before =
        std::find_if(list.begin(), list.end(), [&](const auto& other) { return key(other) < key(item); });
    list.insert(before, std::move(item));
}

pugi::xml_node RootOf(const pugi::xml_document& document) {
    return document.document_element();
}

}  // namespace

FNewsManager::News& FNewsManager::State() {
    // One object for the whole run, built on first use, so it does not depend on the order in
    // which other statics are set up.
    static News news;
    return news;
}

void FNewsManager::Reset() {
    // This also clears the initialized flag, so DidBecomeActive does nothing until Init is called
    // again.
    State() = News{};
    SecondsBetweenDownloads = cSecondsBetweenDownloads;
    mServerNewsFileName = cDefaultNewsURL;
}

std::vector<core::FConfigMember> FNewsManager::ConfigMembers() {
    return {core::FConfigMember::Field("NewsURL", &mServerNewsFileName)};
}

// ---- Reading a document ----

void FNewsManager::LoadNewsXML(const pugi::xml_node& root) {
    // The old items go even when the root is null, leaving an empty list rather than an unset one.
    // Build notes are different: they stay until a document brings a buildnotes section that
    // passes its filters.
    State().newsItems.emplace();
    if (!root) return;
    for (const pugi::xml_node& section : root.children()) {
        if (section.type() != pugi::node_element || !ShouldLoad(section)) continue;
        const std::string name = Lower(section.name());
        // Section names match in any letter case, and other sections are ignored. Several news
        // sections add up in one list, whereas each buildnotes section replaces the notes of the
        // one before.
        if (name == "news")
            ReadNews(section);
        else if (name == "buildnotes")
            ReadBuildNotes(section);
        else if (name == "configs")
            ReadConfigs(section);
    }
}

void FNewsManager::ReadNews(const pugi::xml_node& section) {
    const std::string& desired = text::FLoc::DesiredLanguage();
    const std::string& ui = text::FLoc::UILanguage();
    const std::string& uiShort = text::FLoc::UILanguageShort();
    for (const pugi::xml_node& element : section.children()) {
        if (element.type() != pugi::node_element || !ShouldLoad(element)) continue;
        FNewsItem item;
        // An item without a readable ID gets -1, which GetUnseenNewsItemData does not count as
        // unseen for a last seen ID of -1 or more.
        item.ID = IntAttribute(element, "ID", -1);
        item.Title = element.attribute("Title").as_string();
        item.Description = element.attribute("Description").as_string();
        item.URL = element.attribute("URL").as_string();
        item.Popup = BoolAttribute(element, "Popup");
        for (const pugi::xml_node& translation : element.children()) {
            if (translation.type() != pugi::node_element) continue;
            const pugi::xml_attribute language = translation.attribute("Language");
            if (!language) continue;
            const std::string code = language.as_string();
            // The codes are compared exactly, letter case included. The loop does not stop at a
            // match, so when several translations fit, the last in the document wins.
            if (code != desired && code != ui && code != uiShort) continue;
            // Title and description are both replaced, even by empty text when the translation
            // lacks them, but the URL changes only if the translation has one.
            item.Title = translation.attribute("Title").as_string();
            item.Description = translation.attribute("Description").as_string();
            if (translation.attribute("URL")) item.URL = translation.attribute("URL").as_string();
        }
        // Checked after the translations, so an item whose only title comes from a matching
        // translation is kept.
        if (item.Title.empty()) continue;
        InsertNewestFirst(*State().newsItems, std::move(item), [](const FNewsItem& news) { return news.ID; });
    }
}

void FNewsManager::ReadBuildNotes(const pugi::xml_node& section) {
    State().buildNotes.clear();
    for (const pugi::xml_node& element : section.children()) {
        if (element.type() != pugi::node_element || !ShouldLoad(element)) continue;
        FBuildNotes notes;
        notes.CoreBuildNumber = IntAttribute(element, "BuildNumber", -1);
        // A date that is missing or unreadable becomes the minimum value; the note itself is kept,
        // as the order depends on the build number alone.
        notes.DateTime =
            core::FDateTime::Parse(element.attribute("DateTime").as_string()).value_or(core::FDateTime::MinValue());
        notes.Text = InnerText(element);
        InsertNewestFirst(State().buildNotes, std::move(notes),
                          [](const FBuildNotes& entry) { return entry.CoreBuildNumber; });
    }
}

void FNewsManager::ReadConfigs(const pugi::xml_node& section) {
    for (const pugi::xml_node& element : section.children()) {
        if (element.type() != pugi::node_element || !ShouldLoad(element)) continue;
        const std::string name = element.attribute("Name").as_string();
        if (name.empty()) continue;
        const std::string value = element.attribute("Value").as_string();
        // A setting without a value is passed on as the bare name, with no "=" after it.
        const std::string line = value.empty() ? name : name + "=" + value;
        core::FLog::Log("config from news: " + core::FLogText::Escape(line));
        // Filtered line by line as parsed, since a name or value may itself hold "=" or a line break.
        core::FConfigSystem::ProcessString(line, &FNewsManager::AcceptServerKey);
    }
}

bool FNewsManager::AcceptServerKey(std::string_view name) {
    if (FConfig::IsServerKey(name)) return true;
    // The set reports whether the name was new, so a key repeated in every fetched file is warned
    // about once until Reset. Loading another document does not clear it.
    if (State().refusedKeys.emplace(name).second)
        core::FLog::Warning("config from news refused: " + core::FLogText::Escape(name) +
                            " is not a key a server may set");
    return false;
}

// ---- Filters ----

bool FNewsManager::ShouldLoad(const pugi::xml_node& element) {
    return IsPlatformOk(element) && IsMinVersionOk(element) && IsMaxVersionOk(element) && IsLanguageOk(element) &&
           IsBuildVariantOk(element) && IsBranchOk(element);
}

// Entries are separated by commas or semicolons, and one match is enough. "ios; Play" splits into
// "ios" and " Play", which is trimmed and lowered to "play" and passes. A list that holds only
// separators matches nothing.
bool FNewsManager::IsPlatformOk(const pugi::xml_node& element) {
    const std::string list = element.attribute("Platform").as_string();
    if (list.empty()) return true;
    std::size_t start = 0;
    while (start <= list.size()) {
        // The last entry has no separator after it; min turns npos into the length, and start then
        // moves past the end and stops the loop.
        const std::size_t end = std::min(list.find_first_of(",;", start), list.size());
        const std::string entry = Lower(Trim(std::string_view(list).substr(start, end - start)));
        for (const char* platform : cPlatforms)
            if (entry == platform) return true;
        start = end + 1;
    }
    return false;
}

bool FNewsManager::IsMinVersionOk(const pugi::xml_node& element) {
    return IsVersionOk(element, "MinVersion", "could not parse minVersion: ", true);
}

bool FNewsManager::IsMaxVersionOk(const pugi::xml_node& element) {
    return IsVersionOk(element, "MaxVersion", "could not parse maxVersion: ", false);
}

bool FNewsManager::IsLanguageOk(const pugi::xml_node& element) {
    const std::string language = element.attribute("Language").as_string();
    // Only the culture's side is lowered, so the attribute has to be a lower-case code such as
    // "de".
    return language.empty() || language == CultureTwoLetterName();
}

bool FNewsManager::IsBuildVariantOk(const pugi::xml_node& element) {
    const std::string variant = element.attribute("BuildVariant").as_string();
    return variant.empty() || variant == FVersionInfo::BuildVariant;
}

bool FNewsManager::IsBranchOk(const pugi::xml_node& element) {
    const std::string branch = element.attribute("Branch").as_string();
    return branch.empty() || Lower(branch) == Lower(FVersionInfo::Branch);
}

// ---- Questions ----

int FNewsManager::GetNumNewsItems() {
    return State().newsItems ? static_cast<int>(State().newsItems->size()) : 0;
}

const FNewsItem* FNewsManager::GetNewsItem(int index) {
    if (index < 0 || index >= GetNumNewsItems()) return nullptr;
    // The pointer leads into the list itself, so it is valid only until the next LoadNewsXML or
    // Reset.
    return &(*State().newsItems)[static_cast<std::size_t>(index)];
}

int FNewsManager::GetMaxNewsItemID() {
    int highest = -1;
    if (State().newsItems)
        for (const FNewsItem& item : *State().newsItems) highest = std::max(highest, item.ID);
    return highest;
}

void FNewsManager::GetUnseenNewsItemData(int lastNewsItemIDSeen, int& numUnseenItems, bool& haveUnseenPopupItem) {
    numUnseenItems = 0;
    haveUnseenPopupItem = false;
    if (!State().newsItems) return;
    for (const FNewsItem& item : *State().newsItems) {
        // IDs are taken to grow with time: with items 7, 5 and 3 and a last seen ID of 5, one item
        // is unseen.
        if (item.ID <= lastNewsItemIDSeen) continue;
        ++numUnseenItems;
        haveUnseenPopupItem = haveUnseenPopupItem || item.Popup;
    }
}

int FNewsManager::GetHighestBuildNumber() {
    int highest = -1;
    for (const FBuildNotes& notes : State().buildNotes) highest = std::max(highest, notes.CoreBuildNumber);
    return highest;
}

// ---- Fetching ----

void FNewsManager::LoadNewsXMLFromFile(const std::string& path) {
    std::error_code missing;
    // The error_code overload keeps a file system error from being thrown. The status check after
    // the load covers a file that vanishes in between.
    if (!std::filesystem::exists(path, missing)) return;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (parsed.status == pugi::status_file_not_found) return;
    // Read failures are logged instead of thrown, so DidBecomeActive does not drop the cache entry
    // for them; ParseError is kept for bad content.
    if (parsed.status == pugi::status_io_error || parsed.status == pugi::status_out_of_memory) {
        core::FLog::Error(std::string("Failed to load/parse news items file: ") + parsed.description());
        return;
    }
    if (!parsed) throw ParseError(parsed.description());
    LoadNewsXML(RootOf(document));
}

void FNewsManager::LoadNewsXMLFromDownloadEntry(FDownloadEntry& entry) {
    std::optional<std::string> bytes = entry.Bytes();
    if (!bytes || bytes->empty()) return;
    std::string_view text(*bytes);
    if (text.starts_with(cUtf8Mark)) text.remove_prefix(cUtf8Mark.size());
    // A download that is empty, or holds only the byte order mark, leaves the current news alone.
    if (text.empty()) return;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) throw ParseError(parsed.description());
    LoadNewsXML(RootOf(document));
}

void FNewsManager::DidBecomeActive() {
    News& state = State();
    const std::string& url = mServerNewsFileName;
    if (!state.initialized || url.empty()) return;
    if (const FDownloadCacheEntry* cached = FDownloadManager::GetCacheEntry(url)) {
        // Copied because the entry may be removed below, while its creation time is still needed
        // for the age.
        const FDownloadCacheEntry entry = *cached;
        try {
            LoadNewsXMLFromFile(entry.FullFilename());
        } catch (const ParseError& error) {
            core::FLog::Error(std::string("Error parsing cached new file entry (invalidating): ") + error.what());
            FDownloadManager::RemoveCacheEntry(url);
        }
        const double age =
            static_cast<double>(FDownloadManager::Now().Ticks - entry.Created.Ticks) / core::FDateTime::cTicksPerSecond;
        // With the default of 300 seconds, a copy aged 299 is left to serve and one aged 300 is
        // fetched again.
        if (age < static_cast<double>(SecondsBetweenDownloads)) return;
    }
    // A download that is still tracked is left to finish, so repeated activation does not start a
    // second one.
    if (state.downloadEntry.Get()) return;
    core::FLog::Log("News file download: " + url);
    FDownloadEntry* download = FDownloadManager::DownloadURL(url, true, false, -1.0f);
    state.downloadEntry = download;
    download->AddSucceeded(&cHandlerKey, &FNewsManager::DownloadSucceeded);
    download->AddFailed(&cHandlerKey, &FNewsManager::DownloadFailed);
}

bool FNewsManager::DownloadSucceeded(FDownloadEntry& entry) {
    bool keep = true;
    try {
        LoadNewsXMLFromDownloadEntry(entry);
    } catch (const ParseError& error) {
        core::FLog::Error(std::string("Error parsing downloaded news file (not caching): ") + error.what());
        keep = false;
    }
    ClearHandlers();
    // False tells the download not to cache a file that could not be parsed.
    return keep;
}

void FNewsManager::DownloadFailed(FDownloadEntry& /*entry*/, const std::string& /*error*/) {
    ClearHandlers();
}

void FNewsManager::ClearHandlers() {
    if (FDownloadEntry* entry = State().downloadEntry.Get()) {
        entry->RemoveSucceeded(&cHandlerKey);
        entry->RemoveFailed(&cHandlerKey);
    }
    // Forgetting the entry is what lets the next DidBecomeActive start a download.
    State().downloadEntry = nullptr;
}

}  // namespace game
