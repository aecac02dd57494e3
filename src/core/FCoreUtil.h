#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/FAssert.h"
#include "core/FMethodInfo.h"
#include "core/FReflection.h"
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
    /// The object's text (its ToString() where it has one), or "" for null.
    template <class T>
    static std::string SafeToString(const T* obj) {
        if (!obj) return {};
        if constexpr (requires { obj->ToString(); })
            return obj->ToString();
        else
            return fmt::format("{}", *obj);
    }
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
    /// Every letter in its lower-case form, whatever its script, by the one-to-one mapping that does not depend
    /// on a language; bytes that are no UTF-8 stay as they are.
    static std::string ToLowerInvariant(std::string_view text);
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

    // Random strings and new documents.
    /// count characters of 0-9 and A-Z, each one draw of the shared random source.
    static std::string GetRandomAlphanumericString(int count);
    /// A new document whose root is named rootName, with alternating attribute names and values.
    static FXmlElement CreateXmlDoc(std::string_view rootName,
                                    const std::vector<FXmlAttributeValue>& rootAttributePairs = {});

    // Files.
    static bool MoveFileWithOverwrite(const std::string& source, const std::string& dest);
    static void CopyTo(std::istream& input, std::ostream& output);
    /// True when the existing file cannot be opened for writing; a missing file counts as locked. Throws
    /// std::system_error when permission is refused.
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

    // External programs, for tools around the game. The arguments are split into words as a shell splits them
    // (white space, quotes and backslashes), with nothing expanded, and the program is found on the PATH; no shell
    // interprets the text. A failure to start, read or wait is reported through Error as "Failed to execute
    // 'command arguments':" and the reason, and gives -1.
    using LineFunc = std::function<void(const std::string& line)>;
    /// Starts the program and, when asked, waits for it to end.
    static void Execute(const std::string& command, const std::string& arguments, bool waitForExit);
    /// Collects the program's whole standard output and error, read at once so that neither blocks it, and gives
    /// its exit code; on failure both outputs are none.
    static int ExecuteWithOutput(const std::string& command, const std::string& arguments,
                                 std::optional<std::string>& output, std::optional<std::string>& errorOutput);
    /// Runs the program on the caller's terminal and gives its exit code.
    static int ExecuteWithWindow(const std::string& command, const std::string& arguments);
    /// Passes each line of standard output to outputFunc and of standard error to errorFunc as it arrives, on the
    /// threads that read them, and gives the exit code once the program has ended and both are read.
    static int ExecuteWithCapture(const std::string& command, const std::string& arguments, const LineFunc& outputFunc,
                                  const LineFunc& errorFunc);
    /// The same, and also follows the log file the program writes, passing its lines to outputFunc: the file is
    /// deleted first, awaited, and read to its end once the program has ended. A line ends at "\r\n" or at a
    /// single line-end character once the next character arrives.
    static int ExecuteWithCapture(const std::string& command, const std::string& arguments,
                                  const std::string& extraLogToCapture, const LineFunc& outputFunc,
                                  const LineFunc& errorFunc);
    /// The words of an argument text, as the process functions split it; unbalanced quotes raise
    /// std::invalid_argument.
    static std::vector<std::string> SplitArguments(std::string_view arguments);

    // Time-interval texts.
    static std::string TimeIntervalToString(float timeInSeconds);
    static std::string TimeIntervalToShortString(float timeInSeconds, int numIntervals, bool showSubSecondInterval,
                                                 int dayLength, int hourLength, int minuteLength, int secondLength,
                                                 int subSecondLength);

    // Calls by name.
    /// Calls a method found through a registration table, on target when it is an instance method. A wrong
    /// argument count, argument type or target is reported through Error and gives no value; a failure of the
    /// method itself goes to the caller.
    static std::any SafeInvoke(const FMethodInfo& method, const std::any& target, std::vector<std::any>& parameters);
    /// The same for a static operation, which needs no target.
    static std::any SafeInvoke(const FMethodInfo& method, std::vector<std::any>& parameters) {
        return SafeInvoke(method, std::any(), parameters);
    }

    // Look-ups by name through the classes' reflection tables.
    /// Binds a std::function T to the method called name of obj's class or a non-private one of its bases, matched
    /// by exact parameter types. Null name gives nothing; a missing method asserts unless silentIfMissing.
    template <class T, class C>
    static T GetDelegate(C* obj, const std::optional<std::string_view>& name, bool silentIfMissing);
    /// The same for a static method declared on the class itself.
    template <class T>
    static T GetStaticDelegate(std::type_index type, const std::optional<std::string_view>& name, bool silentIfMissing);
    /// A static field of the class (any access) or a non-private one of a base, whose type is exactly T.
    template <class T>
    static bool GetFieldValue(std::type_index type, std::string_view name, T& result);
    /// An instance field of obj's class (any access) or a non-private one of a base, whose type is exactly T.
    template <class T, class C>
    static bool SetFieldValue(C* obj, std::string_view name, const T& newValue);
    /// A new instance of the class of that full name when it is a T; null otherwise.
    template <class T>
    static std::shared_ptr<T> CreateInstance(std::string_view typeName);
    template <class T>
    static std::shared_ptr<T> CreateInstance(const std::optional<std::type_index>& type);
    template <class T>
    static std::shared_ptr<T> CreateInstanceUnchecked(const std::optional<std::type_index>& type) {
        return CreateInstance<T>(type);
    }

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

    template <class T>
    struct CallableTraits {
        static constexpr bool cIsCallable = false;
    };
    template <class R, class... Args>
    struct CallableTraits<std::function<R(Args...)>> {
        static constexpr bool cIsCallable = true;
        using Result = R;
        static std::vector<std::type_index> Parameters() { return {std::type_index(typeid(std::decay_t<Args>))...}; }
    };

    template <class C>
    static std::pair<void*, std::type_index> MostDerived(C* obj) {
        if constexpr (std::is_polymorphic_v<C>)
            return {dynamic_cast<void*>(obj), std::type_index(typeid(*obj))};
        else
            return {static_cast<void*>(obj), std::type_index(typeid(C))};
    }

    // Searches the class and then its bases; only the class's own private members are visible.
    template <class Entry, class Members, class Match>
    static const Entry* FindMember(void*& object, std::type_index type, bool searchBases, Members members,
                                   Match match) {
        bool own = true;
        for (const FReflection::ClassInfo* info = FReflection::Find(type); info;
             info = info->Base ? FReflection::Find(*info->Base) : nullptr) {
            for (const Entry& entry : members(*info))
                if (match(entry) && (own || entry.MemberAccess != FReflection::Access::Private)) return &entry;
            if (!searchBases || !info->Base) break;
            if (object) object = info->ToBase(object);
            own = false;
        }
        return nullptr;
    }

    template <class T>
    static T BindMethod(const FReflection::MethodEntry* method, void* object, std::string_view name,
                        bool silentIfMissing);
};

template <class T>
T FCoreUtil::BindMethod(const FReflection::MethodEntry* method, void* object, std::string_view name,
                        bool silentIfMissing) {
    const std::string typeName = FReflection::TypeName(typeid(T));
    if (!method) {
        if (!silentIfMissing)
            FAssert::Fail("Could not find method '" + std::string(name) + "' with the right parameter types for " +
                          typeName);
        return T();
    }
    const std::any adapted = method->Adapt(method->Bind(object), typeid(typename CallableTraits<T>::Result));
    if (!adapted.has_value()) {
        FAssert::Fail("Error getting " + std::string(name) + " as " + typeName + ": its return type does not fit");
        return T();
    }
    return std::any_cast<T>(adapted);
}

template <class T, class C>
T FCoreUtil::GetDelegate(C* obj, const std::optional<std::string_view>& name, bool silentIfMissing) {
    if (!name) return T();
    if constexpr (!CallableTraits<T>::cIsCallable) {
        FAssert::Fail(FReflection::TypeName(typeid(T)) + " is not a delegate type!");
        return T();
    } else {
        auto [object, type] = MostDerived(obj);
        const auto parameters = CallableTraits<T>::Parameters();
        const auto* method = FindMember<FReflection::MethodEntry>(
            object, type, true, [](const FReflection::ClassInfo& info) -> const auto& { return info.Methods; },
            [&](const FReflection::MethodEntry& m) { return m.Name == *name && m.ParameterTypes == parameters; });
        return BindMethod<T>(method, object, *name, silentIfMissing);
    }
}

template <class T>
T FCoreUtil::GetStaticDelegate(std::type_index type, const std::optional<std::string_view>& name,
                               bool silentIfMissing) {
    if (!name) return T();
    if constexpr (!CallableTraits<T>::cIsCallable) {
        FAssert::Fail(FReflection::TypeName(typeid(T)) + " is not a delegate type!");
        return T();
    } else {
        void* none = nullptr;
        const auto parameters = CallableTraits<T>::Parameters();
        const auto* method = FindMember<FReflection::MethodEntry>(
            none, type, false, [](const FReflection::ClassInfo& info) -> const auto& { return info.StaticMethods; },
            [&](const FReflection::MethodEntry& m) { return m.Name == *name && m.ParameterTypes == parameters; });
        return BindMethod<T>(method, nullptr, *name, silentIfMissing);
    }
}

template <class T>
bool FCoreUtil::GetFieldValue(std::type_index type, std::string_view name, T& result) {
    void* none = nullptr;
    const auto* field = FindMember<FReflection::FieldEntry>(
        none, type, true, [](const FReflection::ClassInfo& info) -> const auto& { return info.StaticFields; },
        [&](const FReflection::FieldEntry& f) { return f.Name == name && f.Type == typeid(T); });
    if (!field) return false;
    result = *static_cast<T*>(field->Address(nullptr));
    return true;
}

template <class T, class C>
bool FCoreUtil::SetFieldValue(C* obj, std::string_view name, const T& newValue) {
    auto [object, type] = MostDerived(obj);
    const auto* field = FindMember<FReflection::FieldEntry>(
        object, type, true, [](const FReflection::ClassInfo& info) -> const auto& { return info.Fields; },
        [&](const FReflection::FieldEntry& f) { return f.Name == name && f.Type == typeid(T); });
    if (!field) return false;
    *static_cast<T*>(field->Address(object)) = newValue;
    return true;
}

template <class T>
std::shared_ptr<T> FCoreUtil::CreateInstance(std::string_view typeName) {
    const FReflection::ClassInfo* info = FReflection::FindByName(typeName);
    if (!info) return nullptr;
    return CreateInstance<T>(info->Type);
}

template <class T>
std::shared_ptr<T> FCoreUtil::CreateInstance(const std::optional<std::type_index>& type) {
    if (!type) return nullptr;
    const FReflection::ClassInfo* info = FReflection::Find(*type);
    if (!info || !info->Factory) return nullptr;
    std::shared_ptr<void> made = info->Factory();
    void* asT = FReflection::CastTo(made.get(), *type, typeid(T));
    if (!asT) return nullptr;
    return std::shared_ptr<T>(made, static_cast<T*>(asT));
}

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
    /// Takes any node type of the 2D framework, which the foundation cannot name.
    template <class Node>
    static void SetDebugRecursive(Node* /*node*/, float /*x*/, float /*y*/, std::vector<Node*>& /*visited*/) {}
};

}  // namespace core
