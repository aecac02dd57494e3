#include "services/downloads/FDownloadManager.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "services/downloads/FDownloadEntry.h"
#include "ui2d/FUtil.h"

namespace game {
namespace {

constexpr const char* cRootName = "DownloadCache";
constexpr const char* cEntryName = "Entry";
constexpr const char* cFileScheme = "file://";

/// The 8-4-4-4-12 lower-case text of a new random GUID.
std::string NewGuidText() {
    const core::FGuid guid = core::FCoreUtil::GenerateRandomGuid();
    const std::string hex = core::FCoreUtil::HexString(guid);
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                       hex.substr(20));
}

/// Writes the file whole or not at all: a cut write never leaves a half file under the final name.
bool WriteWhole(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& why) {
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            why = std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        why = error.message();
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace

FDownloadManager::Cache& FDownloadManager::State() {
    static Cache cache;
    return cache;
}

void FDownloadManager::Reset() {
    State() = Cache{};
    Now = &core::FDateTime::UtcNow;
}

void FDownloadManager::Init() {
    Cache& state = State();
    const std::string& persistent = ui2d::FUtil::PersistentDataPath();
    state.cacheDirectory = persistent + cFolderName;
    state.filename = persistent + cDatabaseName;
    std::error_code error;
    std::filesystem::create_directories(state.cacheDirectory, error);
    if (error) core::FLog::Error("could not create cache directory: " + error.message());
    ReadCacheDB();
    WriteCacheDB();
}

// ---- The database ----

void FDownloadManager::ReadCacheDB() {
    State().entries.clear();
    if (!std::filesystem::exists(State().filename)) return;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(State().filename.c_str());
    if (!parsed) {
        core::FLog::Error(std::string("Failed to load/parse download cache db: ") + parsed.description());
        return;
    }
    LoadCacheDBXml(document.document_element());
}

void FDownloadManager::LoadCacheDBXml(const pugi::xml_node& root) {
    for (const pugi::xml_node& element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        std::optional<FDownloadCacheEntry> entry = FDownloadCacheEntry::CreateFromXml(element);
        if (!entry) continue;
        if (entry->IsExpired()) {
            std::error_code error;
            std::filesystem::remove(entry->FullFilename(), error);
            if (!error) continue;
            core::FLog::Error("could not delete " + entry->FullFilename() + " from cache: " + error.message());
        }
        if (State().entries.count(entry->OriginalURL)) {
            core::FLog::Error("Failed to load/parse download cache db: a second record for " + entry->OriginalURL);
            return;
        }
        State().entries.emplace(entry->OriginalURL, std::move(*entry));
    }
}

void FDownloadManager::WriteCacheDB() {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    pugi::xml_node root = document.append_child(cRootName);
    for (const auto& [url, entry] : State().entries) {
        pugi::xml_node element = root.append_child(cEntryName);
        entry.WriteToXml(element);
    }
    std::ostringstream text;
    document.save(text, "  ", pugi::format_indent);
    const std::string written = text.str();
    std::string why;
    if (!WriteWhole(State().filename, {reinterpret_cast<const std::uint8_t*>(written.data()), written.size()}, why))
        core::FLog::Error("could not write download cache db: " + why);
}

// ---- Records ----

const FDownloadCacheEntry* FDownloadManager::GetCacheEntry(std::string_view url) {
    const auto found = State().entries.find(std::string(url));
    return found == State().entries.end() ? nullptr : &found->second;
}

void FDownloadManager::RemoveCacheEntry(std::string_view url) {
    const auto found = State().entries.find(std::string(url));
    if (found == State().entries.end()) return;
    std::error_code error;
    std::filesystem::remove(found->second.FullFilename(), error);
    State().entries.erase(found);
}

void FDownloadManager::SaveToCache(const std::string& originalURL, std::span<const std::uint8_t> bytes,
                                   float cacheTTL) {
    Cache& state = State();
    const auto existing = state.entries.find(originalURL);
    const std::string filename = existing != state.entries.end() ? existing->second.Filename : NewGuidText();
    std::string why;
    if (!WriteWhole(state.cacheDirectory + filename, bytes, why)) {
        core::FLog::Error("could not save cache file for: " + originalURL + " (" + why + ")");
        return;
    }
    FDownloadCacheEntry& entry = state.entries[originalURL];
    entry.Filename = filename;
    entry.OriginalURL = originalURL;
    entry.Created = Now();
    entry.TTL = cacheTTL;
    entry.LastAccess = entry.Created;
    WriteCacheDB();
}

FDownloadEntry* FDownloadManager::DownloadURL(const std::string& url, bool saveToCache, bool loadFromCache,
                                              float cacheTTL) {
    if (loadFromCache) {
        const FDownloadCacheEntry* entry = GetCacheEntry(url);
        if (entry && entry->IsValid())
            return FDownloadEntry::Create(cFileScheme + entry->FullFilename(), url, false, 0.0f, true);
    }
    return FDownloadEntry::Create(url, url, saveToCache, cacheTTL, false);
}

}  // namespace game
