#include "services/downloads/FDownloadCacheEntry.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "core/FLog.h"
#include "core/FParse.h"
#include "services/downloads/FDownloadManager.h"

namespace game {

bool FDownloadCacheEntry::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A control character (a line break, say) has no place in a file name, and would carry into every line that
    // names the file.
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
    });
}

std::string FDownloadCacheEntry::ToFileTime(const core::FDateTime& time) {
    return std::to_string(time.Ticks - cFileTimeEpochTicks);
}

std::optional<core::FDateTime> FDownloadCacheEntry::FromFileTime(std::string_view text) {
    std::int64_t fileTime = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fileTime);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (fileTime > core::FDateTime::cMaxTicks - cFileTimeEpochTicks || fileTime < -cFileTimeEpochTicks)
        return std::nullopt;
    return core::FDateTime{fileTime + cFileTimeEpochTicks, core::FDateTimeKind::Utc};
}

std::optional<FDownloadCacheEntry> FDownloadCacheEntry::CreateFromXml(const pugi::xml_node& element) {
    FDownloadCacheEntry entry;
    if (!entry.LoadFromXml(element)) return std::nullopt;
    return entry;
}

bool FDownloadCacheEntry::LoadFromXml(const pugi::xml_node& element) {
    Filename = element.attribute("Filename").as_string();
    if (Filename.empty()) return false;
    const std::string url = element.attribute("OriginalURL").as_string();
    if (!IsPlainFileName(Filename)) {
        core::FLog::Error(
            fmt::format("File name '{}' in download cache db for '{}' is not a plain file name, "
                        "purging from db",
                        Filename, url));
        return false;
    }
    if (!std::filesystem::exists(FullFilename())) {
        core::FLog::Error(
            fmt::format("File '{}' in download cache db for '{}' but was not found, purging from db", Filename, url));
        return false;
    }
    OriginalURL = url;
    if (OriginalURL.empty()) return false;
    const auto lastAccess = FromFileTime(element.attribute("LastAccess").as_string());
    const auto created = FromFileTime(element.attribute("Created").as_string());
    if (!lastAccess || !created) return false;
    LastAccess = *lastAccess;
    Created = *created;
    float ttl = -1.0f;
    TTL = core::FParse::TryParseFloat(element.attribute("TTL").as_string(), ttl, -1.0f) ? ttl : -1.0f;
    return true;
}

void FDownloadCacheEntry::WriteToXml(pugi::xml_node& element) const {
    element.append_attribute("OriginalURL") = OriginalURL.c_str();
    element.append_attribute("Filename") = Filename.c_str();
    element.append_attribute("LastAccess") = ToFileTime(LastAccess).c_str();
    element.append_attribute("Created") = ToFileTime(Created).c_str();
    element.append_attribute("TTL") = fmt::format("{}", TTL).c_str();
}

std::string FDownloadCacheEntry::FullFilename() const {
    return FDownloadManager::CacheDirectory() + Filename;
}

bool FDownloadCacheEntry::IsExpired() const {
    if (TTL < 0.0f) return false;
    const double age =
        static_cast<double>(FDownloadManager::Now().Ticks - Created.Ticks) / core::FDateTime::cTicksPerSecond;
    return age > static_cast<double>(TTL);
}

bool FDownloadCacheEntry::IsValid() const {
    return !IsExpired() && std::filesystem::exists(FullFilename());
}

}  // namespace game
