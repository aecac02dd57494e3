#pragma once

#include <fmt/format.h>

#include <any>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/FValueConverter.h"

namespace core {

/// Dictionary look-ups that never fail on a missing key: the configuration, the console's commands, the font
/// tables and the registries all read through Get.
class FDictionaryExtensions {
public:
    /// The value under `key`, or `defaultValue` when the key is absent or a null pointer.
    template <class Map, class Key>
    static typename Map::mapped_type Get(const Map& dictionary, const Key& key,
                                         const typename Map::mapped_type& defaultValue = {}) {
        if constexpr (std::is_pointer_v<Key> || std::same_as<Key, std::nullptr_t>) {
            if (key == nullptr) return defaultValue;
        }
        const auto found = dictionary.find(key);
        return found == dictionary.end() ? defaultValue : found->second;
    }

    /// Over untyped values: a stored V as it is, else the stored value's invariant text read as a V; `defaultValue`
    /// when the key is missing or nothing converts.
    template <class V, class Map, class Key>
    requires std::same_as<typename Map::mapped_type, std::any> &&(!std::same_as<V, std::any>)static V
        Get(const Map& dictionary, const Key& key, const V& defaultValue) {
        if constexpr (std::is_pointer_v<Key>) {
            if (key == nullptr) return defaultValue;
        }
        const auto found = dictionary.find(key);
        if (found == dictionary.end()) return defaultValue;
        const std::any& stored = found->second;
        if (const V* held = std::any_cast<V>(&stored)) return *held;
        if constexpr (FConvertibleFromText<V>) {
            const std::optional<std::string> text = TextOf(stored);
            if (!text) return defaultValue;
            return FValueConverter<V>::FromText(*text).value_or(defaultValue);
        } else {
            return defaultValue;
        }
    }

    template <class Pair, class K, class V>
    static void Deconstruct(const Pair& pair, K& key, V& value) {
        key = pair.first;
        value = pair.second;
    }

private:
    template <class U>
    static bool TextOf(const std::any& value, std::optional<std::string>& text) {
        const U* held = std::any_cast<U>(&value);
        if (held == nullptr) return false;
        if constexpr (std::same_as<U, bool>) {
            text = *held ? "True" : "False";
        } else {
            text = fmt::format("{}", *held);
        }
        return true;
    }
    /// The invariant text of the value kinds that configuration and saved data hold; none for anything else.
    static std::optional<std::string> TextOf(const std::any& value) {
        if (const char* const* held = std::any_cast<const char*>(&value)) return std::string(*held ? *held : "");
        std::optional<std::string> text;
        (TextOf<std::string>(value, text) || TextOf<std::string_view>(value, text) || TextOf<bool>(value, text) ||
         TextOf<int>(value, text) || TextOf<unsigned>(value, text) || TextOf<std::int64_t>(value, text) ||
         TextOf<std::uint64_t>(value, text) || TextOf<float>(value, text) || TextOf<double>(value, text) ||
         TextOf<std::int16_t>(value, text) || TextOf<std::uint8_t>(value, text));
        return text;
    }
};

}  // namespace core
