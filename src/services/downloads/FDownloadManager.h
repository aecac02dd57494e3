#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>

#include "core/FDateTime.h"
#include "services/downloads/FDownloadCacheEntry.h"

namespace game {

class FDownloadEntry;

/// The download cache: fetches an address once and keeps the answer on disk, in "DownloadCache/" beside the
/// database "DownloadCache.xml", until its time to live runs out.
class FDownloadManager {
public:
    static constexpr const char* cDatabaseName = "/DownloadCache.xml";
    static constexpr const char* cFolderName = "/DownloadCache/";

    /// Finds the folder and database, makes the folder, reads the database and writes it back at once, so that
    /// dropped records leave the file.
    static void Init();
    /// A valid record's file when `loadFromCache` allows it, else a download.
    static FDownloadEntry* DownloadURL(const std::string& url, bool saveToCache, bool loadFromCache, float cacheTTL);
    static void SaveToCache(const std::string& originalURL, std::span<const std::uint8_t> bytes, float cacheTTL);
    static const FDownloadCacheEntry* GetCacheEntry(std::string_view url);
    static bool IsInCache(std::string_view url) { return GetCacheEntry(url) != nullptr; }
    /// Forgets the record and deletes its file; the database file keeps it until the next write.
    static void RemoveCacheEntry(std::string_view url);

    static void ReadCacheDB();
    static void LoadCacheDBXml(const pugi::xml_node& root);
    static void WriteCacheDB();

    static const std::string& CacheDirectory() { return State().cacheDirectory; }
    static const std::string& DatabaseFilename() { return State().filename; }
    /// The clock the time to live is measured on (UTC); tests may turn it.
    static inline std::function<core::FDateTime()> Now = &core::FDateTime::UtcNow;
    /// Forgets the records and paths, as at launch.
    static void Reset();

private:
    struct Cache {
        nlohmann::ordered_map<std::string, FDownloadCacheEntry> entries;
        std::string filename;
        std::string cacheDirectory;
    };
    static Cache& State();
};

}  // namespace game
