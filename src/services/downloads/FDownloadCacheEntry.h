#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "core/FDateTime.h"

namespace game {

/// One record of the download cache's database: the address that was fetched, the file its answer lies in, and
/// how long that answer stays good.
struct FDownloadCacheEntry {
    /// What a Windows file time counts from, 1601-01-01, in ticks since 0001-01-01.
    static constexpr std::int64_t cFileTimeEpochTicks = 504911232000000000LL;

    std::string OriginalURL;
    std::string Filename;
    core::FDateTime LastAccess;
    core::FDateTime Created;
    /// Seconds; below 0 the record never expires.
    float TTL = -1.0f;

    /// The record in the element, or none when it is unusable (logged where the reason is worth knowing).
    static std::optional<FDownloadCacheEntry> CreateFromXml(const pugi::xml_node& element);
    bool LoadFromXml(const pugi::xml_node& element);
    void WriteToXml(pugi::xml_node& element) const;

    std::string FullFilename() const;
    bool IsExpired() const;
    bool IsValid() const;

    /// A cached file's name must stay inside the cache folder: a plain name, no folders, no "." or "..", no control
    /// characters.
    static bool IsPlainFileName(std::string_view name);
    static std::string ToFileTime(const core::FDateTime& time);
    static std::optional<core::FDateTime> FromFileTime(std::string_view text);
};

}  // namespace game
