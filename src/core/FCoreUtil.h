#pragma once

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <list>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/FXmlAttributeValue.h"
#include "core/FXmlElement.h"

namespace core {

using FBytes = std::vector<std::uint8_t>;
using FGuid = std::array<std::uint8_t, 16>;

/// The foundation's toolbox: the report front-ends through which the library speaks (the application points them at
/// the log), text, digest, hex, Base64, XML-text, file and time-interval helpers and a few sequence helpers.
class FCoreUtil {
public:
    using ReportHandler = std::function<void(std::string_view text)>;

    static constexpr int cSecondsPerMinute = 60;
    static constexpr int cSecondsPerHour = 3600;
    static constexpr int cSecondsPerDay = 86400;

    // Set once by the application before anything logs; with none, the text is dropped.
    static inline ReportHandler LogHandler;
    static inline ReportHandler LogWarningHandler;
    static inline ReportHandler LogErrorHandler;
    static inline ReportHandler LogFileHandler;
    static inline ReportHandler LogFileWarningHandler;
    static inline ReportHandler LogFileErrorHandler;

    static void Log(std::string_view text) { Report(LogHandler, text); }
    static void Warning(std::string_view text) { Report(LogWarningHandler, text); }
    static void Error(std::string_view text) { Report(LogErrorHandler, text); }
    static void LogFile(std::string_view text) { Report(LogFileHandler, text); }
    static void WarningFile(std::string_view text) { Report(LogFileWarningHandler, text); }
    static void ErrorFile(std::string_view text) { Report(LogFileErrorHandler, text); }

    template <class... A>
    static void Log(fmt::format_string<A...> format, A&&... args) {
        Report(LogHandler, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> format, A&&... args) {
        Report(LogWarningHandler, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> format, A&&... args) {
        Report(LogErrorHandler, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void LogFile(fmt::format_string<A...> format, A&&... args) {
        Report(LogFileHandler, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void WarningFile(fmt::format_string<A...> format, A&&... args) {
        Report(LogFileWarningHandler, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void ErrorFile(fmt::format_string<A...> format, A&&... args) {
        Report(LogFileErrorHandler, fmt::format(format, std::forward<A>(args)...));
    }

    // Text.
    static bool Valid(std::string_view s) { return !s.empty(); }
    static bool Valid(const std::string& s) { return !s.empty(); }
    static bool Valid(const char* s) { return s && *s; }
    static bool Valid(const std::optional<std::string>& s) { return s && !s->empty(); }
    static std::string SafeToString(const std::optional<std::string>& s) { return s.value_or(std::string()); }
    static std::string RemovePrefix(std::string_view s, std::string_view prefix);
    static std::string RemoveSuffix(std::string_view s, std::string_view suffix);
    /// The text after the first occurrence of prefix; empty when it does not occur.
    static std::string TrimPrefix(std::string_view sourceString, std::string_view prefix);
    /// The index just past the first occurrence of val, or -1.
    static int EndIndexOf(std::string_view s, std::string_view val);
    static std::string EnsureWindowsLineEndings(std::string_view str);
    /// Removes every character outside the Basic Multilingual Plane (emoji among them).
    static std::optional<std::string> StripEmoji(const std::optional<std::string>& text);
    static std::string StripEmoji(std::string_view text);
    static std::string StripEmoji(const std::string& text) { return StripEmoji(std::string_view(text)); }
    static std::string StripEmoji(const char* text) { return StripEmoji(std::string_view(text)); }
    /// True when every character is a letter, a digit or white space; true for the empty text.
    static bool IsAlphanumericOrWhitespace(std::string_view text);
    static std::string EscapeXML(std::string_view input);
    /// Undoes one level of EscapeXML: the escaped form of "&lt;" becomes "&lt;" and no further.
    static std::string UnEscapeXML(std::string_view input);

    // Digests, hex and Base64. Each call computes with state of its own, so any thread may hash.
    static FBytes MD5Hash(std::istream& stream);
    static FBytes SHA1Hash(std::string_view str);
    static FBytes SHA1Hash(std::span<const std::uint8_t> bytes);
    static FBytes SHA1Hash(std::istream& stream);
    /// Throws std::runtime_error when the file cannot be opened or read.
    static FBytes SHA1HashFile(const std::string& filename);
    static std::string SHA1HashToString(std::string_view str);
    static std::string SHA1HashToString(std::span<const std::uint8_t> bytes);
    static FBytes SHA256Hash(std::string_view str);
    static FBytes SHA256Hash(std::span<const std::uint8_t> bytes);
    static FBytes SHA256Hash(std::istream& stream);
    static FBytes SHA256HashFile(const std::string& filename);
    static FBytes HMAC256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> dataToSign);
    static FBytes HMAC256(std::string_view keyString, std::string_view stringToSign);
    static FBytes HMAC256(std::span<const std::uint8_t> key, std::string_view stringToSign);
    /// Lower-case hex of bytes [offset, offset + length); a negative length runs to the end.
    static std::string HexString(std::span<const std::uint8_t> bytes, int offset = 0, int length = -1);
    static std::string HexString(const FBytes* bytes, int offset = 0, int length = -1);
    static std::optional<FBytes> BytesFromHexString(std::string_view hexString);
    static int HexNybbleForChar(char hexChar);
    static bool CompareByteArrays(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
    /// The little-endian int32 at startIndex; throws std::out_of_range when the bytes are too few.
    static std::int32_t ToInt32(std::span<const std::uint8_t> bytes, std::size_t startIndex);
    static std::optional<std::string> DecodeBase64Utf8(std::string_view str);
    static std::optional<FBytes> DecodeBase64(std::string_view str);
    static std::string EncodeBase64(std::span<const std::uint8_t> bytes);
    static std::optional<std::string> MarshalIntPtrToUTF8(const char* stringPtr);
    /// Sixteen bytes from the cryptographic random source, as they come.
    static FGuid GenerateRandomGuid();

    // XML text.
    static FXmlElement LoadXmlString(std::string_view xmlString);
    static FXmlElement LoadXmlString(std::string_view xmlString, std::optional<FBytes>& hash, bool computeHash = true);

    // New documents.
    /// A new document whose root is named rootName, with alternating attribute names and values.
    static FXmlElement CreateXmlDoc(std::string_view rootName,
                                    const std::vector<FXmlAttributeValue>& rootAttributePairs = {});

    // Files.
    static bool MoveFileWithOverwrite(const std::string& source, const std::string& dest);
    static void CopyTo(std::istream& input, std::ostream& output);
    /// True when the existing file cannot be opened for writing; a missing file counts as locked.
    static bool IsFileLockedForWrite(const std::string& name);
    static std::int64_t GetFileSize(const std::string& filePath);
    /// Files matching a wildcard pattern (* and ?); none on any failure.
    static std::optional<std::vector<std::string>> GetFiles(const std::string& path, std::string_view pattern,
                                                            bool recursive);
    static std::optional<std::vector<std::string>> GetFilesSortedByDate(const std::string& path,
                                                                        std::string_view pattern);
    static std::optional<std::vector<std::string>> GetFilesSortedByDateDescending(const std::string& path,
                                                                                  std::string_view pattern);
    static void PurgeFilesOlderThanDays(const std::string& path, std::string_view pattern, int days);
    static std::string GetLocalIPAddress();
    /// Whether name matches a pattern of * (any run) and ? (one character).
    static bool WildcardMatch(std::string_view name, std::string_view pattern);

    // Time-interval texts.
    static std::string TimeIntervalToString(float timeInSeconds);
    static std::string TimeIntervalToShortString(float timeInSeconds, int numIntervals, bool showSubSecondInterval,
                                                 int dayLength, int hourLength, int minuteLength, int secondLength,
                                                 int subSecondLength);

    // Array predicates over nullable pointers.
    template <class P>
    static bool AnyNull(std::span<const P> objects) {
        return std::any_of(objects.begin(), objects.end(), [](const P& p) { return p == nullptr; });
    }
    template <class P>
    static bool AllNull(std::span<const P> objects) {
        return std::all_of(objects.begin(), objects.end(), [](const P& p) { return p == nullptr; });
    }
    template <class P>
    static bool AllNonNull(std::span<const P> objects) {
        return !AnyNull(objects);
    }
    template <class P>
    static bool AnyNonNull(std::span<const P> objects) {
        return !AllNull(objects);
    }
    template <class A>
    static bool LengthsMatch(std::span<const A> arrays) {
        return std::all_of(arrays.begin(), arrays.end(),
                           [&](const A& a) { return std::size(a) == std::size(arrays.front()); });
    }
    static bool AllEqual(std::span<const float> values) {
        return std::all_of(values.begin(), values.end(), [&](float v) { return v == values.front(); });
    }

    // Sequence helpers.
    template <class T>
    static void Swap(T& lhs, T& rhs) {
        std::swap(lhs, rhs);
    }
    template <class T>
    static std::vector<T> Concat(std::span<const T> x, std::span<const T> y) {
        std::vector<T> result(x.begin(), x.end());
        result.insert(result.end(), y.begin(), y.end());
        return result;
    }
    template <class R>
    static auto First(const R& range) {
        auto it = std::begin(range);
        if (it == std::end(range)) throw std::logic_error("First: the sequence is empty");
        return *it;
    }
    template <class R, class F>
    static void ForEach(const R& collection, F&& action) {
        const auto end = std::end(collection);
        int index = 0;
        for (auto it = std::begin(collection); it != end; ++index) {
            const auto& item = *it;
            const bool isLast = ++it == end;
            action(item, index, isLast);
        }
    }
    /// The element at position index of a linked list, or null when there is none.
    template <class T>
    static T* GetNodeAtIndex(std::list<T>& list, int index) {
        if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
        return &*std::next(list.begin(), index);
    }

private:
    static void Report(const ReportHandler& handler, std::string_view text) {
        if (handler) handler(text);
    }
};

/// The foundation library's own version text.
class FWFDCoreUtil {
public:
    static std::string GetVersionString() { return "0.0.0 (release)"; }
};

/// A counting helper on dictionaries of unsigned 64-bit counts.
class FWFDCollectionUtil {
public:
    template <class Map, class K>
    static void AddOrChangeValue(Map& dictionary, const K& key, std::uint64_t value) {
        auto [it, added] = dictionary.try_emplace(key, value);
        if (!added) it->second += value;
    }
};

class FStringBuilderExtensions {
public:
    /// Appends name=value, each percent-encoded as RFC 3986 data, with "&" before it when sb is not empty.
    static void AppendUrlEncoded(std::string& sb, std::string_view name, std::string_view value);
    static std::string UrlEncode(std::string_view text);
};

/// A comparer made from a comparison function, returning its result unchanged.
template <class T>
class FFuncComparer {
public:
    using ComparisonFunc = std::function<int(const T&, const T&)>;
    explicit FFuncComparer(ComparisonFunc comparisonFunc) : mComparisonFunc(std::move(comparisonFunc)) {}
    int Compare(const T& x, const T& y) const { return mComparisonFunc(x, y); }
    bool operator()(const T& x, const T& y) const { return mComparisonFunc(x, y) < 0; }

private:
    ComparisonFunc mComparisonFunc;
};

/// Hooks a debugger can break in; they do nothing while the game runs.
class FDebugMeHelpers {
public:
    static void DebugMeBreakpoint() {}
};

}  // namespace core
