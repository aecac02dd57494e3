#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FValueType.h"
#include "core/FXmlElementExtensions.h"

namespace core {

/// One member that a registering class offers as a configuration variable: its exact name, value type, getter and
/// setter. The member holds the value; nothing is cached.
struct FConfigMember {
    std::string Name;
    const FValueType* ConfigType = nullptr;
    std::function<std::any()> Getter;
    std::function<void(const std::any&)> Setter;

    template <class T>
    static FConfigMember Field(std::string name, T* field) {
        return {std::move(name), &FValueType::Of<T>(), [field] { return std::any(*field); },
                [field](const std::any& v) { *field = std::any_cast<const T&>(v); }};
    }
    /// A text member that may be absent; absent reads as no value.
    static FConfigMember Field(std::string name, std::optional<std::string>* field) {
        return {std::move(name), &FValueType::Of<std::string>(),
                [field] { return *field ? std::any(**field) : std::any(); },
                [field](const std::any& v) { *field = std::any_cast<const std::string&>(v); }};
    }
    template <class T>
    static FConfigMember Property(std::string name, T (*getter)(), void (*setter)(T)) {
        return {std::move(name), &FValueType::Of<T>(), [getter] { return std::any(getter()); },
                [setter](const std::any& v) { setter(std::any_cast<const T&>(v)); }};
    }
};

/// Configuration variables bound by exact name to the static members of registered classes, set from text of
/// name=value lines. A name that matches no variable becomes a custom text value.
class FConfigSystem {
public:
    using FConfigEntry = FConfigMember;
    /// Says whether a line may set the variable of that name; a refused line changes nothing.
    using FNameFilter = std::function<bool(std::string_view name)>;

    /// Registers every member a class offers (inherited ones included), in order.
    static void AddClass(const std::vector<FConfigMember>& members);
    static void AddConfigEntry(FConfigEntry entry);

    static void ProcessString(std::string_view text);
    /// Applies only the lines whose variable name `accept` lets through, whatever the text puts in a line.
    static void ProcessString(std::string_view text, const FNameFilter& accept);
    /// Applies a file's text; an unreadable file is ignored silently.
    static void ProcessFile(const std::string& path);
    static bool SetFromString(std::string_view name, std::string_view text, bool allowCustom = true, bool quiet = false,
                              bool emptyStringIsTrueForBool = false);

    template <class T>
    static bool Set(std::string_view name, const T& value) {
        return SetAny(name, std::any(value), FValueType::Of<T>());
    }
    static bool Set(std::string_view name, const char* value) { return Set(name, std::string(value)); }

    /// The variable's value, else the custom text, else nothing.
    static std::any Get(std::string_view name);
    template <class T>
    static std::optional<T> GetValue(std::string_view name) {
        const std::any value = Get(name);
        if (const T* typed = std::any_cast<T>(&value)) return *typed;
        return std::nullopt;
    }
    static std::optional<std::string> GetString(std::string_view name);
    static const FValueType* GetType(std::string_view name);
    static void Dump(const std::function<void(std::string_view line)>& log);

    static bool HasVariable(std::string_view name) { return mEntries.count(std::string(name)) != 0; }
    /// Forgets every variable and custom value; for tests.
    static void Clear();

private:
    static bool SetAny(std::string_view name, const std::any& value, const FValueType& type);
    static void ProcessLine(std::string_view line, int lineNumber, const FNameFilter& accept);

    static inline FOrderedDict<std::string, FConfigEntry> mEntries;
    static inline FOrderedDict<std::string, std::string> mCustomValues;
};

}  // namespace core
