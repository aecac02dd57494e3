#include "core/FConfigSystem.h"

#include <fstream>
#include <sstream>

#include "core/FCoreUtil.h"

namespace core {

void FConfigSystem::AddClass(const std::vector<FConfigMember>& members) {
    for (const FConfigMember& member : members) AddConfigEntry(member);
}

void FConfigSystem::AddConfigEntry(FConfigEntry entry) {
    if (mEntries.count(entry.Name) != 0) {
        FCoreUtil::Error("Duplicate config field/property name: {}", entry.Name);
        return;
    }
    const std::string name = entry.Name;
    mEntries.emplace(name, std::move(entry));
}

void FConfigSystem::ProcessString(std::string_view text) {
    ProcessString(text, nullptr);
}

void FConfigSystem::ProcessString(std::string_view text, const FNameFilter& accept) {
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Only a carriage return just before a line feed ends the line with it.
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        ProcessLine(line, lineNumber++, accept);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

void FConfigSystem::ProcessLine(std::string_view rawLine, int lineNumber, const FNameFilter& accept) {
    const std::string_view line = FParse::Trim(rawLine);
    if (line.empty() || line.starts_with("//")) return;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        const bool negated = line.starts_with('-');
        const std::string_view name = negated ? FParse::Trim(line.substr(1)) : line;
        if (name.empty()) {
            FCoreUtil::Error("empty config variable name on line {}", lineNumber);
            return;
        }
        if (accept && !accept(name)) return;
        Set(name, !negated);
        return;
    }
    const std::string_view name = FParse::Trim(line.substr(0, equals));
    if (name.empty()) {
        FCoreUtil::Error("empty config variable name on line {}", lineNumber);
        return;
    }
    if (accept && !accept(name)) return;
    std::string_view value = FParse::Trim(line.substr(equals + 1));
    if (value.empty()) {
        FCoreUtil::Error("missing config data on line {}", lineNumber);
        return;
    }
    if (value.starts_with('"')) {
        value.remove_prefix(1);
        // A lone quote leaves the empty text.
        if (value.ends_with('"')) value.remove_suffix(1);
    }
    SetFromString(name, value, true, false, false);
}

void FConfigSystem::ProcessFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return;
    std::stringstream text;
    text << file.rdbuf();
    if (file.bad()) return;
    ProcessString(text.str());
}

bool FConfigSystem::SetFromString(std::string_view name, std::string_view text, bool allowCustom, bool quiet,
                                  bool emptyStringIsTrueForBool) {
    const auto it = mEntries.find(std::string(name));
    if (it != mEntries.end()) {
        const FValueType& type = *it->second.ConfigType;
        if (emptyStringIsTrueForBool && type.Type == typeid(bool) && text.empty()) return Set(name, true);
        std::any value;
        bool converted = type.FromText(text, value);
        if (converted) {
            try {
                it->second.Setter(value);
            } catch (...) {
                converted = false;
            }
        }
        if (!converted && !quiet)
            FCoreUtil::Error("Could not convert '{}' to {} for config: {}", text, type.Name, name);
        return converted;
    }
    if (allowCustom) {
        mCustomValues[std::string(name)] = std::string(text);
        return true;
    }
    if (!quiet) FCoreUtil::Error("Tried to set config '{}' that does not exist, and allowCustom is false", name);
    return false;
}

bool FConfigSystem::SetAny(std::string_view name, const std::any& value, const FValueType& type) {
    const auto it = mEntries.find(std::string(name));
    if (it == mEntries.end()) return false;
    const FValueType& variableType = *it->second.ConfigType;
    if (variableType.Type == type.Type) {
        it->second.Setter(value);
        return true;
    }
    if (variableType.Type == typeid(float) && type.Type == typeid(std::int32_t)) {
        it->second.Setter(std::any(static_cast<float>(std::any_cast<std::int32_t>(value))));
        return true;
    }
    FCoreUtil::Error("Config for '{}' is the wrong type. {}, should be {}", name, type.Name, variableType.Name);
    return false;
}

std::any FConfigSystem::Get(std::string_view name) {
    const std::string key(name);
    if (const auto it = mEntries.find(key); it != mEntries.end()) return it->second.Getter();
    if (const auto it = mCustomValues.find(key); it != mCustomValues.end()) return std::any(it->second);
    return {};
}

std::optional<std::string> FConfigSystem::GetString(std::string_view name) {
    const std::string key(name);
    if (const auto it = mEntries.find(key); it != mEntries.end()) {
        const std::any value = it->second.Getter();
        if (!value.has_value()) return std::nullopt;
        return it->second.ConfigType->ToText(value);
    }
    if (const auto it = mCustomValues.find(key); it != mCustomValues.end()) return it->second;
    return std::nullopt;
}

const FValueType* FConfigSystem::GetType(std::string_view name) {
    const std::string key(name);
    if (const auto it = mEntries.find(key); it != mEntries.end()) return it->second.ConfigType;
    if (mCustomValues.count(key) != 0) return &FValueType::Of<std::string>();
    return nullptr;
}

void FConfigSystem::Dump(const std::function<void(std::string_view line)>& log) {
    for (const auto& [name, entry] : mEntries) {
        const std::any value = entry.Getter();
        log(name + " = " + (value.has_value() ? entry.ConfigType->ToText(value) : std::string("(null)")));
    }
    for (const auto& [name, text] : mCustomValues) log(name + " = " + text);
}

void FConfigSystem::Clear() {
    mEntries.clear();
    mCustomValues.clear();
}

}  // namespace core
